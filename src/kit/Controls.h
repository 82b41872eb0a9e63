#pragma once
// The record controls of the pages, bound to no data in this edition, and the date picker.
#include "kit/Layout.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>

namespace kit {

// The date pickers start at this date, whatever today's date is.
inline QDate startDate() {
    return {2000, 9, 4};
}

// Shows empty and takes no typing; it still takes the focus.
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FieldEdit(QWidget* parent = nullptr);
};

// A combo box whose list drops down even when it holds no items: an empty list opens.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    // Makes the box editable with `edit`. Typed text is completed from the items as Qt's own
    // completer does; that completer is made when the text first takes the focus, the only
    // time it works, not with the box.
    void setEditor(QLineEdit* edit);
    // Every row of the list this many pixels high.
    void setItemHeight(int height);
    void showPopup() override;
    void hidePopup() override;
    // The empty list while it is open, else nullptr.
    QWidget* emptyList() const;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QWidget* emptyList_ = nullptr;
};

// Drops its list down, but a chosen item is not kept: the box stays empty.
class FieldCombo : public QComboBox {
    Q_OBJECT
public:
    explicit FieldCombo(QWidget* parent = nullptr);
};

// Shows an empty box and takes the focus when clicked; its list never opens.
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget* parent = nullptr);
    void showPopup() override {}
};

// Date only, in the short date format, picked from a drop-down month calendar. One stop of
// the Tab key: inside it, Left and Right move between the day, month and year, wrapping at
// either end, and Up and Down change the part, wrapping within its range. Alt+Down and F4 drop
// the calendar, where the arrow keys move the day shown, Return or a click takes it, and Esc
// closes the calendar leaving the date as it was.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // Drops the month calendar, as a click on the arrow does.
    void dropDown();
    // The calendar while it is dropped down, else nullptr.
    QWidget* droppedCalendar() const;

protected:
    // The calendar is made on its first drop-down, not with the page.
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab leaves the picker: it does not step through its parts.
    bool focusNextPrevChild(bool next) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the calendar on first need: navy title, and a day taken only by Return or a click.
    void prepareCalendar();
    bool prepared_ = false;
    QDate beforeDrop_; // the date to go back to when the calendar closes without a day taken
    bool taken_ = false;
};

// Column titles, the title row and a narrow row-indicator column in the fixed colour,
// column and row lines, resizable columns, and no records. The titles are drawn in the grid's
// font, unless they are given one of their own, and the title row is as high as that font.
class RecordGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit RecordGrid(std::span<const Column> columns, QWidget* parent = nullptr);
    QString field(int column) const;
    QStringList pickList(int column) const;
    QStringList titles() const;
    // The colour of the title row, the indicator column and the corner cell, and of the titles.
    void setFixedColor(const QColor& fixed, const QColor& titles = Qt::white);
    void setTitleFont(const QFont& font);

private:
    std::vector<QStringList> pickLists_;
    QStringList fields_;
};

} // namespace kit
