#pragma once
// The keyboard's way round a window's panes, as desktop programs move between them: F6 goes
// from the window's Tab chain to each row of buttons that the Tab key never reaches and back
// (Shift+F6 the other way round). Within a row, Left/Up and Right/Down move from button to
// button, Home and End to the first and the last, each showing its hint as the pointer would;
// Return or Space presses the button as a click does; Esc (and Tab) go back to the Tab chain,
// where the focus was before.
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAbstractButton;
class QWidget;

namespace kit {

class KeyPanes : public QObject {
    Q_OBJECT
public:
    // The buttons of a row as they stand at the moment, in the order the arrows walk them.
    using Row = std::function<QList<QAbstractButton*>()>;

    // `home` takes the focus back when the place it had in the Tab chain is gone.
    KeyPanes(QWidget* window, QWidget* home);
    ~KeyPanes() override;

    void addRow(Row row);

    // The pane holding the focus: 0 the Tab chain, 1 and on the rows in the order added.
    int currentPane() const;
    // The next (or previous) pane that has a button to take the focus, or the Tab chain.
    void step(bool forward);
    void backToChain();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool rowKey(QAbstractButton* button, QEvent* event);
    int paneOf(QWidget* w) const;
    QList<QAbstractButton*> buttons(int pane) const;
    void enter(int pane);

    QWidget* window_;
    QPointer<QWidget> home_;
    QPointer<QWidget> left_; // where the focus stood in the Tab chain when F6 took it away
    QObject* rowKeys_;
    std::vector<Row> rows_;
};

// The visible, enabled speed buttons standing in `root`, in reading order: top to
// bottom, and left to right along each line (buttons whose heights overlap stand in one line).
QList<QAbstractButton*> buttonsInReadingOrder(QWidget* root);

} // namespace kit
