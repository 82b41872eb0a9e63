#include "kit/Controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCompleter>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

namespace kit {
namespace {

// The title row keeps the height of its font: the font's line and five pixels.
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent)
        : QHeaderView(orientation, parent) {
        setTextElideMode(Qt::ElideNone);
        fitHeight();
    }

    // The title row's hint is the height fixed above: the header's own hint would measure every
    // title in bold, a face nothing here draws in, only for the grid to cut it to that height.
    QSize sizeHint() const override {
        if (orientation() == Qt::Horizontal)
            return {length(), minimumHeight()};
        return QHeaderView::sizeHint();
    }

protected:
    void changeEvent(QEvent* event) override {
        QHeaderView::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            fitHeight();
    }

private:
    void fitHeight() {
        if (orientation() != Qt::Horizontal)
            return;
        const int height = fontMetrics().height() + 5;
        if (height == this->height() && minimumHeight() == height)
            return;
        setFixedHeight(height);
        emit geometriesChanged(); // the grid lays out its title row again
    }
};

// Rows of one given height: the list is a plain list, not a menu.
class RowHeightDelegate : public QStyledItemDelegate {
public:
    RowHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent)
        , height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

} // namespace

FieldEdit::FieldEdit(QWidget* parent)
    : QLineEdit(parent) {
    setReadOnly(true);
}

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent) {}

namespace {

// Held by every editable box's text until it first takes the focus: Qt makes a completer of its
// own only for a text that has none.
QCompleter* completerStandIn() {
    static QPointer<QCompleter> standIn;
    if (!standIn)
        standIn = new QCompleter(qApp);
    return standIn;
}

} // namespace

void ComboBox::setEditor(QLineEdit* edit) {
    edit->setCompleter(completerStandIn());
    setLineEdit(edit);
}

void ComboBox::focusInEvent(QFocusEvent* event) {
    // The text takes the focus through its box.
    if (QLineEdit* edit = lineEdit(); edit && edit->completer() == completerStandIn()) {
        // The completer Qt gives an editable box: inline, whatever the case, from the items.
        auto* completer = new QCompleter(model(), edit);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::InlineCompletion);
        completer->setCompletionColumn(modelColumn());
        setCompleter(completer);
    }
    QComboBox::focusInEvent(event);
}

void ComboBox::setItemHeight(int height) {
    setItemDelegate(new RowHeightDelegate(height, this));
}

void ComboBox::showPopup() {
    if (count() > 0) {
        QComboBox::showPopup();
        return;
    }
    // Qt opens no list for an empty box; a drop-down box still shows that it has nothing.
    if (!emptyList_) {
        auto* list = new QListWidget(this);
        list->setWindowFlags(Qt::Popup);
        list->setAccessibleName(accessibleName());
        list->setFont(font());
        emptyList_ = list;
    }
    const int rowHeight = fontMetrics().height() + 2;
    emptyList_->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), rowHeight + 2)));
    emptyList_->show();
}

void ComboBox::hidePopup() {
    if (emptyList_)
        emptyList_->hide();
    QComboBox::hidePopup();
}

QWidget* ComboBox::emptyList() const {
    return emptyList_ && emptyList_->isVisible() ? emptyList_ : nullptr;
}

FieldCombo::FieldCombo(QWidget* parent)
    : QComboBox(parent) {
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, [this] { setCurrentIndex(-1); });
}

LookupCombo::LookupCombo(QWidget* parent)
    : QComboBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(startDate(), parent) {
    setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    setCalendarPopup(true);
    setWrapping(true);
}

void DatePicker::prepareCalendar() {
    if (prepared_)
        return;
    prepared_ = true;
    QCalendarWidget* calendar = calendarWidget();
    // navy month and year in the calendar's title
    calendar->setStyleSheet(QStringLiteral("#qt_calendar_navigationbar QToolButton { color: #000080; }"));
    connect(calendar, &QCalendarWidget::activated, this, [this] { taken_ = true; });
    connect(calendar, &QCalendarWidget::clicked, this, [this] { taken_ = true; });
    calendar->window()->installEventFilter(this);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (prepared_ && watched == calendarWidget()->window()) {
        if (event->type() == QEvent::Show) {
            beforeDrop_ = date();
            taken_ = false;
        } else if (event->type() == QEvent::Hide) {
            // The calendar shows each day moved to in the field; closed without one taken, the
            // date is what it was. Whether a day was taken is known once the closing is over.
            QMetaObject::invokeMethod(
                this,
                [this, before = beforeDrop_] {
                    if (!taken_ && before.isValid())
                        setDate(before);
                },
                Qt::QueuedConnection);
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::dropDown() {
    prepareCalendar();
    if (droppedCalendar() || isReadOnly())
        return;
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPoint arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QDateEdit::mousePressEvent(&press);
}

QWidget* DatePicker::droppedCalendar() const {
    if (!prepared_)
        return nullptr;
    QWidget* popup = calendarWidget()->window();
    return popup != window() && popup->isVisible() ? popup : nullptr;
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
    prepareCalendar();
    QDateEdit::mousePressEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    prepareCalendar();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
        (key == Qt::Key_Down && modifiers == Qt::AltModifier)) {
        event->accept();
        dropDown();
        return;
    }
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && modifiers == Qt::NoModifier && sectionCount() > 0) {
        event->accept();
        const int step = key == Qt::Key_Right ? 1 : -1;
        setCurrentSectionIndex((currentSectionIndex() + step + sectionCount()) % sectionCount());
        setSelectedSection(currentSection());
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool DatePicker::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

RecordGrid::RecordGrid(std::span<const Column> columns, QWidget* parent)
    : QTableWidget(parent) {
    // Style sheets would keep the grid's font from its titles: the program's style draws the
    // title cells (kit/Style.cpp). The columns come once the grid's own headers are in place,
    // so that the stock headers never measure them.
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, this));
    setColumnCount(int(columns.size()));
    int i = 0;
    for (const Column& c : columns) {
        const QString title = c.title.isEmpty() ? c.field.toString() : c.title.toString();
        setHorizontalHeaderItem(i, new QTableWidgetItem(title));
        setColumnWidth(i, c.width);
        fields_ << c.field.toString();
        QStringList picks;
        for (QStringView item : c.pickList)
            picks << item.toString();
        pickLists_.push_back(picks);
        ++i;
    }
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setFixedWidth(11);
    verticalHeader()->setVisible(true);
    setShowGrid(true);
    setCornerButtonEnabled(false);
}

QString RecordGrid::field(int column) const {
    return fields_.value(column);
}

QStringList RecordGrid::titles() const {
    QStringList list;
    for (int i = 0; i < columnCount(); ++i)
        list << horizontalHeaderItem(i)->text();
    return list;
}

void RecordGrid::setFixedColor(const QColor& fixed, const QColor& titles) {
    QList<QWidget*> cells{horizontalHeader(), verticalHeader()};
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        cells << corner;
    for (QWidget* w : cells) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Button, fixed);
        pal.setColor(QPalette::ButtonText, titles);
        w->setPalette(pal);
    }
}

void RecordGrid::setTitleFont(const QFont& font) {
    horizontalHeader()->setFont(font);
}

QStringList RecordGrid::pickList(int column) const {
    return column >= 0 && size_t(column) < pickLists_.size() ? pickLists_[size_t(column)] : QStringList{};
}

} // namespace kit
