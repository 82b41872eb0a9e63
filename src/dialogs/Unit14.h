#pragma once
// The about window: the product name, a miniature of the main window, the maker.
#include "dialogs/SmallWindow.h"

class TForm5 : public SmallWindow {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    void SpeedButton1Click();

protected:
    kit::Controls buildControls() override;
    void keyPressEvent(QKeyEvent* event) override;
};
