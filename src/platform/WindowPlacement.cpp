/*
 * Restores and raises windows, and centres them, frame and all, on their screen's free area.
 * Centring a window that has no frame yet also installs a FrameWatcher, which centres it again
 * once a frame appears and then deletes itself.
 */
#include "platform/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace platform {
namespace {

void centreNow(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QSize frame = window->frameGeometry().size();
    const QPoint centre = screen->availableGeometry().center();
    // The position of a top-level window is that of its frame.
    window->move(centre.x() - (frame.width() - 1) / 2, centre.y() - (frame.height() - 1) / 2);
}

// Centres its window again once the window manager has framed it, then goes.
class FrameWatcher : public QObject {
public:
    // Owned by the window, so it goes with the window if no frame ever comes.
    explicit FrameWatcher(QWidget* window)
        : QObject(window)
        , window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            if (watched == window_ && window_->isVisible() &&
                window_->frameGeometry() != window_->geometry()) {
                window_->removeEventFilter(this);
                centreNow(window_);
                deleteLater();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void bringToFront(QWidget* window) {
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void centreWithFrame(QWidget* window) {
    centreNow(window);
    if (!window->isVisible() || window->frameGeometry() == window->geometry())
        new FrameWatcher(window);
}

} // namespace platform
