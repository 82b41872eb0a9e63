// The widget kit: what each control kind keeps from its classic behaviour.
#include "Support.h"
#include "kit/Controls.h"
#include "kit/KeyPanes.h"
#include "kit/Layout.h"
#include "kit/SpeedButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QImageReader>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <stdexcept>

namespace {

using kit::Kind;

// The two entries the Combo row lists, which is where the count of 2 checked later comes from;
// constexpr static storage keeps the views valid for as long as the built controls might read
// them.
constexpr QStringView someItems[] = {u"jeden", u"dwa"};

// One control of every record kind, a label and a shape, out of stacking order on purpose:
// windowed rows come first in the table.
// clang-format off
const kit::Row fixture[] = {
    {.name = "Edit", .kind = Kind::FieldEdit, .geometry = {10, 10, 100, 21}, .tab = 1, .field = u"Nazwisko"},
    {.name = "Shape", .kind = Kind::Shape, .geometry = {-50, -50, 200, 200}, .color = 0x003986},
    {.name = "Combo", .kind = Kind::FieldCombo, .geometry = {10, 40, 100, 21}, .tab = 0, .items = someItems},
    {.name = "Lookup", .kind = Kind::LookupCombo, .geometry = {10, 70, 100, 21}, .tab = 2, .field = u"NR", .listField = u"Nazwa"},
    {.name = "Label", .kind = Kind::Label, .geometry = {10, 100, 5, 5}, .text = u"Nabywca długi"},
    {.name = "Link", .kind = Kind::LinkLabel, .geometry = {10, 120, 5, 5}, .text = u"Produkt", .hint = u"Kliknij"},
    {.name = "Date", .kind = Kind::DatePicker, .geometry = {10, 140, 100, 21}, .tab = 3},
    {.name = "Button", .kind = Kind::FlatSpeedButton, .geometry = {150, 10, 20, 20}, .hint = u"znajdź"},
};
// clang-format on

} // namespace

// Qt Test calls init before and cleanup after every test function, so each one starts from a
// freshly built and shown copy of the fixture on a page of its own.
class KitTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Deleting the page also deletes every control built into it, since Qt parents own their
    // children; controls_ is refilled by the next init.
    void cleanup() { delete page_; }
    void graphicControlsLieBelowWindowedOnes();
    void fieldEditTakesNoTyping();
    void fieldComboKeepsNoChoice();
    void lookupListNeverOpens();
    void datePickerStartsAtItsFixedDate();
    // Qt Test runs datePickerKeys once per row added here and fetches the columns by name.
    void datePickerKeys_data();
    void datePickerKeys();
    void labelsSizeThemselvesAndLinksLookLikeLinks();
    void tabOrderFollowsTheTable();
    void glyphTransparencyAndStates();
    void tableFaultsAreRefused_data();
    void tableFaultsAreRefused();
    void blocksStackInOneOrder();
    void scrollBoxHoldsItsRowsInItsInnerArea();
    void buttonsReadTopToBottomLeftToRight();
    void editableBoxCompletesTypedText_data();
    void editableBoxCompletesTypedText();
    void ownPicturesReadAsQtReadsThem_data();
    void ownPicturesReadAsQtReadsThem();

private:
    // Parent and window for the fixture; it is null until the first init.
    QWidget* page_ = nullptr;
    // Filled by kit::build with the built control of each row, looked up by the row's name.
    kit::Controls controls_;
    // qobject_cast gives null when the named control is not a T, so a kind mismatch fails as a
    // null pointer in the test rather than as a wrong cast.
    template <typename T> T* get(const char* name) { return qobject_cast<T*>(controls_.value(name)); }
};

void KitTest::init() {
    page_ = new QWidget;
    page_->resize(300, 200);
    // The whole fixture goes in at once, so build sees the windowed and graphic rows together and
    // can order them.
    controls_ = kit::build(page_, fixture);
    page_->show();
    // The focus, visibility and popup checks in the tests need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(page_));
}

// The fixture lists Edit, Shape, Combo, Lookup, Label, Link, Date and Button in that order. Build
// puts the graphic kinds (Shape, Label, Link, Button) first and the windowed ones after them, and
// each group keeps its table order.
void KitTest::graphicControlsLieBelowWindowedOnes() {
    // stacking order is the order of the parent's children, the bottom one first
    QStringList stack;
    // children() can also hold objects that are not widgets; they have no place in the stacking
    // order and are skipped.
    for (QObject* child : page_->children())
        if (child->isWidgetType())
            stack << child->objectName();
    QCOMPARE(stack, (QStringList{"Shape", "Label", "Link", "Button", "Edit", "Combo", "Lookup", "Date"}));
}

void KitTest::fieldEditTakesNoTyping() {
    auto* edit = get<QLineEdit>("Edit");
    edit->setFocus();
    // Eight key presses reach a focused edit, and none of them may land in its text.
    QTest::keyClicks(edit, "Kowalski");
    QVERIFY(edit->text().isEmpty());
    QVERIFY(edit->hasFocus());
    // The row's .field is kept as a dynamic property on the widget.
    QCOMPARE(edit->property("field").toString(), QStringLiteral("Nazwisko"));
}

void KitTest::fieldComboKeepsNoChoice() {
    auto* combo = get<QComboBox>("Combo");
    QCOMPARE(combo->count(), 2);
    // The list must still open; only the choice is refused.
    combo->showPopup();
    QVERIFY(combo->view()->isVisible());
    // choosing an item with the keyboard in the open list
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QCOMPARE(combo->currentIndex(), -1);
    QVERIFY(combo->currentText().isEmpty());
}

void KitTest::lookupListNeverOpens() {
    auto* lookup = get<QComboBox>("Lookup");
    // A click gives the lookup the focus without dropping its list.
    QTest::mouseClick(lookup, Qt::LeftButton);
    QVERIFY(lookup->hasFocus());
    QVERIFY(!lookup->view()->isVisible());
    // Alt+Down is the keyboard's way to drop a combo box list, and it too must leave the list
    // closed.
    QTest::keyClick(lookup, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(!lookup->view()->isVisible());
    QVERIFY(lookup->currentText().isEmpty());
    // As with field, the row's .listField is stored as a dynamic property.
    QCOMPARE(lookup->property("listField").toString(), QStringLiteral("Nazwa"));
}

void KitTest::datePickerStartsAtItsFixedDate() {
    auto* date = get<QDateEdit>("Date");
    // The row gives no date, yet the picker opens on this fixed date rather than on today.
    QCOMPARE(date->date(), QDate(2000, 9, 4));
    QVERIFY(date->calendarPopup());
    // None of the time parts may be among the displayed sections.
    QCOMPARE(date->displayedSections() & QDateTimeEdit::TimeSections_Mask, 0);
}

void KitTest::datePickerKeys_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("dropped");
    // Entered by Tab at the day (the short format here is day, month, year) on 4 September 2000.
    const QDate start(2000, 9, 4);
    QTest::newRow("Tab leaves at once") << "Tab" << start << "After" << false;
    QTest::newRow("Shift+Tab leaves at once") << "Shift+Tab" << start << "Before" << false;
    QTest::newRow("Up changes the day") << "Up" << QDate(2000, 9, 5) << "Date" << false;
    QTest::newRow("Down changes the day") << "Down" << QDate(2000, 9, 3) << "Date" << false;
    // Right moves from the day to the month, so Up turns September into October while the day and
    // year stay.
    QTest::newRow("Right, then Up changes the month") << "Right Up" << QDate(2000, 10, 4) << "Date" << false;
    // Two presses of Right reach the year, and Down takes 2000 back to 1999.
    QTest::newRow("Right twice, then Down changes the year")
        << "Right Right Down" << QDate(1999, 9, 4) << "Date" << false;
    // Left wraps from the first section to the last one, the year, so Up gives 2001.
    QTest::newRow("Left from the day goes to the year") << "Left Up" << QDate(2001, 9, 4) << "Date" << false;
    QTest::newRow("Right from the year goes to the day")
        << "Right Right Right Up" << QDate(2000, 9, 5) << "Date" << false;
    // From month 9, four presses of Up give 10, 11, 12 and then 1, while the year stays at 2000
    // instead of carrying over.
    QTest::newRow("a part wraps within its range")
        << "Right Up Up Up Up" << QDate(2000, 1, 4) << "Date" << false;
    QTest::newRow("Tab from the month leaves") << "Right Tab" << start << "After" << false;
    // In the dropped rows the date is still the 4th because no day has been taken yet; the test
    // closes the calendar with Escape before it compares the focus.
    QTest::newRow("Alt+Down drops the calendar") << "Alt+Down" << start << "Date" << true;
    QTest::newRow("F4 drops the calendar") << "F4" << start << "Date" << true;
    QTest::newRow("Esc closes it") << "F4 Escape" << start << "Date" << false;
    QTest::newRow("Esc closes it without taking the day moved to")
        << "Alt+Down Right Escape" << start << "Date" << false;
    // The calendar opens on the 4th. Right moves to the 5th, Down moves a week on to the 12th, and
    // Return takes that day.
    QTest::newRow("Return takes the day")
        << "Alt+Down Right Down Return" << QDate(2000, 9, 12) << "Date" << false;
}

// Each row builds its own three-control window with an edit before the picker and one after it, so
// Tab and Shift+Tab have somewhere to go.
void KitTest::datePickerKeys() {
    QFETCH(QString, keys);
    QFETCH(QDate, date);
    QFETCH(QString, focus);
    QFETCH(bool, dropped);
    // The picker takes its section order from the default locale when it is built, and the Polish
    // locale gives day, month, year.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // clang-format off
    const kit::Row rows[] = {
        {.name = "Before", .kind = Kind::Edit, .geometry = {0, 0, 60, 21}, .tab = 0},
        {.name = "Date", .kind = Kind::DatePicker, .geometry = {0, 30, 107, 21}, .tab = 1},
        {.name = "After", .kind = Kind::Edit, .geometry = {0, 60, 60, 21}, .tab = 2},
    };
    // clang-format on
    QWidget window;
    window.resize(200, 300);
    const kit::Controls built = kit::build(&window, rows);
    // The default goes back to C as soon as the controls exist, so the rest of the run does not
    // inherit Polish formats; the expected rows show that the picker keeps the order it read when
    // it was built.
    QLocale::setDefault(QLocale::c());
    auto* picker = qobject_cast<kit::DatePicker*>(built.value("Date"));
    window.show();
    // The window must be active so that key events sent without a target reach the focus widget.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    built.value("Before")->setFocus();
    // Keys as the keyboard gives them: to the open calendar, else to the control with the focus.
    auto press = [](const QString& spec) { testing::clickKey(spec, nullptr); };
    // Tab from Before is how the picker is entered; the check allows the focus to sit on a part
    // inside the picker.
    press(QStringLiteral("Tab"));
    QVERIFY(picker->isAncestorOf(QApplication::focusWidget()) || picker->hasFocus());
    for (const QString& key : keys.split(u' '))
        press(key);
    QCoreApplication::processEvents(); // what the keys left to do
    QCOMPARE(picker->date(), date);
    // droppedCalendar is non-null exactly while the calendar is open, and the result is compared
    // with the row's expectation.
    QCOMPARE(picker->droppedCalendar() != nullptr, dropped);
    if (dropped) {
        QVERIFY(picker->droppedCalendar()->isAncestorOf(QApplication::focusWidget()));
        // A key click with no widget goes to the active popup, here the calendar. Escape closes it
        // so that the focus check below sees the picker.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        QVERIFY(!picker->droppedCalendar());
    }
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    // Focus on the picker or on any part inside it counts as Date; anywhere else, the focused
    // widget's own name is compared.
    QCOMPARE(focused == picker || picker->isAncestorOf(focused) ? QStringLiteral("Date")
                                                                : focused->objectName(),
             focus);
}

// The label row gives a 5 x 5 box, but the built label takes its size hint, which is wider for its
// text. The link gets an underline, a hand cursor, yellow text and the row's hint as its tooltip.
void KitTest::labelsSizeThemselvesAndLinksLookLikeLinks() {
    auto* label = get<QLabel>("Label");
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->width() > 5);
    auto* link = get<QLabel>("Link");
    QVERIFY(link->font().underline());
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    QCOMPARE(link->toolTip(), QStringLiteral("Kliknij"));
}

// The tab numbers in the fixture are Combo 0, Edit 1, Lookup 2 and Date 3, so the chain runs
// Combo, Edit, Lookup whatever the order of the rows in the table.
void KitTest::tabOrderFollowsTheTable() {
    QCOMPARE(get<QWidget>("Combo")->nextInFocusChain(), get<QWidget>("Edit"));
    QWidget* afterEdit = get<QWidget>("Edit")->nextInFocusChain();
    QCOMPARE(afterEdit, get<QWidget>("Lookup"));
}

// setGlyph with a count of 3 cuts the strip into equal frames, which glyphImage reads back by
// index: 0 is the normal face, 1 the disabled one and 2 the pressed one.
void KitTest::glyphTransparencyAndStates() {
    // a strip of three 4 x 2 images: red, green, blue; the bottom-left pixel is magenta
    QImage strip(12, 2, QImage::Format_RGB32);
    strip.fill(Qt::magenta);
    // The top-left pixel of each frame, at x 0, 4 and 8, gets its own colour so the frames can be
    // told apart.
    strip.setPixel(0, 0, qRgb(255, 0, 0));
    strip.setPixel(4, 0, qRgb(0, 255, 0));
    strip.setPixel(8, 0, qRgb(0, 0, 255));
    kit::SpeedButton button;
    button.setGlyph(strip, 3);
    const QImage normal = button.glyphImage(0), disabled = button.glyphImage(1),
                 pressed = button.glyphImage(2);
    QCOMPARE(normal.size(), QSize(4, 2));
    QCOMPARE(normal.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(disabled.pixel(0, 0), qRgb(0, 255, 0));
    QCOMPARE(pressed.pixel(0, 0), qRgb(0, 0, 255));
    // Both bottom pixels of the first frame are magenta, and both come out with alpha 0, so every
    // pixel of that colour is made transparent and not only the corner.
    QCOMPARE(qAlpha(normal.pixel(1, 1)), 0);
    QCOMPARE(qAlpha(normal.pixel(0, 1)), 0);
}

// Each row is an index into the pairs of rows in tableFaultsAreRefused.
void KitTest::tableFaultsAreRefused_data() {
    QTest::addColumn<int>("fault");
    QTest::newRow("graphic row in a parent the table lacks") << 0;
    QTest::newRow("windowed row in a parent the table lacks") << 1;
    QTest::newRow("field named by a label the table lacks") << 2;
}

// Each pair names a parent or a label that no row of its table has, and build must throw
// std::invalid_argument instead of building anyway.
void KitTest::tableFaultsAreRefused() {
    QFETCH(int, fault);
    // clang-format off
    const kit::Row faults[][2] = {
        {{.name = "Box", .kind = Kind::GroupBox, .geometry = {0, 0, 50, 50}},
         {.name = "Lost", .kind = Kind::Label, .geometry = {1, 1, 5, 5}, .text = u"x", .parent = "Bxo"}},
        {{.name = "Box", .kind = Kind::GroupBox, .geometry = {0, 0, 50, 50}},
         {.name = "Lost", .kind = Kind::Edit, .geometry = {1, 1, 20, 21}, .parent = "Bxo"}},
        {{.name = "Label", .kind = Kind::Label, .geometry = {0, 0, 5, 5}, .text = u"x"},
         {.name = "Edit", .kind = Kind::Edit, .geometry = {0, 20, 20, 21}, .label = "Lable"}},
    };
    // clang-format on
    QWidget parent;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, kit::build(&parent, faults[fault]));
    // the same rows without the slip build
    kit::Row fixed[2] = {faults[fault][0], faults[fault][1]};
    if (fixed[1].parent)
        fixed[1].parent = "Box";
    if (fixed[1].label)
        fixed[1].label = "Label";
    QWidget other;
    const kit::Controls built = kit::build(&other, fixed);
    // Fault rows 0 and 1 build a control named Lost and row 2 one named Edit; the second argument
    // is what value returns when Lost is absent.
    QVERIFY(built.value("Lost", built.value("Edit")));
}

// Two blocks are built by one call. Every graphic row (Back from the first block, Front and
// Caption from the second) comes before the windowed Field, whichever block it came from.
void KitTest::blocksStackInOneOrder() {
    // clang-format off
    const kit::Row back[] = {{.name = "Back", .kind = Kind::Shape, .geometry = {0, 0, 50, 50}},
                             {.name = "Field", .kind = Kind::Edit, .geometry = {0, 60, 50, 21}, .label = "Caption", .tab = 0}};
    const kit::Row front[] = {{.name = "Front", .kind = Kind::Label, .geometry = {0, 0, 5, 5}, .text = u"Nazwa"},
                              {.name = "Caption", .kind = Kind::Label, .geometry = {0, 45, 5, 5}, .text = u"Opis"}};
    // clang-format on
    QWidget parent;
    // The blocks go in as a braced list of tables, in this order.
    const kit::Controls built = kit::build(&parent, {back, front});
    QStringList stack;
    // All children are listed here, not only widgets, so the comparison also shows that build adds
    // no other child objects to the parent.
    for (QObject* child : parent.children())
        stack << child->objectName();
    QCOMPARE(stack, (QStringList{"Back", "Front", "Caption", "Field"}));
    // a label of a later block names a field of an earlier one
    QCOMPARE(built.value("Field")->accessibleName(), QStringLiteral("Opis"));
}

// Rows that name Box as their parent are placed in the scroll area's inner widget, not in the
// scroll area itself; the chart takes the box's full 100 x 80 geometry.
void KitTest::scrollBoxHoldsItsRowsInItsInnerArea() {
    // clang-format off
    const kit::Row rows[] = {
        {.name = "Box", .kind = Kind::ScrollBox, .geometry = {0, 0, 100, 80}, .tab = 0},
        {.name = "List", .kind = Kind::ListBox, .geometry = {10, 10, 40, 40}, .parent = "Box"},
        {.name = "Chart", .kind = Kind::ChartArea, .geometry = {0, 0, 100, 80}, .parent = "Box"},
    };
    // clang-format on
    QWidget parent;
    parent.resize(120, 100);
    const kit::Controls built = kit::build(&parent, rows);
    auto* box = qobject_cast<QScrollArea*>(built.value("Box"));
    QVERIFY(box);
    QCOMPARE(built.value("List")->parentWidget(), box->widget());
    QCOMPARE(built.value("Chart")->parentWidget(), box->widget());
    // With both scroll bars off, content larger than the inner area is cut off rather than
    // scrolled.
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // the keyboard enters the box at the control inside it
    QCOMPARE(box->focusPolicy(), Qt::NoFocus);
}

// Expected order: A at (10,10) and then B at (80,12) as one line; D at (10,60) and then C at
// (150,64) as the next line; E at (10,120) last.
void KitTest::buttonsReadTopToBottomLeftToRight() {
    // Out of reading order on purpose; B stands two pixels lower than A and C lower than D,
    // yet each pair reads as one line. Buttons out of sight are left out: hidden, disabled,
    // outside the page.
    // clang-format off
    const kit::Row rows[] = {
        {.name = "C", .kind = Kind::FlatSpeedButton, .geometry = {150, 64, 20, 20}},
        {.name = "B", .kind = Kind::SpeedButton, .geometry = {80, 12, 20, 20}},
        {.name = "Hidden", .kind = Kind::FlatSpeedButton, .geometry = {40, 10, 20, 20}, .hidden = true},
        {.name = "A", .kind = Kind::FlatSpeedButton, .geometry = {10, 10, 20, 20}},
        {.name = "D", .kind = Kind::FlatSpeedButton, .geometry = {10, 60, 30, 30}},
        {.name = "Disabled", .kind = Kind::FlatSpeedButton, .geometry = {200, 10, 20, 20}},
        {.name = "Outside", .kind = Kind::FlatSpeedButton, .geometry = {400, 10, 20, 20}},
        {.name = "E", .kind = Kind::FlatSpeedButton, .geometry = {10, 120, 20, 20}},
    };
    // clang-format on
    QWidget page;
    page.resize(300, 200);
    const kit::Controls built = kit::build(&page, rows);
    // The button is disabled after building, so it is built and placed like the others and only
    // its enabled state keeps it out.
    built.value("Disabled")->setEnabled(false);
    // A child's isVisible stays false until its window is shown, so the page is shown before the
    // buttons are queried.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QStringList order;
    // Outside starts at x 400 on a page 300 wide and is left out, together with Hidden and
    // Disabled.
    for (QAbstractButton* b : kit::buttonsInReadingOrder(&page))
        order << b->objectName();
    QCOMPARE(order, (QStringList{"A", "B", "D", "C", "E"}));
}

// Each row gives the typed keys, the line edit's text after them, and the selected tail.
void KitTest::editableBoxCompletesTypedText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected"); // what the completion added, for the next key to replace
    QTest::newRow("start of an item") << "prz"
                                      << "przelew"
                                      << "elew";
    // The match ignores case. The typed GOT is kept as typed, and only the rest of the item, ówka,
    // is appended and selected.
    QTest::newRow("any case") << "GOT"
                              << "GOTówka"
                              << "ówka";
    // No item starts with xy, so the text stays as typed and nothing is selected.
    QTest::newRow("no item starts so") << "xy"
                                       << "xy"
                                       << "";
}

// The box holds three items and is followed in tab order by the Other edit.
void KitTest::editableBoxCompletesTypedText() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    constexpr QStringView payments[] = {u"gotówka", u"przelew", u"karta płatnicza"};
    const kit::Row rows[] = {
        {.name = "Box", .kind = Kind::ComboBox, .geometry = {10, 10, 120, 21}, .tab = 0, .items = payments},
        {.name = "Other", .kind = Kind::Edit, .geometry = {10, 40, 120, 21}, .tab = 1},
    };
    QWidget page;
    page.resize(200, 100);
    const kit::Controls built = kit::build(&page, rows);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    auto* box = qobject_cast<QComboBox*>(built.value("Box"));
    // entered by the keyboard, as a user reaches it
    built.value("Other")->setFocus();
    // Other is the last tab stop, so Tab wraps round to Box, the first one.
    QTest::keyClick(built.value("Other"), Qt::Key_Tab);
    // In an editable combo box the focus lands on its line edit, which is where the next keys go.
    QVERIFY(box->lineEdit()->hasFocus());
    QTest::keyClicks(box->lineEdit(), typed);
    QCOMPARE(box->lineEdit()->text(), text);
    QCOMPARE(box->lineEdit()->selectedText(), selected);
}

// Lists every BMP and PNG in the compiled-in resources, in all subfolders, as one data row per
// file.
void KitTest::ownPicturesReadAsQtReadsThem_data() {
    QTest::addColumn<QString>("path");
    QDirIterator pictures(QStringLiteral(":/"), {QStringLiteral("*.bmp"), QStringLiteral("*.png")},
                          QDir::Files, QDirIterator::Subdirectories);
    while (pictures.hasNext()) {
        const QString path = pictures.next();
        if (!path.startsWith(u":/qt-project.org/")) // Qt's own
            QTest::newRow(qPrintable(path)) << path;
    }
}

// loadResource must give the same image that QImageReader reads: the same format, colour table,
// pixels and resolution in dots per metre.
void KitTest::ownPicturesReadAsQtReadsThem() {
    QFETCH(QString, path);
    QImageReader reader(path);
    const QImage expected = reader.read();
    // Qt's own read must succeed first; if it fails, its error string is shown.
    QVERIFY2(!expected.isNull(), qPrintable(reader.errorString()));
    // loadResource takes a plain char path, so the resource path is passed as Latin-1 bytes.
    const QImage image = kit::loadResource(path.toLatin1().constData());
    QCOMPARE(image.format(), expected.format());
    QCOMPARE(image.colorTable(), expected.colorTable());
    // QImage equality covers the size and the image contents.
    QCOMPARE(image, expected);
    QCOMPARE(image.dotsPerMeterX(), expected.dotsPerMeterX());
    QCOMPARE(image.dotsPerMeterY(), expected.dotsPerMeterY());
}

LEDGORA_TEST_MAIN(KitTest)
#include "tst_kit.moc"
