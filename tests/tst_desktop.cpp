// The program on a real X display with a window manager (Xvfb and openbox, started by the test):
// small windows brought back from the task bar by their buttons, the main window centred with
// its frame, and a copy of the program on a Polish desktop as a user drives it, keys and mouse,
// from outside: its dialogs in Polish, its error box titled with its file's name, its own
// message for a name that names no file, and nothing written to its terminal.
#include "Support.h"
#include "X11Session.h"
#include "app/Startup.h"
#include "app/Unit1.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit14.h"
#include "kit/PageControl.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

namespace {

testing::X11Session* session = nullptr;

// A number xwininfo prints after `label`.
int infoValue(const QString& info, const QString& label) {
    const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral(":\\s*(-?\\d+)"));
    return line.match(info).captured(1).toInt();
}

// The window's frame on the screen, as the X server and the window manager have it: the
// client's place and size, widened by the frame extents the manager announces.
QRect frameOnScreen(qulonglong window) {
    const QString info =
        session->run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    const QString extents = session->property(window, QStringLiteral("_NET_FRAME_EXTENTS"));
    static const QRegularExpression numbers(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const QRegularExpressionMatch e = numbers.match(extents);
    if (info.isEmpty() || !e.hasMatch())
        return {};
    const int left = e.captured(1).toInt(), right = e.captured(2).toInt(), top = e.captured(3).toInt(),
              bottom = e.captured(4).toInt();
    return {infoValue(info, QStringLiteral("Absolute upper-left X")) - left,
            infoValue(info, QStringLiteral("Absolute upper-left Y")) - top,
            infoValue(info, QStringLiteral("Width")) + left + right,
            infoValue(info, QStringLiteral("Height")) + top + bottom};
}

// The state the window manager keeps the window in: "Normal" or "Iconic" (minimised).
bool inState(qulonglong window, const char* state) {
    return session->property(window, QStringLiteral("WM_STATE"))
        .contains(QStringLiteral("window state: ") + QLatin1String(state));
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void minimisedWindowComesBackToTheFront_data();
    void minimisedWindowComesBackToTheFront();
    void mainWindowIsCentredWithItsFrame();
    void copyOfTheProgramOnAPolishDesktop();
};

void DesktopTest::init() {
    if (!session->running())
        QSKIP(qPrintable(QStringLiteral("no X display with a window manager: ") + session->whyNot()));
}

void DesktopTest::minimisedWindowComesBackToTheFront_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("about") << "SpeedButton36"
                           << "Form5";
    QTest::newRow("search, by the buyer's button") << "SpeedButton66"
                                                   << "Form13";
}

void DesktopTest::minimisedWindowComesBackToTheFront() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    auto windows = ledgora::createWindows();
    TForm1* form = windows->Form1.get();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    auto* press = form->control<QAbstractButton>(button);
    QVERIFY(press);
    QWidget* shown = window == u"Form5" ? static_cast<QWidget*>(windows->Form5.get()) : windows->Form13.get();
    QTest::mouseClick(press, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const qulonglong id = shown->winId();
    QVERIFY(testing::waitFor([&] { return inState(id, "Normal"); }));

    // Minimised from outside, as a task bar does it.
    session->run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(id)});
    QVERIFY2(testing::waitFor([&] { return inState(id, "Iconic"); }),
             "the window manager did not minimise it");
    QTRY_VERIFY(shown->isMinimized());

    QTest::mouseClick(press, Qt::LeftButton);
    QVERIFY2(testing::waitFor([&] { return inState(id, "Normal"); }), "still minimised");
    QVERIFY2(testing::waitFor([&] {
                 const QList<qulonglong> stack = session->stackingOrder();
                 return !stack.isEmpty() && stack.last() == id;
             }),
             "not at the front");
    QTRY_VERIFY(!shown->isMinimized());
    QVERIFY(shown->isVisible());
}

void DesktopTest::mainWindowIsCentredWithItsFrame() {
    QRect frame;
    QRect screen;
    QTimer::singleShot(0, [&] {
        TForm1* form = ledgora::windows()->Form1.get();
        const qulonglong id = form->winId();
        screen = form->screen()->availableGeometry();
        const QPointF centre = QRectF(screen).center();
        testing::waitFor([&] {
            frame = frameOnScreen(id);
            const QPointF middle = QRectF(frame).center();
            return frame.isValid() && frame.size() != form->size() &&
                   std::abs(middle.x() - centre.x()) <= 1 && std::abs(middle.y() - centre.y()) <= 1;
        });
        form->close();
    });
    QCOMPARE(ledgora::run(), 0);
    QVERIFY2(frame.isValid(), "no frame found");
    // the frame, not the client area, stands in the middle: as far from the left as from the
    // right, from the top as from the bottom (a pixel apart where the room is odd)
    const int left = frame.left() - screen.left(), right = screen.right() - frame.right();
    const int top = frame.top() - screen.top(), bottom = screen.bottom() - frame.bottom();
    QVERIFY2(std::abs(left - right) <= 1 && std::abs(top - bottom) <= 1,
             qPrintable(QStringLiteral("frame %1,%2 %3x%4: left %5, right %6, top %7, bottom %8")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(left)
                            .arg(right)
                            .arg(top)
                            .arg(bottom)));
}

void DesktopTest::copyOfTheProgramOnAPolishDesktop() {
    // The program and its sound player copied into a folder of their own, the program under
    // the name "fakturka", with the click sound beside them.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir built = QFileInfo(QStringLiteral(LEDGORA_BINARY)).dir();
    const QDir dir(folder.path());
    QVERIFY(QFile::copy(QStringLiteral(LEDGORA_BINARY), dir.filePath(QStringLiteral("fakturka"))));
    QVERIFY(QFile::copy(built.filePath(QStringLiteral("ledgora-sound.so")),
                        dir.filePath(QStringLiteral("ledgora-sound.so"))));
    QVERIFY(dir.mkdir(QStringLiteral("Snd")));
    QVERIFY(QFile::copy(built.filePath(QStringLiteral("Snd/buton.wav")),
                        dir.filePath(QStringLiteral("Snd/buton.wav"))));

    // A Polish desktop without a sound server (nor a folder for one).
    QProcessEnvironment env = session->environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char* name :
         {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LEDGORA_DEBUG", "QT_LOGGING_RULES", "XDG_RUNTIME_DIR"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("pl_PL.UTF-8"));
    env.insert(QStringLiteral("PULSE_SERVER"),
               QStringLiteral("unix:") + dir.filePath(QStringLiteral("no-sound-server")));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(dir.path());
    program.start(dir.filePath(QStringLiteral("fakturka")), {});
    QVERIFY(program.waitForStarted());
    auto xdotool = [](QStringList arguments) { return session->run(QStringLiteral("xdotool"), arguments); };
    auto finish = qScopeGuard([&] { testing::stopProcess(program); });

    qulonglong main = 0;
    QVERIFY2(testing::waitFor([&] {
                 const auto found = session->windowsTitled(QStringLiteral("Ledgora professional wer. 1.6"));
                 main = found.isEmpty() ? 0 : found.last();
                 return main != 0 && session->viewable(main);
             }),
             "the main window did not open");
    const QString mainId = QString::number(main);
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), mainId});

    // A change of page plays the click, with no sound server to play it on.
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+Tab")});
    // Back to the first page and on to the last, the options page.
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+shift+Tab"),
             QStringLiteral("ctrl+shift+Tab")});

    // The texture button: 104 x 23 at (8, 120) of the page.
    const QPoint button = QPoint(0, 48) + kit::PageControl::pageOrigin + QPoint(8 + 52, 120 + 11);
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), mainId, QString::number(button.x()),
             QString::number(button.y()), QStringLiteral("click"), QStringLiteral("1")});
    // The picture dialog, with the platform's title in the user's language.
    QList<qulonglong> dialog;
    QVERIFY2(testing::waitFor(
                 [&] { return !(dialog = session->windowsTitled(QStringLiteral("Otwórz"))).isEmpty(); }),
             "no picture dialog titled \"Otwórz\"");
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(dialog.last())});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
             QStringLiteral("brak.bmp")});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});

    // The error box, titled with the name of the program's file.
    QList<qulonglong> box;
    QVERIFY2(testing::waitFor(
                 [&] { return !(box = session->windowsTitled(QStringLiteral("fakturka"))).isEmpty(); }),
             "no error box titled \"fakturka\"");
    QVERIFY(session->windowsTitled(QStringLiteral("Otwórz")).isEmpty()); // the dialog took the name
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(box.last())});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY(testing::waitFor([&] { return session->windowsTitled(QStringLiteral("fakturka")).isEmpty(); }));

    // Closed by the window manager's key, as a user closes it.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), mainId});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
    QVERIFY2(program.waitForFinished(20000), "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QByteArray terminal = program.readAllStandardError() + program.readAllStandardOutput();
    QVERIFY2(terminal.isEmpty(), terminal.constData());
}

int main(int argc, char** argv) {
    // The display and its window manager come first: this program's own windows go there.
    testing::X11Session x11;
    session = &x11;
    if (x11.start()) {
        qputenv("DISPLAY", x11.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("WAYLAND_DISPLAY");
    }
    int result = 0;
    {
        ledgora::Application app(argv[0]);
        DesktopTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    x11.stop();
    return result;
}

#include "tst_desktop.moc"
