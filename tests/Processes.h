#pragma once
// The programs a test starts for itself (a display, a compositor, a print scheduler, a
// printer…): found where Debian puts them, waited for, and stopped by the PID the test got,
// never by name.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <QThread>

namespace testing {

// A program by its name: on the PATH, or in the system folders only root's PATH holds.
inline QString findProgram(const QString& name) {
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin", "/sbin"});
    return path;
}

// Ends a process the test started, by its PID: asked first, then made to.
inline void stopProcess(QProcess& p) {
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

// Waits up to `timeoutMs` for `ready` to hold, handling events meanwhile where there is an
// application.
template <typename Condition> bool waitFor(Condition ready, int timeoutMs = 20000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        if (QCoreApplication::instance())
            QTest::qWait(20);
        else
            QThread::msleep(20);
    }
    return true;
}

} // namespace testing
