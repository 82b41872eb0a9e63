/*
 * Defers building a small window's controls: looking one up or showing the window calls
 * ensureBuilt, which runs the subclass's buildControls once and keeps its map.
 */
#include "dialogs/SmallWindow.h"
#include "platform/WindowPlacement.h"

SmallWindow::SmallWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {}

void SmallWindow::showWindow() {
    platform::bringToFront(this);
}

void SmallWindow::ensureBuilt() {
    if (built_)
        return;
    // Set first, so a lookup made during buildControls does not build again.
    built_ = true;
    controls_ = buildControls();
}

QWidget* SmallWindow::control(const QString& name) const {
    const_cast<SmallWindow*>(this)->ensureBuilt();
    return controls_.value(name);
}

void SmallWindow::setVisible(bool visible) {
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}
