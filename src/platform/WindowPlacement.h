#pragma once
// Where the program's windows stand on the desktop and how they come to the front.
class QWidget;

namespace platform {

// Shows a top-level window and brings it to the front; a minimised one is restored first.
void bringToFront(QWidget* window);

// Centres a top-level window, frame and all, on the free area of its screen. The window
// manager puts the frame on only when the window is first shown, so a window not shown yet is
// centred by its own size now and once more as soon as its frame is known.
void centreWithFrame(QWidget* window);

} // namespace platform
