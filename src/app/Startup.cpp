/*
 * Builds the program's seven windows and runs it. createWindows makes them in a fixed order, the
 * main window first, passing each through made(), which hides it and reports its object name to
 * the optional hook. The Windows record registers itself as the one windows() returns. run()
 * creates the set, centres and shows the main window and enters the event loop; runProgram() first
 * refuses to start without a display, then makes the application object that every window needs.
 */
#include "app/Startup.h"
#include "app/Application.h"
#include "app/Unit1.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit14.h"
#include "platform/Fonts.h"
#include "platform/WindowPlacement.h"
#include "templates/Unit2.h"
#include "templates/Unit3.h"
#include "templates/Unit4.h"
#include "templates/Unit9.h"

#include <cstdio>
#include <cstdlib>

namespace ledgora {
namespace {

// Set by the Windows constructor and cleared by its destructor only while it still points to that
// record, so an older record's end does not unregister a newer one.
Windows* current = nullptr;

template <typename T> std::unique_ptr<T> made(std::unique_ptr<T> window, const CreationHook& created) {
    window->hide();
    if (created)
        created(window->objectName());
    return window;
}

template <typename T> std::unique_ptr<T> make(const CreationHook& created) {
    return made(std::make_unique<T>(), created);
}

class ApplicationFontWhile {
public:
    explicit ApplicationFontWhile(const QFont& font)
        : saved_(QGuiApplication::font()) {
        QGuiApplication::setFont(font);
    }
    ~ApplicationFontWhile() { QGuiApplication::setFont(saved_); }
    ApplicationFontWhile(const ApplicationFontWhile&) = delete;
    ApplicationFontWhile& operator=(const ApplicationFontWhile&) = delete;

private:
    QFont saved_;
};

std::unique_ptr<TForm1> mainWindow() {
    // Every line edit lays out its empty text in the application's font before it takes its
    // own: while the main window's are made, that is the window's font, so the desktop's face
    // is not loaded for text nobody sees. The desktop's font is back before anything else is
    // made, so message boxes and dialogs keep it.
    const ApplicationFontWhile windowFont(platform::windowFont());
    return std::make_unique<TForm1>();
}

// A platform named other than xcb or wayland, such as offscreen, needs no display variable; with
// none named, or one of those two, DISPLAY or WAYLAND_DISPLAY must be non-empty.
bool hasDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

Windows::Windows() {
    current = this;
}

Windows::~Windows() {
    Form5.reset();
    Form13.reset();
    Poczta.reset();
    FormVat.reset();
    Faktura_RR.reset();
    FormRachunek.reset();
    Form1.reset();
    if (current == this)
        current = nullptr;
}

Windows* windows() {
    return current;
}

std::unique_ptr<Windows> createWindows(const CreationHook& created) {
    auto w = std::make_unique<Windows>();
    w->Form1 = made(mainWindow(), created);
    w->FormRachunek = make<TFormRachunek>(created);
    w->Faktura_RR = make<TFaktura_RR>(created);
    w->FormVat = make<TFormVat>(created);
    // The lambda keeps a raw pointer to the main window, which stays valid because the Windows
    // destructor resets FormVat before Form1.
    w->FormVat->setCorrectionTitleSource([form = w->Form1.get()] { return form->correctionTitle(); });
    w->Poczta = make<TPoczta>(created);
    w->Form13 = make<TForm13>(created);
    w->Form5 = make<TForm5>(created);
    return w;
}

int run(const CreationHook& created) {
    std::unique_ptr<Windows> all;
    try {
        all = createWindows(created);
    } catch (...) {
        // Nothing was assigned when createWindows threw, so the windows already made were
        // destroyed during unwinding; start-up still returns 0.
        all.reset();
        Application::showError(std::current_exception());
        return 0;
    }

    TForm1& main = *all->Form1;
    platform::centreWithFrame(&main);
    main.show();
    // Returns once the main window's closeEvent calls quit().
    QApplication::exec();
    return 0;
}

int runProgram(int, char** argv) {
    if (!hasDisplay()) {
        std::fputs("ledgora: no display (DISPLAY and WAYLAND_DISPLAY are unset); try: xvfb-run make run\n",
                   stderr);
        return 1;
    }
    Application app(argv[0]);
    return run();
}

} // namespace ledgora
