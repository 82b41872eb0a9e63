// The program's own start-up (application object, the seven windows, the event loop), ending
// once the main window has been painted and every page is built.
#include "StartupProbe.h"
#include "app/Application.h"
#include "app/Startup.h"
#include "app/Unit1.h"

int main(int, char** argv) {
    ledgora::Application app(argv[0]);
    StartupProbe probe(QStringLiteral("Form1"), [] {
        const ledgora::Windows* windows = ledgora::windows();
        return !windows || windows->Form1->pagesPending();
    });
    return ledgora::run();
}
