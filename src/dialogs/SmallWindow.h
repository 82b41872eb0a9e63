#pragma once
// The program's small windows (search, about): fixed-size dialogs that are not modal, whose
// controls are built when the window is first shown or asked for one, not with the window:
// most runs never open them.
#include "kit/Layout.h"
#include <QWidget>

class SmallWindow : public QWidget {
    Q_OBJECT
public:
    explicit SmallWindow(QWidget* parent = nullptr);

    // Shows the window and brings it to the front; a window already shown only comes to the
    // front, a minimised one is restored.
    void showWindow();

    // A control of the window, by name.
    QWidget* control(const QString& name) const;

    void setVisible(bool visible) override;

protected:
    // Builds the window's controls, once, and returns them by name.
    virtual kit::Controls buildControls() = 0;

private:
    void ensureBuilt();

    kit::Controls controls_;
    bool built_ = false;
};
