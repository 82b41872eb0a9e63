#include "app/Application.h"
#include "kit/Style.h"
#include "platform/Diagnostics.h"
#include "platform/Error.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/QtTranslations.h"

#include <QFileInfo>

namespace ledgora {
namespace {
int argcStore = 1;
char* argvStore[2] = {nullptr, nullptr};

// Before the application object is made: Qt is handed only the program's own name, and what Qt
// says while it starts is held, to be written only if it cannot start.
int& startupArguments(const char* programName) {
    argvStore[0] = const_cast<char*>(programName);
    platform::holdDiagnostics();
    return argcStore;
}
} // namespace

Application::Application(const char* programName)
    : QApplication(startupArguments(programName), argvStore) {
    const QString file = applicationFilePath();
    setApplicationName(titleOf(file.isEmpty() ? QString::fromLocal8Bit(programName) : file));
    setQuitOnLastWindowClosed(false); // the main window alone ends the program
    // The standard dialogs and the buttons of message boxes speak the user's language.
    platform::loadQtTranslations();
    platform::quietDiagnostics();
    // One look and one set of faces on every desktop.
    setStyle(kit::makeStyle());
    platform::loadApplicationFonts();
    platform::followScreenRatios();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showError(std::current_exception());
        return true;
    }
}

void Application::showError(const std::exception_ptr& error) {
    ledgora::showError(error);
}

QString Application::titleOf(const QString& programFile) {
    return QFileInfo(programFile).completeBaseName();
}

} // namespace ledgora
