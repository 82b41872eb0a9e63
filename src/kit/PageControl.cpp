/*
 * A notebook made of a tab bar and a QStackedWidget placed at pageOrigin with pageSize. The tab
 * bar drives the pages: its currentChanged signal reaches onTabChanged, which switches the stack,
 * names the notebook after the shown page, sends the tab selection events and emits pageChanged.
 * For screen readers, a factory turns each tab bar held by a PageControl into a page tab list with
 * one child per tab; the bar reports focus on the shown tab and selection changes. An
 * application-wide filter turns Ctrl+Tab and Ctrl+Shift+Tab anywhere in the window into the next
 * or previous visible page.
 */
#include "kit/PageControl.h"
#include "kit/Announce.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>

namespace kit {
namespace {

// Tabs as high as the strip above the pages, so that none is cut at its foot.
class TabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        // Matches the height addPage gives the bar, which stands at y = 2: for a pageOrigin.y() of
        // 24, say, each tab is 22 high and ends where the page frame starts.
        size.setHeight(PageControl::pageOrigin.y() - 2);
        return size;
    }
    // Tabs are never made narrower or lower than their hint.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void focusInEvent(QFocusEvent* event) override {
        QTabBar::focusInEvent(event);
        // A reader hears the tab shown, not the row of tabs: told once the focus event the
        // row itself raises has gone out.
        QMetaObject::invokeMethod(
            this, [this] { announceTab(QAccessible::Focus, currentIndex()); }, Qt::QueuedConnection);
    }

public:
    // An index of -1, as when no page was shown before, is ignored, and so is a focus event once
    // the bar has lost the focus before the queued call runs. The child index set here is the
    // index TabBarReading::child uses for the same tab.
    void announceTab(QAccessible::Event type, int index) {
        if (index < 0 || index >= count() || !announcementsHeard())
            return;
        if (type == QAccessible::Focus && !hasFocus())
            return;
        QAccessibleEvent event(this, type);
        event.setChild(index);
        announce(&event);
    }
};

// One tab of the notebook: a page tab, selected while its page is shown; its action shows it.
class TabReading : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabReading(QTabBar* bar, int index)
        : bar_(bar)
        , index_(index) {}

    // A QPointer, so a tab of a deleted bar turns invalid, as does a tab whose index is no longer
    // below count.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    // A tab is no QObject; the registry id given by TabBarReading identifies it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return QString(bar_->tabText(index_)).remove(u'&');
        if (t == QAccessible::Description)
            return bar_->tabToolTip(index_);
        return {};
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        // An invalid tab reports itself invisible and nothing else.
        if (!isValid()) {
            s.invisible = true;
            return s;
        }
        const bool shown = bar_->currentIndex() == index_;
        s.selectable = true;
        s.selected = shown;
        s.focusable = true;
        // Only the shown tab can have the focus, and only while the bar holds it.
        s.focused = shown && bar_->hasFocus();
        s.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
        s.disabled = !bar_->isEnabled() || !bar_->isTabEnabled(index_);
        return s;
    }

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = bar_->tabRect(index_);
        // Readers take screen coordinates, so the tab's rectangle is mapped out of the bar.
        return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        // as a click on the tab
        if (action == pressAction() && isValid() && bar_->isTabEnabled(index_) && bar_->isTabVisible(index_))
            bar_->setCurrentIndex(index_);
    }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

// The row of tabs: a page tab list whose children are the tabs.
class TabBarReading : public QAccessibleWidget {
public:
    explicit TabBarReading(QTabBar* bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    // The tab interfaces this list registered are deleted with it.
    ~TabBarReading() override {
        for (QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }

    int childCount() const override { return bar()->count(); }
    // Tabs are made on first request and kept by index, so a reader gets the same interface each
    // time; tabs_ is mutable because child is const.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        // An index not yet held gives the default id 0, which means the tab is still to be made.
        if (QAccessible::Id id = tabs_.value(index))
            return QAccessible::accessibleInterface(id);
        auto* tab = new TabReading(bar(), index);
        tabs_.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    // Only tabs already made can be found; any other interface gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int index = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }

private:
    mutable QHash<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* tabBarFactory(const QString& className, QObject* object) {
    // Only a tab bar whose direct parent is a PageControl is read this way; other tab bars keep
    // Qt's own reading.
    if (className != QLatin1String("QTabBar") || !object || !qobject_cast<PageControl*>(object->parent()))
        return nullptr;
    return new TabBarReading(static_cast<QTabBar*>(object));
}

} // namespace

PageControl::PageControl(QWidget* parent)
    : QWidget(parent)
    , tabs_(new TabBar(this))
    , stack_(new QStackedWidget(this)) {
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(false);
    // Only the Tab key gives the tabs the focus; the focus proxy hands the notebook's focus on to
    // them.
    tabs_->setFocusPolicy(Qt::TabFocus);
    // The keyboard's place on the notebook is its row of tabs.
    setFocusProxy(tabs_);
    // Installed once, by the first notebook made.
    static const bool readable = (QAccessible::installFactory(tabBarFactory), true);
    Q_UNUSED(readable);
    stack_->setGeometry(QRect(pageOrigin, pageSize));
    connect(tabs_, &QTabBar::currentChanged, this, &PageControl::onTabChanged);
    // Watches every key press in the application so that Ctrl+Tab works whichever control holds
    // the focus.
    qApp->installEventFilter(this);
}

QWidget* PageControl::addPage(const QString& name, const QString& caption) {
    // Made without a parent; the stack takes it in addWidget below, and every page is pageSize.
    auto* page = new QWidget;
    page->setObjectName(name);
    page->setAccessibleName(caption);
    page->setFixedSize(pageSize);
    // Adding the first page makes it current: that is not a change of page.
    const QSignalBlocker quiet(tabs_);
    stack_->addWidget(page);
    tabs_->addTab(caption);
    tabs_->setGeometry(2, 2, width() - 4, pageOrigin.y() - 2);
    stack_->setCurrentIndex(tabs_->currentIndex());
    setAccessibleName(tabs_->tabText(tabs_->currentIndex())); // read by the page it shows
    return page;
}

int PageControl::count() const {
    return tabs_->count();
}
int PageControl::currentIndex() const {
    return tabs_->currentIndex();
}
QWidget* PageControl::currentPage() const {
    return stack_->currentWidget();
}
QWidget* PageControl::page(int index) const {
    return stack_->widget(index);
}
QString PageControl::tabText(int index) const {
    return tabs_->tabText(index);
}
void PageControl::setTabVisible(int index, bool visible) {
    tabs_->setTabVisible(index, visible);
}
bool PageControl::isTabVisible(int index) const {
    return tabs_->isTabVisible(index);
}

void PageControl::setCurrentIndex(int index) {
    tabs_->setCurrentIndex(index);
}

// Takes the next visible tab round the ring: with 4 pages, the last one shown and tab 0 hidden,
// forward gives tab 1. With no other visible tab, the loop comes back to the start and nothing
// changes. Nothing happens without pages or a current one.
void PageControl::selectNextPage(bool forward) {
    const int n = count();
    const int start = currentIndex();
    if (n == 0 || start < 0)
        return;
    int i = start;
    do {
        i = forward ? (i == n - 1 ? 0 : i + 1) : (i == 0 ? n - 1 : i - 1);
        if (isTabVisible(i)) {
            if (i != start)
                setCurrentIndex(i);
            return;
        }
    } while (i != start);
}

void PageControl::onTabChanged(int index) {
    // Taken before the stack switches, so the removal event names the tab that was shown.
    const int was = stack_->currentIndex();
    // The focus does not stay behind on a page that goes out of sight: it goes to the tabs,
    // which a reader reads as the name of the page shown.
    const QWidget* focus = QApplication::focusWidget();
    // The focus moves before the old page is hidden.
    if (const QWidget* before = stack_->currentWidget(); before && focus && before->isAncestorOf(focus))
        tabs_->setFocus(Qt::OtherFocusReason);
    stack_->setCurrentIndex(index);
    setAccessibleName(tabs_->tabText(index));
    // tabs_ is always the TabBar made in the constructor.
    auto* tabs = static_cast<TabBar*>(tabs_);
    tabs->announceTab(QAccessible::SelectionRemove, was);
    tabs->announceTab(QAccessible::SelectionAdd, index);
    emit pageChanged(index);
}

void PageControl::paintEvent(QPaintEvent*) {
    // A raised frame around the page area, as the classic notebook draws it.
    QPainter p(this);
    // Starts 2 pixels above pageOrigin.y(), under the foot of the tabs: light lines at the top and
    // left, shadow lines at the bottom and right, and a mid-tone line just inside those.
    const QRect r(0, pageOrigin.y() - 2, width(), height() - pageOrigin.y() + 2);
    p.fillRect(r, palette().window());
    p.setPen(palette().light().color());
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(palette().shadow().color());
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.setPen(palette().mid().color());
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

bool PageControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::ControlModifier))
        return false;
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    if (static_cast<QWidget*>(watched)->window() != window())
        return false;
    // Ctrl+Shift+Tab can come as Backtab or as Tab with Shift; either way goes backward. The key
    // is consumed even when no other page is visible.
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    selectNextPage(!back);
    return true;
}

} // namespace kit
