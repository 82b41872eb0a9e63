/*
 * Replaces Qt's message handler so that messages are collected while holding is set and dropped
 * otherwise; a fatal message first writes the collected lines to stderr, then goes to the handler
 * that was installed before.
 */
#include "platform/Diagnostics.h"

#include <QStringList>
#include <QtGlobal>
#include <cstdio>

namespace platform {
namespace {

QtMessageHandler standard = nullptr;
bool holding = false;
QStringList held;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (holding)
            held << qFormatLogMessage(type, context, message);
        return;
    }
    for (const QString& line : std::as_const(held))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    held.clear();
    if (standard)
        standard(type, context, message);
}

void install() {
    if (qEnvironmentVariableIsSet("LEDGORA_DEBUG"))
        return;
    QtMessageHandler previous = qInstallMessageHandler(quietHandler);
    // A second install gets this handler back, and keeping it as standard would make a fatal
    // message call itself.
    if (previous != quietHandler)
        standard = previous;
}

} // namespace

void holdDiagnostics() {
    holding = true;
    install();
}

void quietDiagnostics() {
    holding = false;
    held.clear();
    install();
}

} // namespace platform
