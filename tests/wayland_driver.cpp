// The program as it starts from its own main(), with a user at the keyboard and mouse: run by
// tst_wayland on a Wayland compositor. Once the main window is up it steps to the next page,
// opens the preview and closes it, opens an event description and closes it, and closes the
// main window, writing on standard output what each step showed. The program itself ends the
// process, with its own exit code.
#include "app/Startup.h"
#include "app/Unit1.h"
#include "kit/PageControl.h"
#include "report/Preview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>

namespace {

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString sizeText(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

TForm1* mainWindow() {
    const ledgora::Windows* windows = ledgora::windows();
    return windows ? windows->Form1.get() : nullptr;
}

bool exposed(const QWidget* w) {
    return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

template <typename T> T* shownWindow(const QString& name = {}) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && exposed(t) && (name.isEmpty() || t->objectName() == name))
            return t;
    return nullptr;
}

// Calls `then` with what `find` finds once it finds something, looking again as events come;
// gives up after 20 s, saying what it waited for.
template <typename T>
void whenFound(const char* what, std::function<T*()> find, std::function<void(T*)> then,
               QDeadlineTimer deadline = QDeadlineTimer(20000)) {
    if (T* found = find()) {
        then(found);
        return;
    }
    if (deadline.hasExpired()) {
        say(QStringLiteral("fail: no %1").arg(QLatin1String(what)));
        if (TForm1* form = mainWindow())
            form->close();
        return;
    }
    QTimer::singleShot(10, qApp, [=] { whenFound<T>(what, find, then, deadline); });
}

void click(QWidget* window, const char* name) {
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!button) {
        say(QStringLiteral("fail: no button %1").arg(QLatin1String(name)));
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The preview's window counts as maximised once the compositor has said so.
report::TRpStandardPreview* maximisedPreview() {
    auto* preview = shownWindow<report::TRpStandardPreview>();
    if (!preview || !(preview->windowHandle()->windowStates() & Qt::WindowMaximized))
        return nullptr;
    return preview;
}

void drive(TForm1* form) {
    say(QStringLiteral("platform %1").arg(QGuiApplication::platformName()));
    say(QStringLiteral("window %1, surface %2, %3")
            .arg(sizeText(form->size()), sizeText(form->windowHandle()->size()),
                 form->minimumSize() == form->maximumSize() ? QStringLiteral("fixed")
                                                            : QStringLiteral("resizable")));

    click(form, "SpeedButton5");
    say(QStringLiteral("page %1 | %2").arg(form->PageControl1->currentIndex()).arg(form->statusText()));

    // Read and closed from inside the preview's own event loop; the click returns once it is closed.
    whenFound<report::TRpStandardPreview>(
        "maximised preview", maximisedPreview, [](report::TRpStandardPreview* preview) {
            say(QStringLiteral("preview maximised %1 on %2 | %3")
                    .arg(sizeText(preview->size()), sizeText(preview->screen()->availableSize()),
                         preview->statusText()));
            click(preview, "Exit");
        });
    click(form, "SpeedButton4");

    // The event description likewise, closed by its OK button.
    whenFound<QMessageBox>(
        "event description box", [] { return shownWindow<QMessageBox>(); },
        [](QMessageBox* box) {
            say(QStringLiteral("box %1 | %2").arg(box->windowTitle(), box->text().section(u'\n', 0, 0)));
            box->button(QMessageBox::Ok)->click();
        });
    click(form, "SpeedButton46");

    say(QStringLiteral("closing"));
    form->close();
}

void start() {
    whenFound<TForm1>(
        "main window", [] { return exposed(mainWindow()) ? mainWindow() : nullptr; }, drive);
}

// Runs as the application object is made; the steps wait for the main window.
void startDriving() {
    QTimer::singleShot(0, qApp, start);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)

int main(int argc, char** argv) {
    return ledgora::runProgram(argc, argv);
}
