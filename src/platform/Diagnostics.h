#pragma once
// The program writes nothing to its terminal in normal use. Qt's own diagnostics (such as the
// audio back end's when no sound server runs) are dropped; a fatal one still ends the program
// with its message. With LEDGORA_DEBUG set in the environment they are all written as usual.
namespace platform {

// From before the application object is made until quietDiagnostics(): Qt's messages are
// held, and written only with a fatal one that they explain (a display that cannot be opened).
void holdDiagnostics();

// From now on Qt's messages are dropped, the held ones with them; a fatal one is written.
void quietDiagnostics();

} // namespace platform
