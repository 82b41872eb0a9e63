#pragma once
// The contractor search window: shown by the find buttons of the invoice page. It offers a
// search category and a search text and shows the found contractor's main fields, but in
// this edition it searches nothing: both of its buttons only close it, and it keeps what the
// user left in it.
#include "dialogs/SmallWindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TForm13 : public SmallWindow {
    Q_OBJECT
public:
    explicit TForm13(QWidget* parent = nullptr);

    // Set once the controls are built.
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Edit13 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    kit::Controls buildControls() override;
};
