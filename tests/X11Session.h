#pragma once
// A real X display with a window manager, for tests of what a desktop does to windows: Xvfb on
// a free display number and openbox on it, both started here and stopped by the process ids
// this fixture got. Where either cannot start, reason() says why, for the tests to skip with.
//
//     testing::X11Session session;
//     if (!session.start())
//         QSKIP(qPrintable(session.reason()));
//     program.setProcessEnvironment(session.environment());
//
// A test program whose own windows go on the display starts the session in main(), before the
// application object, and sets DISPLAY and QT_QPA_PLATFORM=xcb from environment().
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <memory>

namespace testing {

class X11Session {
public:
    X11Session() = default;
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;
    ~X11Session() { stop(); }

    // Starts a display of `screen` pixels in 24-bit colour and the window manager on it, and
    // returns once the manager is managing. False, with the reason, where it cannot.
    bool start(QSize screen = {1280, 1024}) {
        stop();
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        for (const char* tool : {"xprop", "xdotool"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return fail(
                    QStringLiteral("%1 is not installed (scripts/install-deps installs it)").arg(tool));
        if (xvfb.isEmpty() || openbox.isEmpty())
            return fail(
                QStringLiteral("Xvfb or openbox is not installed (scripts/install-deps installs them)"));

        // Xvfb picks a free display number and writes it on its standard output.
        server_ = std::make_unique<QProcess>();
        server_->setProcessChannelMode(QProcess::SeparateChannels);
        server_->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"),
                              QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QDeadlineTimer deadline(20000);
        QByteArray number;
        while (!number.endsWith('\n') && !deadline.hasExpired() && server_->state() != QProcess::NotRunning) {
            server_->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
            number += server_->readAllStandardOutput();
        }
        if (!number.endsWith('\n'))
            return fail(QStringLiteral("Xvfb did not start: ") +
                        QString::fromLocal8Bit(server_->readAllStandardError()));
        display_ = u':' + QString::fromLatin1(number.trimmed());

        manager_ = std::make_unique<QProcess>();
        manager_->setProcessEnvironment(environment());
        manager_->setStandardOutputFile(QProcess::nullDevice()); // its notes are of no use here
        manager_->setStandardErrorFile(QProcess::nullDevice());
        manager_->start(openbox, {QStringLiteral("--sm-disable")});
        if (!manager_->waitForStarted(10000))
            return fail(QStringLiteral("openbox did not start"));
        // Managing once it names its check window on the root.
        while (!run(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QStringLiteral("window id"))) {
            if (deadline.hasExpired() || manager_->state() == QProcess::NotRunning)
                return fail(QStringLiteral("openbox did not take the display"));
            pause();
        }
        return true;
    }

    // Stops the window manager, then the display, each by the process id it was started with.
    void stop() {
        for (std::unique_ptr<QProcess>* process : {&manager_, &server_}) {
            if (!*process)
                continue;
            if ((*process)->state() != QProcess::NotRunning) {
                (*process)->terminate();
                if (!(*process)->waitForFinished(5000)) {
                    (*process)->kill();
                    (*process)->waitForFinished(5000);
                }
            }
            process->reset();
        }
        display_.clear();
    }

    bool running() const { return server_ && manager_ && !display_.isEmpty(); }
    const QString& display() const { return display_; }
    const QString& reason() const { return reason_; }

    // `base` for a program on this display: DISPLAY set, a Wayland display and any other Qt
    // platform out of the way.
    QProcessEnvironment
    environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const {
        base.insert(QStringLiteral("DISPLAY"), display_);
        base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        base.remove(QStringLiteral("WAYLAND_DISPLAY"));
        base.remove(QStringLiteral("XAUTHORITY"));
        return base;
    }

    // Runs an X client (xprop, xdotool, xwininfo) on the display; its standard output, or a
    // null string where it failed.
    QString run(const QString& program, const QStringList& arguments, int timeoutMs = 10000) const {
        QProcess client;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // titles read as they are written
        client.setProcessEnvironment(env);
        client.start(program, arguments);
        if (!client.waitForFinished(timeoutMs) || client.exitStatus() != QProcess::NormalExit ||
            client.exitCode() != 0)
            return {};
        return QString::fromLocal8Bit(client.readAllStandardOutput());
    }

    // Waits up to `timeoutMs` for `ready` to hold, handling events meanwhile.
    template <typename Condition> static bool waitFor(Condition ready, int timeoutMs = 20000) {
        QDeadlineTimer deadline(timeoutMs);
        while (!ready()) {
            if (deadline.hasExpired())
                return false;
            pause();
        }
        return true;
    }

    // The windows the manager manages, with their titles (as the manager shows them), from
    // the bottom of the stack to its top.
    QList<std::pair<qulonglong, QString>> clientWindows() const {
        QList<std::pair<qulonglong, QString>> windows;
        static const QRegularExpression title(QStringLiteral("= \"(.*)\"$"));
        for (qulonglong id : idsIn(QStringLiteral("_NET_CLIENT_LIST_STACKING"))) {
            const QString name = property(id, QStringLiteral("_NET_WM_NAME")).trimmed();
            windows.append(
                {id, title.match(name).captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\""))});
        }
        return windows;
    }

    // The managed windows titled `text`, bottom first.
    QList<qulonglong> windowsTitled(const QString& text) const {
        QList<qulonglong> ids;
        for (const auto& [id, name] : clientWindows())
            if (name == text)
                ids << id;
        return ids;
    }

    // Whether the window is shown on the screen (mapped, with its parents).
    bool viewable(qulonglong window) const {
        return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)})
            .contains(QStringLiteral("Map State: IsViewable"));
    }

    // A window's property as xprop prints it ("WM_STATE(WM_STATE):\n\t\twindow state: Iconic...").
    QString property(qulonglong window, const QString& name) const {
        return run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), name});
    }

    // The client windows from the bottom of the stack to its top, as the manager keeps them.
    QList<qulonglong> stackingOrder() const { return idsIn(QStringLiteral("_NET_CLIENT_LIST_STACKING")); }

private:
    // The window ids a property of the root window lists.
    QList<qulonglong> idsIn(const QString& rootProperty) const {
        QList<qulonglong> ids;
        const QString list = run(QStringLiteral("xprop"), {QStringLiteral("-root"), rootProperty});
        static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
        for (auto it = id.globalMatch(list); it.hasNext();)
            ids << it.next().captured().toULongLong(nullptr, 16);
        return ids;
    }

    // A moment between two looks: events are handled meanwhile where there is an application.
    static void pause() {
        if (QCoreApplication::instance())
            QTest::qWait(20);
        else
            QThread::msleep(20);
    }

    bool fail(const QString& why) {
        reason_ = why;
        stop();
        return false;
    }

    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> manager_;
    QString display_;
    QString reason_;
};

} // namespace testing
