// The program as a native Wayland client: started from its own main() on a headless compositor
// of the test's own (weston, in a private runtime folder), where its main window maps at its fixed
// size, a page step, the maximised preview and an event description work, and closing the main
// window ends it with exit code 0.
#include "Processes.h"

#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A headless weston on a socket of its own, stopped by its process id.
class Weston {
public:
    ~Weston() { stop(); }

    bool start() {
        const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
        if (weston.isEmpty())
            return no(QStringLiteral("weston is not installed (Debian package weston)"));
        if (!runtime_.isValid())
            return no(QStringLiteral("cannot make a runtime folder: ") + runtime_.errorString());
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        socket_ = QStringLiteral("ledgora-test-%1").arg(QCoreApplication::applicationPid());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DISPLAY"));
        process_ = std::make_unique<QProcess>();
        process_->setProcessEnvironment(env);
        process_->setProcessChannelMode(QProcess::MergedChannels);
        process_->setStandardOutputFile(runtime_.filePath(QStringLiteral("weston.log")));
        process_->start(weston, {QStringLiteral("--backend=headless-backend.so"),
                                 QStringLiteral("--use-pixman"), QStringLiteral("--socket=") + socket_,
                                 QStringLiteral("--width=1280"), QStringLiteral("--height=1024"),
                                 QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")});
        if (!process_->waitForStarted(10000))
            return no(QStringLiteral("weston did not start: ") + process_->errorString());
        const bool socketMade = testing::waitFor(
            [&] {
                return QFile::exists(runtime_.filePath(socket_)) || process_->state() != QProcess::Running;
            },
            15000);
        if (process_->state() != QProcess::Running)
            return no(QStringLiteral("weston stopped at once: ") + log());
        if (!socketMade)
            return no(QStringLiteral("weston made no socket within 15 s: ") + log());
        return true;
    }

    // What a client of this compositor runs with.
    QProcessEnvironment clientEnvironment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.remove(QStringLiteral("DISPLAY"));
        return env;
    }

    QString log() const {
        QFile f(runtime_.filePath(QStringLiteral("weston.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }
    const QString& whyNot() const { return whyNot_; }

    void stop() {
        if (process_)
            testing::stopProcess(*process_);
    }

private:
    bool no(const QString& why) {
        whyNot_ = why;
        return false;
    }

    QTemporaryDir runtime_{QStringLiteral("/tmp/ledgora-wayland-XXXXXX")};
    QString socket_;
    std::unique_ptr<QProcess> process_;
    QString whyNot_;
};

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT
private slots:
    void programRunsAsANativeWaylandClient();
};

void WaylandTest::programRunsAsANativeWaylandClient() {
    const QString plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqwayland-generic.so");
    if (!QFile::exists(plugin))
        QSKIP("Qt's Wayland platform is not installed (Debian package qt6-wayland)");
    Weston weston;
    if (!weston.start())
        QSKIP(qPrintable(weston.whyNot()));

    QProcess program;
    program.setProcessEnvironment(weston.clientEnvironment());
    program.setWorkingDirectory(QStringLiteral(LEDGORA_RUN_DIR));
    program.start(QStringLiteral(LEDGORA_WAYLAND_DRIVER), {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    const bool ended = program.waitForFinished(120000);
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    const QString seen = out + err + QStringLiteral("\n--- weston:\n") + weston.log();
    if (!ended)
        program.kill();
    QVERIFY2(ended, qPrintable(seen));

    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.filter(QStringLiteral("fail")).isEmpty(), qPrintable(seen));
    QCOMPARE(lines.value(0), QStringLiteral("platform wayland"));
    // The client area at its size; the window keeps it, neither larger nor smaller.
    QCOMPARE(lines.value(1), QStringLiteral("window 792x553, surface 792x553, fixed"));
    QCOMPARE(lines.value(2), QStringLiteral("page 1 | Przegląd wystawionych dokumentów"));
    // The compositor maximised the preview: it fills the free area of the screen (less its own
    // frame, which the client draws), far beyond its normal 571 x 472.
    const QString preview = lines.value(3);
    QVERIFY2(preview.startsWith(u"preview maximised ") && preview.endsWith(u" | Page 1 of 1"),
             qPrintable(seen));
    const QStringList sizes = preview.section(u' ', 2, 4).split(QStringLiteral(" on "));
    QCOMPARE(sizes.size(), 2);
    const QSize shown(sizes[0].section(u'x', 0, 0).toInt(), sizes[0].section(u'x', 1, 1).toInt());
    const QSize screen(sizes[1].section(u'x', 0, 0).toInt(), sizes[1].section(u'x', 1, 1).toInt());
    QVERIFY2(shown.width() > 1100 && shown.height() > 850, qPrintable(preview));
    QVERIFY2(shown.width() <= screen.width() && shown.height() <= screen.height(), qPrintable(preview));
    QCOMPARE(lines.value(4),
             QStringLiteral("box Opis zdarzenia - nowy dokument | Wystawiony zostaje nowy dokument"));
    QCOMPARE(lines.value(5), QStringLiteral("closing"));
    QCOMPARE(lines.size(), 6);

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(WaylandTest)
#include "tst_wayland.moc"
