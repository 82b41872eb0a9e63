// The invoice and options pages as the user finds them at start and works with them.
#include "Support.h"
#include "app/Startup.h"
#include "app/Unit1.h"
#include "kit/Controls.h"
#include "kit/Layout.h"
#include "kit/PageControl.h"
#include "kit/PictureBox.h"

#include "kit/CoolBar.h"
#include "kit/Frames.h"
#include "kit/SpeedButton.h"
#include "pages/Pages.h"
#include "pages/calendar/CCalendar.h"
#include "platform/Fonts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>

// Each test function gets a fresh set of windows from init, and cleanup destroys them by resetting
// their owner.
class PagesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Resetting the unique_ptr destroys the windows built for this test.
    void cleanup() { windows_.reset(); }
    void documentKindIsExclusive();
    void invoicePageAtStart();
    void totalsTakeFocusButNoTyping();
    void itemGridShowsTitlesAndNoRows();
    void graphicControlsLieBelowWindowedOnes_data();
    void graphicControlsLieBelowWindowedOnes();
    void optionsPageAtStart();
    void printFormIsExclusive();
    void controlsAtStart_data();
    void controlsAtStart();
    void hiddenControlsStayHidden();
    void typing_data();
    void typing();
    void fieldCombosDropButKeepNoChoice_data();
    void fieldCombosDropButKeepNoChoice();
    void lookupListsNeverOpen();
    void emptyListsStillDrop();
    void tabOrderWalkedWithTheTabKey_data();
    void tabOrderWalkedWithTheTabKey();
    void radioGroupsAreIndependent();
    void chartAreaCoversTheListBox();
    void recordButtonsDoNothing();
    void gridsShowTitlesInTheirFixedColour_data();
    void gridsShowTitlesInTheirFixedColour();
    void gridTitlesInTheGridsFontFitTheirColumns_data();
    void gridTitlesInTheGridsFontFitTheirColumns();
    void groupBoxesHaveWholeEtchedFrames_data();
    void groupBoxesHaveWholeEtchedFrames();
    void scrollBoxHasASunkenEdge();
    void clickOnTheChartAreaLeavesTheFocus();
    void logoButtonPressedAsTheTextureButton();
    void captionsFitTheirControls();
    void tabsFitTheirStrip();
    void laterPagesAreBuiltAfterTheFirstPaint();
    void transferCalendarShowsToday();

private:
    // Owns the application's windows; Form1 holds the pages under test.
    std::unique_ptr<ledgora::Windows> windows_;
    // Looks a control up by name on Form1. A null result ends the whole run with qFatal naming the
    // control, instead of letting the test dereference null.
    template <typename T> T* get(const char* name) {
        T* w = windows_->Form1->control<T>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
};

// Builds the windows, shows Form1 and waits both for it to be exposed and for the pages that are
// built after the first paint, so any test can reach the controls of any page.
void PagesTest::init() {
    windows_ = ledgora::createWindows();
    windows_->Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows_->Form1.get()));
    QTRY_VERIFY(!windows_->Form1->pagesPending()); // the pages not shown follow the first paint
}

// Three radio buttons of one group: the first is checked at start, clicking another moves the
// check to it, and exactly one is checked at any time.
void PagesTest::documentKindIsExclusive() {
    auto* vat = get<QRadioButton>("RadioButton1");
    auto* rr = get<QRadioButton>("RadioButton2");
    auto* bill = get<QRadioButton>("RadioButton3");
    QVERIFY(vat->isChecked());
    // Clicked 5 pixels in from the left at mid-height, a point inside the button.
    QTest::mouseClick(rr, Qt::LeftButton, {}, QPoint(5, rr->height() / 2));
    QVERIFY(rr->isChecked());
    QVERIFY(!vat->isChecked());
    QTest::mouseClick(bill, Qt::LeftButton, {}, QPoint(5, bill->height() / 2));
    // Adding the three states as ints counts the checked buttons, and the count must be 1.
    QCOMPARE(int(vat->isChecked()) + int(rr->isChecked()) + int(bill->isChecked()), 1);
    // clicking the checked one does not uncheck it
    QTest::mouseClick(bill, Qt::LeftButton, {}, QPoint(5, bill->height() / 2));
    QVERIFY(bill->isChecked());
}

// Starting values of the invoice page: both date pickers on their fixed date, ComboBox16 and
// ComboBox5 on the given texts, CheckBox8 clear, and the title label present but hidden.
void PagesTest::invoicePageAtStart() {
    QCOMPARE(get<QDateEdit>("DateTimePicker1")->date(), QDate(2000, 9, 4));
    QCOMPARE(get<QDateEdit>("DateTimePicker2")->date(), QDate(2000, 9, 4));
    QCOMPARE(get<QComboBox>("ComboBox16")->currentText(), QStringLiteral("14 dni"));
    QCOMPARE(get<QComboBox>("ComboBox5")->currentText(), QStringLiteral("gotówka"));
    QVERIFY(!get<QCheckBox>("CheckBox8")->isChecked());
    auto* title = get<QLabel>("Label78");
    QCOMPARE(title->text(), QStringLiteral("Tytuł KOrekty"));
    // The title already has its text while hidden.
    QVERIFY(!title->isVisible());
    // the seller and buyer boxes take typed text and open empty lists
    auto* seller = get<QComboBox>("ComboBox17");
    // An editable box with no items, which takes typed text as it is.
    QVERIFY(seller->isEditable());
    QCOMPARE(seller->count(), 0);
    seller->setFocus();
    // Keys sent to the combo box reach its line edit, so currentText follows what was typed.
    QTest::keyClicks(seller, "Bartolex");
    QCOMPARE(seller->currentText(), QStringLiteral("Bartolex"));
    auto* product = get<QComboBox>("DBLookupComboBox5");
    // A click gives the lookup the focus, but its list stays shut.
    QTest::mouseClick(product, Qt::LeftButton);
    QVERIFY(!product->view()->isVisible());
    QVERIFY(product->hasFocus());
}

// Each of the four fields gets the focus and keeps it, yet three typed digits leave it empty.
void PagesTest::totalsTakeFocusButNoTyping() {
    for (const char* name : {"Edit2", "Edit3", "Edit4", "Edit5"}) {
        auto* edit = get<QLineEdit>(name);
        edit->setFocus();
        QTest::keyClicks(edit, "123");
        QVERIFY2(edit->text().isEmpty(), name);
        QVERIFY2(edit->hasFocus(), name);
    }
}

// The invoice item grid starts with 11 titled columns and no rows. Each column also carries a
// field name that can differ from its title, as in column 2.
void PagesTest::itemGridShowsTitlesAndNoRows() {
    auto* grid = get<kit::RecordGrid>("DBGrid5");
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(grid->columnCount(), 11);
    QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Ilość"));
    QCOMPARE(grid->field(2), QStringLiteral("Ilosc"));
    // Column 3 offers 10 choices, and column 8 offers the same five strings that the products
    // page's DBComboBox2 holds.
    QCOMPARE(grid->pickList(3).size(), 10);
    QCOMPARE(grid->pickList(8), (QStringList{"zw.", "0", "3", "7", "22"}));
    // The columns keep the interactive resize mode, so the user can drag their widths.
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
}

void PagesTest::graphicControlsLieBelowWindowedOnes_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("invoice") << "TabSheet1";
    QTest::newRow("options") << "TabSheet9";
}

// Walks the page's widget children from the bottom of the stack upwards; once a windowed control
// has been seen, no graphic control may come after it.
void PagesTest::graphicControlsLieBelowWindowedOnes() {
    QFETCH(QString, page);
    QWidget* p = windows_->Form1->control(page);
    QVERIFY(p);
    bool windowedSeen = false;
    QString background;
    for (QObject* child : p->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        // inherits() checks the class name through the meta-object system and also matches
        // subclasses.
        const bool graphic = qobject_cast<QLabel*>(w) || qobject_cast<kit::PictureBox*>(w) ||
                             w->inherits("kit::Shape") || w->inherits("kit::SpeedButton");
        QVERIFY2(!(graphic && windowedSeen), qPrintable(w->objectName() + " lies above a windowed control"));
        // Turns true at the first widget that is not graphic and then stays true.
        windowedSeen = windowedSeen || !graphic;
        // Only the first widget child is kept, which is the bottom of the stack.
        if (background.isEmpty())
            background = w->objectName();
    }
    // the background picture box is the rearmost element of its page
    QVERIFY(background == u"Image2" || background == u"Image8");
}

// The options page: the format list has 12 entries, items 4 and 5 are identical, and some items
// contain quoted text.
void PagesTest::optionsPageAtStart() {
    auto* formats = get<QComboBox>("ComboBox1");
    QCOMPARE(formats->count(), 12);
    QCOMPARE(formats->currentText(), QStringLiteral("mm\\yyyy"));
    QCOMPARE(formats->itemText(4), QStringLiteral("dd\\mm\\yy"));
    QCOMPARE(formats->itemText(5), formats->itemText(4));
    QCOMPARE(formats->itemText(9), QStringLiteral("\"Kraków\"\\mm\\yy"));
    QCOMPARE(formats->itemText(11), QStringLiteral("mm\\yy\\\"A1\""));
    QCOMPARE(get<QLineEdit>("Edit11")->text(), QStringLiteral("Dziękujemy"));
    auto* date = get<QCheckBox>("CheckBox2");
    QVERIFY(date->isChecked());
    // Index 8 is the options page, TabSheet9. CheckBox2 is then not visible, so it sits on another
    // page, while CheckBox3 on this page is visible.
    windows_->Form1->PageControl1->setCurrentIndex(8);
    QVERIFY(!date->isVisible());
    QVERIFY(get<QCheckBox>("CheckBox3")->isVisible());
    QVERIFY(!get<QCheckBox>("CheckBox6")->isChecked());
    // The picture sizes of two picture boxes as they are loaded at start.
    const auto* tile = get<kit::PictureBox>("ImageBufer");
    QCOMPARE(tile->picture().size(), QSize(100, 100));
    QCOMPARE(get<kit::PictureBox>("Image3")->picture().size(), QSize(180, 70));
}

// The print form pair: clicking the copy button takes the check from the button that had it at
// start.
void PagesTest::printFormIsExclusive() {
    auto* both = get<QRadioButton>("RadioButton6");
    auto* copy = get<QRadioButton>("RadioButton21");
    QCOMPARE(both->text(), QStringLiteral("oryginał\\kopia"));
    QVERIFY(both->isChecked());
    copy->click();
    QVERIFY(copy->isChecked());
    QVERIFY(!both->isChecked());
}

namespace {

// What a control shows: an editable box's text, a list's chosen row, a button's check.
QString stateOf(QWidget* w) {
    // An editable combo box gives its text; a non-editable one gives its current index as a
    // number, with -1 meaning no choice.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->isEditable() ? combo->currentText() : QString::number(combo->currentIndex());
    // Check boxes and radio buttons are QAbstractButtons and give checked or unchecked.
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    // Any other kind gives an empty string, so a data row expecting "" would pass for it too.
    return {};
}

} // namespace

// Each row names a control and the string stateOf must give at start. -1 is a list with no choice,
// 0,00 is the start text of the amount fields, and hidden controls are included.
void PagesTest::controlsAtStart_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("state");
    // issued documents
    QTest::newRow("year box empty") << "ComboBox11"
                                    << "";
    QTest::newRow("month list, no choice") << "ComboBox6"
                                           << "-1";
    QTest::newRow("category list, no choice") << "ComboBox2"
                                              << "-1";
    QTest::newRow("buyer filter, no choice") << "ComboBox7"
                                             << "-1";
    QTest::newRow("details unchecked") << "CheckBox7"
                                       << "unchecked";
    // transfers
    QTest::newRow("form kind, no choice") << "ComboBox4"
                                          << "-1";
    QTest::newRow("amount") << "Edit6"
                            << "0,00";
    QTest::newRow("date on the form") << "CheckBox5"
                                      << "checked";
    QTest::newRow("hidden wpłata") << "RadioButton16"
                                   << "checked";
    QTest::newRow("hidden przelew") << "RadioButton17"
                                    << "unchecked";
    // reports
    QTest::newRow("chart of, no choice") << "ComboBox3"
                                         << "-1";
    QTest::newRow("source, no choice") << "ComboBox8"
                                       << "-1";
    QTest::newRow("2D") << "RadioButton11"
                        << "checked";
    QTest::newRow("3D") << "RadioButton10"
                        << "unchecked";
    QTest::newRow("bar chart") << "RadioButton12"
                               << "checked";
    QTest::newRow("graphic analysis") << "RadioButton18"
                                      << "checked";
    QTest::newRow("hidden year box") << "ComboBox9"
                                     << "2000";
    QTest::newRow("hidden Rok") << "RadioButton8"
                                << "checked";
    // ZUS
    QTest::newRow("document box empty") << "ComboBox13"
                                        << "";
    QTest::newRow("payment kind, no choice") << "ComboBox12"
                                             << "-1";
    QTest::newRow("zus year empty") << "ComboBox14"
                                    << "";
    QTest::newRow("zus month empty") << "ComboBox15"
                                     << "";
    QTest::newRow("declaration") << "Edit17"
                                 << "1";
    QTest::newRow("social") << "CheckBox1"
                            << "checked";
    QTest::newRow("health") << "CheckBox9"
                            << "checked";
    QTest::newRow("FP") << "CheckBox10"
                        << "checked";
    QTest::newRow("social amount") << "Edit16"
                                   << "0,00";
    QTest::newRow("total") << "Edit15"
                           << "0,00";
    QTest::newRow("wpłata") << "RadioButton4"
                            << "checked";
    QTest::newRow("przelew") << "RadioButton15"
                             << "unchecked";
}

void PagesTest::controlsAtStart() {
    QFETCH(QString, control);
    QFETCH(QString, state);
    // qPrintable turns the QString name back into the char pointer that get expects; the temporary
    // lives until the end of the statement.
    QCOMPARE(stateOf(get<QWidget>(qPrintable(control))), state);
}

// Names of controls that start hidden and must stay hidden whatever is clicked and whichever page
// is shown.
void PagesTest::hiddenControlsStayHidden() {
    const char* hidden[] = {"DBGrid6",       "Label74",   "DBEdit26",     "Shape16",      "RadioButton16",
                            "RadioButton17", "GroupBox3", "RadioButton8", "RadioButton9", "ComboBox10"};
    auto* details = get<QCheckBox>("CheckBox7");
    details->click(); // the details check box shows nothing
    QVERIFY(details->isChecked());
    // isHidden tests the widget's own hidden flag, which does not depend on whether its page is on
    // screen.
    for (const char* name : hidden)
        QVERIFY2(get<QWidget>(name)->isHidden(), name);
    // every page once on screen: still hidden, and what is not hidden shows
    for (int i = 0; i < pages::pageCount; ++i) {
        // Each page is made current in turn, and a hidden control must not be visible whether or
        // not its own page is the current one.
        windows_->Form1->PageControl1->setCurrentIndex(i);
        for (const char* name : hidden)
            QVERIFY2(!get<QWidget>(name)->isVisible(), name);
    }
    // Index 6 is TabSheet7, the reports page. ComboBox9 there is hidden relative to its page,
    // while GroupBox4 on the same page shows.
    windows_->Form1->PageControl1->setCurrentIndex(6);
    QVERIFY(get<QWidget>("ComboBox9")->isVisibleTo(get<QWidget>("TabSheet7")) == false);
    QVERIFY(get<QWidget>("GroupBox4")->isVisible());
}

// Each row gives a control, the keys typed into it, and the stateOf result expected afterwards.
void PagesTest::typing_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("seller field takes no typing") << "DBEdit35"
                                                  << "Jan"
                                                  << "";
    QTest::newRow("buyer field takes no typing") << "DBEdit16"
                                                 << "a@b"
                                                 << "";
    QTest::newRow("product price takes no typing") << "DBEdit29"
                                                   << "12"
                                                   << "";
    QTest::newRow("amount in words takes no typing") << "Edit7"
                                                     << "sto"
                                                     << "";
    QTest::newRow("zus total takes no typing") << "Edit15"
                                               << "9"
                                               << "0,00";
    // The cursor is first put at the end of the start text 0,00, so x is appended and gives 0,00x.
    QTest::newRow("amount takes any text") << "Edit6"
                                           << "x"
                                           << "0,00x";
    QTest::newRow("search text") << "Edit13"
                                 << "FV"
                                 << "FV";
    QTest::newRow("year box takes typed text") << "ComboBox11"
                                               << "1999"
                                               << "1999";
    QTest::newRow("zus document box") << "ComboBox13"
                                      << "ZUS DRA"
                                      << "ZUS DRA";
    // Non-editable lists ignore the letters and keep index -1.
    QTest::newRow("month list takes no typing") << "ComboBox6"
                                                << "x"
                                                << "-1";
    QTest::newRow("form kind takes no typing") << "ComboBox4"
                                               << "zz"
                                               << "-1";
}

// Finds the TabSheet page that holds the control and makes it current, so the control is on screen
// and can take the focus before the keys are sent.
void PagesTest::typing() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QWidget* w = get<QWidget>(qPrintable(control));
    QWidget* page = w->parentWidget();
    // Climbs the parents until it reaches a widget whose name starts with TabSheet; a control
    // outside any page leaves page null, and the check below fails.
    while (page && !page->objectName().startsWith(u"TabSheet"))
        page = page->parentWidget();
    QVERIFY(page);
    // Page pointers are compared, so the index that is chosen is the one whose page is that
    // ancestor.
    for (int i = 0; i < pages::pageCount; ++i)
        if (windows_->Form1->PageControl1->page(i) == page)
            windows_->Form1->PageControl1->setCurrentIndex(i);
    // Without this the cursor could sit at the start, and the typed text would go in front of the
    // existing text.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setCursorPosition(edit->text().size());
    w->setFocus();
    QTest::keyClicks(w, typed);
    QCOMPARE(stateOf(w), shown);
}

// Each row gives the control's items in their order.
void PagesTest::fieldCombosDropButKeepNoChoice_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("units") << "DBComboBox1" << QStringList{"szt.", "metr", "litr",  "opak.", "egz.",
                                                           "but.", "doba", "godz.", "kg",    "km"};
    QTest::newRow("rates") << "DBComboBox2" << QStringList{"zw.", "0", "3", "7", "22"};
}

void PagesTest::fieldCombosDropButKeepNoChoice() {
    QFETCH(QString, control);
    QFETCH(QStringList, items);
    // Index 4 is the products page, where both field combos sit.
    windows_->Form1->PageControl1->setCurrentIndex(4);
    auto* combo = get<QComboBox>(qPrintable(control));
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    QCOMPARE(shown, items);
    combo->showPopup();
    // QTRY_ polls, because the popup may need turns of the event loop to appear and to close.
    QTRY_VERIFY(combo->view()->isVisible());
    // Down and then Return in the open list would pick an item, yet the field combo stays at -1
    // with empty text.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
}

// Four lookups from different pages: each has no items, showPopup opens nothing, and no popup
// becomes active. Their field and list-field properties come from the table.
void PagesTest::lookupListsNeverOpen() {
    for (const char* name :
         {"DBLookupComboBox1", "DBLookupComboBox2", "DBLookupComboBox6", "DBLookupComboBox5"}) {
        auto* lookup = get<QComboBox>(name);
        QCOMPARE(lookup->count(), 0);
        lookup->showPopup();
        QVERIFY2(!lookup->view()->isVisible(), name);
        QVERIFY2(!QApplication::activePopupWidget(), name);
    }
    QCOMPARE(get<QWidget>("DBLookupComboBox1")->property("field").toString(), QStringLiteral("Nr"));
    QCOMPARE(get<QWidget>("DBLookupComboBox6")->property("listField").toString(), QStringLiteral("Nazwisko"));
}

// Editable boxes with no items still drop something on showPopup: an empty list widget exactly as
// wide as the box, with its top-left at the box's bottom-left in screen coordinates. hidePopup
// removes it, and the text stays empty.
void PagesTest::emptyListsStillDrop() {
    for (const char* name : {"ComboBox17", "ComboBox18", "ComboBox13"}) {
        // ComboBox13 is on page 7 and the other two are on the invoice page, index 0.
        windows_->Form1->PageControl1->setCurrentIndex(QByteArray(name) == "ComboBox13" ? 7 : 0);
        auto* combo = get<kit::ComboBox>(name);
        QCOMPARE(combo->count(), 0);
        combo->showPopup();
        QWidget* list = combo->emptyList();
        QVERIFY2(list && list->isVisible(), name);
        QCOMPARE(list->width(), combo->width());
        QCOMPARE(list->mapToGlobal(QPoint(0, 0)), combo->mapToGlobal(QPoint(0, combo->height())));
        combo->hidePopup();
        QVERIFY2(!combo->emptyList(), name);
        QCOMPARE(combo->currentText(), QString());
    }
}

// Each row gives a page index and the names the focus passes through, starting from the first name
// and pressing Tab once for each following name.
void PagesTest::tabOrderWalkedWithTheTabKey_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    // each date picker one stop
    QTest::newRow("invoice") << 0 << QStringList{"RadioButton1",    "Edit5",
                                                 "Edit2",           "Edit3",
                                                 "Edit4",           "ComboBox17",
                                                 "DateTimePicker1", "ComboBox18",
                                                 "DateTimePicker2", "DBLookupComboBox5",
                                                 "Edit1",           "ComboBox5",
                                                 "CheckBox8",       "Edit14",
                                                 "DBGrid5",         "ComboBox16"};
    QTest::newRow("issued documents") << 1 << QStringList{"ComboBox11", "ComboBox6", "ComboBox2", "ComboBox7",
                                                          "Edit13",     "CheckBox7", "DBGrid4"};
    QTest::newRow("sellers") << 2 << QStringList{"DBEdit35", "DBEdit1",  "DBEdit5",  "DBEdit8",  "DBEdit11",
                                                 "DBEdit2",  "DBEdit6",  "DBEdit9",  "DBEdit32", "DBEdit34",
                                                 "DBEdit37", "DBEdit33", "DBEdit10", "DBEdit3",  "DBEdit7",
                                                 "DBEdit4",  "DBEdit12", "DBGrid2"};
    QTest::newRow("buyers") << 3 << QStringList{"DBEdit36", "DBEdit13", "DBEdit17", "DBEdit20", "DBEdit23",
                                                "DBEdit14", "DBEdit18", "DBEdit21", "DBEdit24", "DBEdit15",
                                                "DBEdit19", "DBEdit22", "DBEdit16", "DBGrid3"};
    QTest::newRow("products") << 4
                              << QStringList{"DBEdit25", "DBComboBox1", "DBEdit29", "DBEdit27", "DBComboBox2",
                                             "DBEdit28", "DBEdit30",    "DBEdit31", "DBGrid1"};
    QTest::newRow("transfers") << 5 << QStringList{"CheckBox5", "ComboBox4",         "DBLookupComboBox1",
                                                   "Edit8",     "DBLookupComboBox2", "Edit7",
                                                   "Edit6",     "CCalendar1"};
    QTest::newRow("reports") << 6 << QStringList{"ComboBox3",     "ComboBox8", "RadioButton11",
                                                 "RadioButton12", "DBGrid7",   "RadioButton18"};
    QTest::newRow("zus") << 7 << QStringList{"DBLookupComboBox6",
                                             "ComboBox13",
                                             "ComboBox12",
                                             "ComboBox14",
                                             "ComboBox15",
                                             "Edit17",
                                             "CheckBox1",
                                             "CheckBox9",
                                             "CheckBox10",
                                             "Edit16",
                                             "Edit18",
                                             "Edit19",
                                             "Edit15",
                                             "RadioButton4"};
}

// The form is made active first, so focus changes and Tab presses take effect.
void PagesTest::tabOrderWalkedWithTheTabKey() {
    QFETCH(int, page);
    QFETCH(QStringList, order);
    TForm1* form = windows_->Form1.get();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->PageControl1->setCurrentIndex(page);
    QWidget* first = get<QWidget>(qPrintable(order.front()));
    // The first control gets the focus as if by Tab, and QTRY_ lets the focus settle, possibly on
    // a part inside it.
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus() || first->isAncestorOf(QApplication::focusWidget()));
    // The first entry is the name of the start control as testing::focusedName reports it.
    QStringList walked{testing::focusedName()};
    for (int i = 1; i < order.size(); ++i) {
        // Each Tab is sent to whatever has the focus at that moment, so the walk follows the real
        // focus chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << testing::focusedName();
    }
    QCOMPARE(walked, order);
}

// Checking a radio button clears only the others of its own group. 3D clears 2D but neither
// RadioButton12 nor RadioButton18; RadioButton13 clears RadioButton12 but not 3D; RadioButton15
// clears RadioButton4 but not RadioButton16.
void PagesTest::radioGroupsAreIndependent() {
    auto* threeD = get<QRadioButton>("RadioButton10");
    threeD->click();
    QVERIFY(threeD->isChecked());
    QVERIFY(!get<QRadioButton>("RadioButton11")->isChecked());
    QVERIFY(get<QRadioButton>("RadioButton12")->isChecked());
    QVERIFY(get<QRadioButton>("RadioButton18")->isChecked());
    get<QRadioButton>("RadioButton13")->click();
    QVERIFY(!get<QRadioButton>("RadioButton12")->isChecked());
    QVERIFY(threeD->isChecked());
    get<QRadioButton>("RadioButton15")->click();
    QVERIFY(!get<QRadioButton>("RadioButton4")->isChecked());
    QVERIFY(get<QRadioButton>("RadioButton16")->isChecked()); // the transfers page's pair is its own
}

// On the reports page the chart area and the list box share the scroll box's inner widget, and the
// chart comes later among its children.
void PagesTest::chartAreaCoversTheListBox() {
    windows_->Form1->PageControl1->setCurrentIndex(6);
    QWidget* chart = get<QWidget>("RpShape1");
    QWidget* list = get<QWidget>("ListBox1");
    QWidget* inner = chart->parentWidget();
    QCOMPARE(list->parentWidget(), inner);
    // A later place among the parent's children means a higher place in the stacking order.
    QVERIFY(inner->children().indexOf(chart) > inner->children().indexOf(list));
    QVERIFY(list->isVisible()); // there, but covered
    // inside the sunken border, cut off where the inner area ends
    QVERIFY(inner->width() < 569 && inner->height() < 281);
    QCOMPARE(chart->size(), QSize(569, 281));
    // A grab of the whole scroll box renders its children stacked as they are on screen.
    const QImage shot = get<QWidget>("ScrollBox1")->grab().toImage();
    // The list's centre, given in inner-widget coordinates, is mapped into the scroll box's
    // coordinates to match the grabbed image.
    const QPoint overList = inner->mapTo(get<QWidget>("ScrollBox1"), list->geometry().center());
    // White at that point means the list is not drawn over the chart there.
    QCOMPARE(QColor(shot.pixel(overList)), QColor(Qt::white));
}

// On the sellers page, index 2, eight record buttons are clicked: none of them opens a modal
// window, and the status text and current page stay unchanged. Tooltips and x positions are then
// checked.
void PagesTest::recordButtonsDoNothing() {
    TForm1* form = windows_->Form1.get();
    form->PageControl1->setCurrentIndex(2);
    const QString status = form->statusText();
    for (const char* name : {"SpeedButton31", "SpeedButton18", "SpeedButton22", "SpeedButton51",
                             "SpeedButton27", "SpeedButton17", "SpeedButton64", "SpeedButton65"}) {
        auto* button = get<kit::SpeedButton>(name);
        button->click();
        QVERIFY2(!QApplication::activeModalWidget(), name);
    }
    QCOMPARE(form->statusText(), status);
    QCOMPARE(form->PageControl1->currentIndex(), 2);
    QCOMPARE(get<QWidget>("SpeedButton18")->toolTip(), QStringLiteral("Dodaj nowy rekord"));
    QCOMPARE(get<QWidget>("SpeedButton17")->toolTip(), QStringLiteral("Usuń aktualny rekord"));
    // The x positions are in parent coordinates; SpeedButton32 stands one pixel to the right of
    // SpeedButton51.
    QCOMPARE(get<QWidget>("SpeedButton17")->x(), 320);
    QCOMPARE(get<QWidget>("SpeedButton51")->x(), 571);
    QCOMPARE(get<QWidget>("SpeedButton32")->x(), 572);
    QCOMPARE(get<QWidget>("SpeedButton64")->toolTip(),
             QStringLiteral("Zapisuje wykres jako plik graficzny w formacie wmf"));
}

// Each row gives the grid name, the expected column count, the fixed colour and the title text
// colour.
void PagesTest::gridsShowTitlesInTheirFixedColour_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QColor>("fixed");
    QTest::addColumn<QColor>("title");
    QTest::newRow("invoice items") << "DBGrid5" << 11 << QColor(0x5252a5) << QColor(Qt::white);
    QTest::newRow("documents") << "DBGrid4" << 7 << QColor(0x5252a5) << QColor(Qt::black);
    QTest::newRow("sellers") << "DBGrid2" << 17 << QColor(0x5252a5) << QColor(Qt::white);
    QTest::newRow("buyers") << "DBGrid3" << 13 << QColor(0x5252a5) << QColor(Qt::white);
    QTest::newRow("products") << "DBGrid1" << 7 << QColor(0x5252a5) << QColor(Qt::white);
    QTest::newRow("reports") << "DBGrid7" << 2 << QColor(0x5252a5) << QColor(Qt::white);
}

// Reads pixels from a grab of the empty grid.
void PagesTest::gridsShowTitlesInTheirFixedColour() {
    QFETCH(QString, grid);
    QFETCH(int, columns);
    QFETCH(QColor, fixed);
    QFETCH(QColor, title);
    auto* g = get<kit::RecordGrid>(qPrintable(grid));
    QCOMPARE(g->columnCount(), columns);
    QCOMPARE(g->rowCount(), 0);
    const QImage shot = g->grab().toImage();
    // The sample offsets start inside the grid's frame, so the frame itself is never sampled.
    const int frame = g->frameWidth();
    // the corner cell, the indicator column below it and the title row
    QCOMPARE(QColor(shot.pixel(frame + 3, frame + 3)), fixed);
    // With no rows there is only fixed colour at x frame+4, even halfway down the grid.
    QCOMPARE(QColor(shot.pixel(frame + 4, g->height() / 2)), fixed);
    // rgb() compares only red, green and blue, so the colour spec and alpha do not matter.
    QCOMPARE(QColor(shot.pixel(g->width() / 2, frame + 2)).rgb(), fixed.rgb());
    // the first title in the title colour, its cell closed by a dark line at its right and foot,
    // and the title row in the fixed colour beyond the last cell
    const QHeaderView* titles = g->horizontalHeader();
    // Section 0's position, mapped from header to grid coordinates, together with the section's
    // size and the header's height, gives the first title cell.
    const QRect cell(titles->mapTo(g, QPoint(titles->sectionViewportPosition(0), 0)),
                     QSize(titles->sectionSize(0), titles->height()));
    // A fixed dark grey, 0x40 in each channel.
    const QColor dark(0x40, 0x40, 0x40);
    QCOMPARE(QColor(shot.pixel(cell.right(), cell.center().y())), dark);
    QCOMPARE(QColor(shot.pixel(cell.center().x(), cell.bottom())), dark);
    // Some pixel in the cell, not counting its right and bottom lines, must be in the title
    // colour.
    bool titleSeen = false;
    for (int x = cell.left(); x < cell.right() && !titleSeen; ++x)
        for (int y = cell.top(); y < cell.bottom() && !titleSeen; ++y)
            titleSeen = QColor(shot.pixel(x, y)) == title;
    QVERIFY(titleSeen);
    // end is the grid x just past the last section.
    const int end = titles->mapTo(g, QPoint(titles->length(), 0)).x();
    // Checked only when the last section ends short of the frame and the scroll bar, which leaves
    // a strip of title row to sample.
    if (end + 2 < g->width() - frame - g->verticalScrollBar()->width())
        QCOMPARE(QColor(shot.pixel(end + 2, cell.center().y())), fixed);
}

namespace {

// The columns of the bounding box of the pixels of `image` inside `area` that differ from
// `background`: {first, last}, or {-1, -1} where there are none.
std::pair<int, int> inkColumns(const QImage& image, const QRect& area, QRgb background) {
    // Scans column by column and stops each column at its first differing pixel. first is set
    // once, and last moves to each column with ink, so ink in columns 12 to 40 gives {12, 40}.
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixel(x, y) != background) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// How wide the ink of `text` is, drawn in `font` in `colour` on `background`.
int inkWidth(const QString& text, const QFont& font, QColor colour, QRgb background) {
    // The image is 20 pixels wider and 10 taller than the text's metrics, so ink that overhangs
    // its advance is still caught.
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 20, QFontMetrics(font).height() + 10,
                 QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(colour);
    // The baseline at ascent + 5 and the start at x 10 leave a margin on every side.
    p.drawText(QPoint(10, QFontMetrics(font).ascent() + 5), text);
    p.end();
    const auto [first, last] = inkColumns(image, image.rect(), background);
    // The width counts both end columns, so {12, 40} gives 29; no ink gives 0.
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

// Each row gives the page to show, the grid name, and the font family the titles are expected in.
void PagesTest::gridTitlesInTheGridsFontFitTheirColumns_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("family"); // MS Sans Serif 8 pt, or the face the table gives the titles
    QTest::newRow("invoice items") << 0 << "DBGrid5"
                                   << "Tahoma";
    QTest::newRow("documents") << 1 << "DBGrid4"
                               << "MS Sans Serif";
    QTest::newRow("document items (hidden)") << 1 << "DBGrid6"
                                             << "MS Sans Serif";
    QTest::newRow("sellers") << 2 << "DBGrid2"
                             << "MS Sans Serif";
    QTest::newRow("buyers") << 3 << "DBGrid3"
                            << "MS Sans Serif";
    QTest::newRow("products") << 4 << "DBGrid1"
                              << "MS Sans Serif";
    QTest::newRow("reports") << 6 << "DBGrid7"
                             << "MS Sans Serif";
}

// For each title that lies fully inside the header, the ink width drawn in the grid must equal the
// ink width of the same text drawn alone in an 11-pixel font of the row's family, and the ink must
// stand clear of both edges of its cell.
void PagesTest::gridTitlesInTheGridsFontFitTheirColumns() {
    QFETCH(int, page);
    QFETCH(QString, grid);
    QFETCH(QString, family);
    windows_->Form1->PageControl1->setCurrentIndex(page);
    auto* g = get<kit::RecordGrid>(qPrintable(grid));
    const bool hidden = g->isHidden();
    g->show(); // the hidden one is drawn for the test alone
    QCoreApplication::processEvents();
    const QImage shot = g->grab().toImage();
    // The grid's hidden state is restored right after the grab.
    g->setHidden(hidden);
    const QHeaderView* header = g->horizontalHeader();
    const QFont font = platform::pixelFont(family, 11);
    // The background and ink colours of the title cells come from the header palette's Button and
    // ButtonText roles.
    const QRgb fixed = header->palette().color(QPalette::Button).rgb();
    const QColor ink = header->palette().color(QPalette::ButtonText);
    const QPoint origin = header->mapTo(g, QPoint(0, 0));
    // The header must be 5 pixels taller than the font's line height.
    QCOMPARE(header->height(), QFontMetrics(font).height() + 5);
    int checked = 0;
    for (int column = 0; column < g->columnCount(); ++column) {
        const QRect cell(origin.x() + header->sectionViewportPosition(column), origin.y(),
                         header->sectionSize(column), header->height());
        // Stops at the first column that reaches the header's right edge, because its title could
        // be cut off.
        if (cell.right() >= header->mapTo(g, QPoint(header->width(), 0)).x())
            break; // the columns beyond the grid's right edge
        const QString title = g->horizontalHeaderItem(column)->text();
        // inside the cell, left of its closing line and above it
        const auto [first, last] = inkColumns(shot, cell.adjusted(0, 0, -2, -2), fixed);
        QVERIFY2(first >= 0, qPrintable(title));
        QCOMPARE(last - first + 1, inkWidth(title, font, ink, fixed));
        // the whole title stands in its column, clear of the line that closes it
        QVERIFY2(first > cell.left() && last < cell.right() - 1, qPrintable(title));
        ++checked;
    }
    // At least two titles must have been checked, so a grid too narrow to show any still fails.
    QVERIFY(checked >= 2);
}

// Each row gives a page index and a group box name.
void PagesTest::groupBoxesHaveWholeEtchedFrames_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::newRow("document kind") << 0 << "GroupBox1";
    QTest::newRow("chart type") << 6 << "GroupBox4";
    QTest::newRow("chart kind, inside the chart type") << 6 << "GroupBox5";
    QTest::newRow("report kind") << 6 << "GroupBox6";
    QTest::newRow("print form") << 8 << "GroupBox2";
}

// Grabs the group box and checks its etched frame: a shadow line and then a highlight line on
// every side, with the top line broken only where the caption stands.
void PagesTest::groupBoxesHaveWholeEtchedFrames() {
    QFETCH(int, page);
    QFETCH(QString, box);
    windows_->Form1->PageControl1->setCurrentIndex(page);
    auto* groupBox = get<kit::GroupBox>(qPrintable(box));
    const QImage shot = groupBox->grab().toImage(); // with the radio buttons inside it
    const int w = shot.width(), h = shot.height(), top = groupBox->frameTop();
    const QRect caption = groupBox->captionRect();
    // frameTop lies within the caption's height, so the caption sits across the top line.
    QVERIFY(top > 0 && top < caption.bottom());
    const QRgb shadow = kit::edge::shadow, highlight = kit::edge::highlight;
    // Colours are compared by their #rrggbb names, so alpha plays no part.
    auto at = [&shot](int x, int y) { return QColor(shot.pixel(x, y)).name(); };
    const QString dark = QColor(shadow).name(), light = QColor(highlight).name();
    // A shadow line and a highlight line right of and below it, all round; the top edge stops
    // only for the caption, which stands on the box's colour.
    for (int y = top + 2; y <= h - 3; ++y) {
        // Starting two rows below top and ending two rows above the foot leaves out the corners,
        // where the lines meet.
        QVERIFY2(at(0, y) == dark && at(1, y) == light, qPrintable(QStringLiteral("left, y %1").arg(y)));
        QVERIFY2(at(w - 2, y) == dark && at(w - 1, y) == light,
                 qPrintable(QStringLiteral("right, y %1").arg(y)));
    }
    // Running x from 2 to w-3 likewise leaves out the corner pixels.
    for (int x = 2; x <= w - 3; ++x) {
        QVERIFY2(at(x, h - 2) == dark && at(x, h - 1) == light,
                 qPrintable(QStringLiteral("bottom, x %1").arg(x)));
        // The columns under the caption are skipped on the top edge only.
        if (x >= caption.left() && x <= caption.right())
            continue;
        QVERIFY2(at(x, top) == dark && at(x, top + 1) == light,
                 qPrintable(QStringLiteral("top, x %1").arg(x)));
    }
    // At the caption's left column, the top line gives way to the box's window colour.
    QCOMPARE(at(caption.left(), top), groupBox->palette().color(QPalette::Window).name());
}

// On the reports page the scroll box has a 2-pixel sunken edge: shadow outside and dark shadow
// inside at the top and left, light inside and highlight outside at the bottom and right.
void PagesTest::scrollBoxHasASunkenEdge() {
    windows_->Form1->PageControl1->setCurrentIndex(6);
    auto* box = get<QWidget>("ScrollBox1");
    const QImage shot = box->grab().toImage();
    const int w = shot.width(), h = shot.height();
    auto at = [&shot](int x, int y) { return QColor(shot.pixel(x, y)).rgb(); };
    // grey and dark at the top and left, white and light at the bottom and right
    for (int y = 2; y <= h - 3; ++y) {
        QCOMPARE(at(0, y), kit::edge::shadow);
        QCOMPARE(at(1, y), kit::edge::darkShadow);
        QCOMPARE(at(w - 2, y), kit::edge::light);
        QCOMPARE(at(w - 1, y), kit::edge::highlight);
    }
    // This x range leaves out the corners in the same way as the y range above.
    for (int x = 2; x <= w - 3; ++x) {
        QCOMPARE(at(x, 0), kit::edge::shadow);
        QCOMPARE(at(x, 1), kit::edge::darkShadow);
        QCOMPARE(at(x, h - 2), kit::edge::light);
        QCOMPARE(at(x, h - 1), kit::edge::highlight);
    }
    // the chart area inside starts right within the edge
    QCOMPARE(get<QWidget>("RpShape1")->mapTo(box, QPoint(0, 0)), QPoint(2, 2));
}

// A click on the chart over the covered list must neither focus the list nor take the focus from
// ComboBox3, and Tab then moves on to ComboBox8.
void PagesTest::clickOnTheChartAreaLeavesTheFocus() {
    TForm1* form = windows_->Form1.get();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->PageControl1->setCurrentIndex(6);
    auto* chart = get<QWidget>("RpShape1");
    auto* list = get<QWidget>("ListBox1");
    auto* combo = get<QWidget>("ComboBox3");
    // The focus is set as if by Tab and then polled until it arrives.
    combo->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(combo->hasFocus());
    // over the list box that the chart area covers, as the mouse clicks: on the window, which
    // finds the control at that point
    const QPoint point = chart->mapTo(form, list->geometry().center());
    // The click is sent to the window handle rather than to a widget, so Qt hit-tests the point
    // and delivers the click to the topmost widget there.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, point);
    QVERIFY(!list->hasFocus());
    QVERIFY(combo->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(get<QWidget>("ComboBox8")->hasFocus());
}

// On the options page, the face colour of the logo button while held down must equal that of the
// texture button while held down.
void PagesTest::logoButtonPressedAsTheTextureButton() {
    windows_->Form1->PageControl1->setCurrentIndex(8);
    // the face above the words, while each button is held down
    auto face = [](kit::SpeedButton* button) {
        // The button is pressed at x 4 at mid-height and grabbed while still down, so the shot
        // shows the pressed face.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        const QImage shot = button->grab().toImage();
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-5, -5)); // let go elsewhere: no click
        return QColor(shot.pixel(4, 4));
    };
    const QColor texture = face(get<kit::SpeedButton>("SpeedButton2"));
    const QColor logo = face(get<kit::SpeedButton>("SpeedButton9"));
    QCOMPARE(logo, texture);
    // The pressed face must have more blue than red.
    QVERIFY(texture.blue() > texture.red()); // dark blue, not gold
}

// On every page, each check box and radio button must have room beside its indicator for its whole
// caption in its own font.
void PagesTest::captionsFitTheirControls() {
    for (int i = 0; i < pages::pageCount; ++i) {
        QWidget* page = windows_->Form1->PageControl1->page(i);
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
            // Other buttons, such as speed buttons, are skipped.
            if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b))
                continue;
            // the room beside the box holds the whole caption
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            const bool check = qobject_cast<QCheckBox*>(b);
            // The style's contents rectangle for the button's current options is the space left
            // for its text.
            const QRect room = b->style()->subElementRect(
                check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, b);
            QVERIFY2(room.width() >= b->fontMetrics().horizontalAdvance(b->text()),
                     qPrintable(b->objectName() + QStringLiteral(" is cut off: ") + b->text()));
        }
    }
}

// Every tab lies within the tab bar's height, and the bar ends exactly where the pages begin.
void PagesTest::tabsFitTheirStrip() {
    auto* tabs = windows_->Form1->PageControl1->findChild<QTabBar*>();
    QVERIFY(tabs);
    for (int i = 0; i < tabs->count(); ++i)
        QVERIFY(tabs->tabRect(i).bottom() < tabs->height());
    // bottom() is the last pixel row of the bar, so bottom() + 1 is the first row below it.
    QCOMPARE(tabs->geometry().bottom() + 1, kit::PageControl::pageOrigin.y());
}

// Builds two fresh window sets. The first shows that asking for a control of an unbuilt page
// builds the pending pages; the second shows that painting does it without being asked, and that
// the built buttons are connected to their handlers.
void PagesTest::laterPagesAreBuiltAfterTheFirstPaint() {
    // The windows from init are destroyed first, so the new set starts unshown and unpainted.
    windows_.reset();
    windows_ = ledgora::createWindows();
    TForm1* form = windows_->Form1.get();
    // before the window is painted: the shown page only
    QVERIFY(form->pagesPending());
    // Pages 5 and 8 have no children yet, while the shown page 0 has.
    QVERIFY(form->PageControl1->page(5)->children().isEmpty());
    QVERIFY(form->PageControl1->page(8)->children().isEmpty());
    QVERIFY(!form->PageControl1->page(0)->children().isEmpty());
    // asking for a control of a later page builds it at once
    QVERIFY(form->control(QStringLiteral("Edit6")));
    QVERIFY(!form->pagesPending());
    // its background holds the same tiles as the first page's
    const QImage first = form->control<kit::PictureBox>(QStringLiteral("Image2"))->picture().image();
    // Each name in backgroundTargets names a picture box whose image must equal Image2's.
    for (const char* name : TForm1::backgroundTargets)
        QCOMPARE(form->control<kit::PictureBox>(QString::fromLatin1(name))->picture().image(), first);

    // and without asking: right after the first paint
    windows_.reset();
    windows_ = ledgora::createWindows();
    form = windows_->Form1.get();
    QVERIFY(form->pagesPending());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTRY_VERIFY(!form->pagesPending());
    // the issued documents page's buttons have their handlers
    testing::MessageRecorder messages;
    form->PageControl1->setCurrentIndex(1);
    form->control<QAbstractButton>(QStringLiteral("SpeedButton10"))->click();
    // Exactly one message box is recorded after the click, which shows that the button's handler
    // ran.
    QCOMPARE(messages.boxes.size(), size_t(1));
}

// SetToday fixes the calendar's idea of today before the windows are built, and it is cleared with
// a null date once the calendar exists.
void PagesTest::transferCalendarShowsToday() {
    // a month starting on a Sunday, weeks from Monday: the 1st stands in the last column
    pages::TCCalendar::SetToday(QDate(2021, 8, 18));
    windows_.reset();
    windows_ = ledgora::createWindows();
    auto* calendar = get<pages::TCCalendar>("CCalendar1");
    // Clearing it right after building shows that the calendar keeps the date it read when it was
    // built.
    pages::TCCalendar::SetToday(QDate());
    QCOMPARE(calendar->CalendarDate(), QDate(2021, 8, 18));
    QCOMPARE(calendar->StartOfWeek(), 1);
    QCOMPARE(calendar->Color(), QColor(Qt::white));
    QCOMPARE(calendar->geometry(), QRect(495, 145, 225, 153));
    // GetCellText takes the column first: in row 1 the last column reads 1 and the first column is
    // blank.
    QCOMPARE(calendar->GetCellText(6, 1), QStringLiteral("1"));
    QCOMPARE(calendar->GetCellText(0, 1), QString());
}

LEDGORA_TEST_MAIN(PagesTest)
#include "tst_pages.moc"
