#pragma once
// The about window: the product name, a miniature of the main window, the maker.
#include "kit/Layout.h"
#include <QWidget>

class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    // Shows the window and brings it to the front; a window already shown only comes to the
    // front, a minimised one is restored. It is not modal.
    void showWindow();

    // A control of the window, by name. The controls are built when the window is first
    // shown or asked for one, not with the window: most runs never open it.
    QWidget* control(const QString& name) const;

    void setVisible(bool visible) override;

    void SpeedButton1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildContents();

    kit::Controls controls_;
    bool built_ = false;
};
