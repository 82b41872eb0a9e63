#pragma once
// A private X display for tests: Xvfb on a display number it picks itself, with a window
// manager (openbox) that places, focuses and activates windows as a desktop does. Each
// process is stopped by the PID the session got, never by name.
//
//     testing::X11Session x11;
//     if (!x11.start())
//         QSKIP(qPrintable(x11.whyNot()));
//     env.insert("DISPLAY", x11.display());
//
// What the X server and the manager make of the windows is read with the X tools (xprop,
// xwininfo, xdotool): titles, stacking order, minimised or not.
#include "Processes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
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

    // Starts the display and the window manager and waits until both are ready. False when
    // they cannot run here; whyNot() says why, for QSKIP.
    bool start(int timeoutMs = 15000) {
        const QDeadlineTimer deadline(timeoutMs);
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return no(QStringLiteral("Xvfb is not installed (Debian package xvfb)"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            return no(QStringLiteral("openbox is not installed (Debian package openbox)"));

        // -displayfd: the server takes the first free display and writes its number when ready.
        server_ = std::make_unique<QProcess>();
        server_->setProcessChannelMode(QProcess::SeparateChannels);
        server_->start(xvfb,
                       {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
        if (!server_->waitForStarted(timeoutMs))
            return no(QStringLiteral("Xvfb does not start: ") + server_->errorString());
        QByteArray number;
        while (!number.endsWith('\n')) {
            if (!server_->waitForReadyRead(int(deadline.remainingTime())))
                return no(QStringLiteral("Xvfb did not open a display: ") + server_->readAllStandardError());
            number += server_->readAllStandardOutput();
        }
        display_ = u':' + QString::fromLatin1(number.trimmed());

        // Openbox runs its start-up command once it manages the screen.
        manager_ = std::make_unique<QProcess>();
        manager_->setProcessEnvironment(environment());
        manager_->start(openbox, {"--sm-disable", "--startup", "echo ready"});
        if (!manager_->waitForStarted(int(deadline.remainingTime())))
            return no(QStringLiteral("openbox does not start: ") + manager_->errorString());
        QByteArray said;
        while (!said.contains("ready")) {
            if (!manager_->waitForReadyRead(int(deadline.remainingTime())))
                return no(QStringLiteral("openbox did not take the display: ") +
                          manager_->readAllStandardError());
            said += manager_->readAllStandardOutput();
        }
        return true;
    }

    void stop() {
        for (std::unique_ptr<QProcess>* p : {&manager_, &server_}) {
            if (*p)
                stopProcess(**p);
            p->reset();
        }
    }

    bool running() const { return server_ && manager_ && !display_.isEmpty(); }
    QString display() const { return display_; }
    QString whyNot() const { return why_; }
    // The system environment with this session's display.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    // Runs an X client (xprop, xwininfo, xdotool) on the display; its standard output, or a null
    // string where it failed.
    QString run(const QString& program, const QStringList& arguments, int timeoutMs = 10000) const {
        QProcess client;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // titles read as written
        client.setProcessEnvironment(env);
        client.start(program, arguments);
        if (!client.waitForFinished(timeoutMs) || client.exitStatus() != QProcess::NormalExit ||
            client.exitCode() != 0)
            return {};
        return QString::fromLocal8Bit(client.readAllStandardOutput());
    }

    // A window's property as xprop prints it ("WM_STATE(WM_STATE):\n\t\twindow state: Iconic...").
    QString property(qulonglong window, const QString& name) const {
        return run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), name});
    }

    // The windows the manager manages, from the bottom of the stack to its top.
    QList<qulonglong> stackingOrder() const {
        QList<qulonglong> ids;
        const QString list = run(QStringLiteral("xprop"),
                                 {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
        for (auto it = id.globalMatch(list); it.hasNext();)
            ids << it.next().captured().toULongLong(nullptr, 16);
        return ids;
    }

    // The managed windows titled `text` (as the manager shows the title), bottom first.
    QList<qulonglong> windowsTitled(const QString& text) const {
        static const QRegularExpression title(QStringLiteral("= \"(.*)\"$"));
        QList<qulonglong> ids;
        for (qulonglong id : stackingOrder()) {
            QString name = title.match(property(id, QStringLiteral("_NET_WM_NAME")).trimmed()).captured(1);
            if (name.replace(QStringLiteral("\\\""), QStringLiteral("\"")) == text)
                ids << id;
        }
        return ids;
    }

    // Whether the window is shown on the screen (mapped, and its parents with it).
    bool viewable(qulonglong window) const {
        return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)})
            .contains(QStringLiteral("Map State: IsViewable"));
    }

private:
    bool no(const QString& why) {
        why_ = why;
        stop();
        return false;
    }

    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> manager_;
    QString display_;
    QString why_;
};

} // namespace testing
