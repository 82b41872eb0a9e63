/*
 * Lets the keyboard move between a window's Tab chain (pane 0) and rows of buttons (panes 1 and
 * on). KeyPanes filters every key press in the application and answers F6 and Shift+F6 in its own
 * window by stepping to the next pane that has buttons. Entering a row puts a RowKeys filter on
 * its buttons, and that filter hands their key presses to rowKey. left_ holds where the focus
 * stood when the Tab chain was left, so that backToChain can return there, or to home_ when that
 * place is gone. Each Row is called anew whenever its buttons are needed, so a row follows buttons
 * that come, go or change state.
 */
#include "kit/KeyPanes.h"
#include "kit/SpeedButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>
#include <algorithm>

namespace kit {
namespace {

// Watches the keys that reach a row's buttons; the panes decide what they do.
class RowKeys : public QObject {
public:
    RowKeys(QObject* parent, std::function<bool(QAbstractButton*, QEvent*)> handle)
        : QObject(parent)
        , handle_(std::move(handle)) {}

protected:
    // Only key presses on buttons go to the handler; a true result consumes the key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        return button && handle_(button, event);
    }

private:
    std::function<bool(QAbstractButton*, QEvent*)> handle_;
};

// The focus on a button of a row; a sighted user without a mouse sees the hint that the
// pointer would show.
void reach(QAbstractButton* button) {
    // With no hint of its own, the button hides the tip left by the button before it; a hint shows
    // 2 pixels below the button's lower left corner.
    button->setFocus(Qt::ShortcutFocusReason);
    if (button->toolTip().isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(button->mapToGlobal(QPoint(0, button->height() + 2)), button->toolTip(), button);
}

} // namespace

// A button counts only when part of it can be seen, so one clipped out of a scroll area is left
// out; the first sort sets tops in order, and lefts for equal tops.
QList<QAbstractButton*> buttonsInReadingOrder(QWidget* root) {
    struct Placed {
        QAbstractButton* button;
        QRect rect;
    };
    std::vector<Placed> placed;
    for (SpeedButton* b : root->findChildren<SpeedButton*>())
        if (b->isVisible() && b->isEnabled() && !b->visibleRegion().isEmpty())
            placed.push_back({b, QRect(b->mapTo(root, QPoint(0, 0)), b->size())});
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    QList<QAbstractButton*> order;
    for (size_t first = 0; first < placed.size();) {
        // a line: the buttons whose middles lie within the height of its first button
        size_t end = first + 1;
        // QRect::bottom is top + height - 1. Button A with top 10 and height 20 ends at 29; button
        // B with top 14 and height 20 has its middle at 23, so B joins A's line and is ordered by
        // its left edge; a button with top 40 starts a new line.
        while (end < placed.size() && placed[end].rect.center().y() <= placed[first].rect.bottom())
            ++end;
        std::stable_sort(placed.begin() + qsizetype(first), placed.begin() + qsizetype(end),
                         [](const Placed& a, const Placed& b) { return a.rect.left() < b.rect.left(); });
        for (size_t i = first; i < end; ++i)
            order << placed[i].button;
        first = end;
    }
    return order;
}

// rowKeys_ is a child of this object and is deleted with it.
KeyPanes::KeyPanes(QWidget* window, QWidget* home)
    : QObject(window)
    , window_(window)
    , home_(home)
    , rowKeys_(new RowKeys(this, [this](QAbstractButton* b, QEvent* e) { return rowKey(b, e); })) {
    // F6 is the window's wherever the focus stands in it.
    qApp->installEventFilter(this);
}

// The application object may be gone first, so it is checked before the filter is removed.
KeyPanes::~KeyPanes() {
    if (qApp)
        qApp->removeEventFilter(this);
}

void KeyPanes::addRow(Row row) {
    rows_.push_back(std::move(row));
}

QList<QAbstractButton*> KeyPanes::buttons(int pane) const {
    // Panes count from 1, and one out of range gives an empty list.
    return pane >= 1 && pane <= int(rows_.size()) ? rows_[size_t(pane - 1)]() : QList<QAbstractButton*>();
}

// Gives 0 for a widget that is not a button, a button of another window, or a button in no row; a
// button in several rows belongs to the lowest pane.
int KeyPanes::paneOf(QWidget* w) const {
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || button->window() != window_)
        return 0;
    for (int pane = 1; pane <= int(rows_.size()); ++pane)
        if (buttons(pane).contains(button))
            return pane;
    return 0;
}

int KeyPanes::currentPane() const {
    return paneOf(QApplication::focusWidget());
}

void KeyPanes::step(bool forward) {
    // The Tab chain counts as pane 0. With two rows, panes is 3: from 0 forward the search goes 1,
    // then 2; from 2 forward it reaches 0 and goes back to the chain; from 0 backward it tries 2
    // first. Rows without buttons are passed over.
    const int panes = int(rows_.size()) + 1;
    const int from = currentPane();
    // The place in the chain is taken only on leaving it, so moving between rows keeps it; a focus
    // outside this window leaves nullptr, and the return goes to home_.
    if (from == 0) {
        QWidget* focus = QApplication::focusWidget();
        left_ = focus && focus->window() == window_ ? focus : nullptr;
    }
    for (int k = 1; k < panes; ++k) {
        const int pane = (from + (forward ? k : panes - k)) % panes;
        if (pane == 0) {
            backToChain();
            return;
        }
        if (!buttons(pane).isEmpty()) {
            enter(pane);
            return;
        }
    }
}

void KeyPanes::enter(int pane) {
    const QList<QAbstractButton*> row = buttons(pane);
    if (row.isEmpty())
        return;
    for (QAbstractButton* b : row)
        b->installEventFilter(rowKeys_); // once: a filter installed again replaces itself
    reach(row.front());
}

void KeyPanes::backToChain() {
    QWidget* target = left_;
    // The remembered place is passed over when it has been deleted, is hidden or disabled, or
    // stands in another window.
    if (!target || !target->isVisible() || !target->isEnabled() || target->window() != window_)
        target = home_;
    QToolTip::hideText();
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

bool KeyPanes::rowKey(QAbstractButton* button, QEvent* event) {
    const int pane = paneOf(button);
    const QList<QAbstractButton*> row = buttons(pane);
    const qsizetype at = row.indexOf(button);
    if (pane == 0 || at < 0)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab and Shift+Tab are checked before the modifiers, so both go back to the chain.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        backToChain();
        return true;
    }
    // The keypad flag is masked out so that keypad arrows move too; any other modifier lets the
    // key pass.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const qsizetype n = row.size();
    auto focus = [&](qsizetype i) { reach(row[i]); };
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Wraps round: with 4 buttons, Left on the first (at 0) gives (0 + 3) % 4 = 3, the last.
        focus((at + n - 1) % n);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focus((at + 1) % n);
        return true;
    case Qt::Key_Home:
        focus(0);
        return true;
    case Qt::Key_End:
        focus(n - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Exactly a click: its handler runs, and plays the sound where a click plays it.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    case Qt::Key_Escape:
        backToChain();
        return true;
    default:
        return false;
    }
}

// Filtering the whole application makes F6 work whichever widget holds the focus. Only key presses
// on widgets of window_ count, and Ctrl+F6 or Alt+F6 pass through.
bool KeyPanes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F6 || static_cast<QWidget*>(watched)->window() != window_)
        return false;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    step(modifiers == Qt::NoModifier);
    return true;
}

} // namespace kit
