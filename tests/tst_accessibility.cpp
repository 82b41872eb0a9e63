// The main window through the accessibility interface a screen reader uses: every control
// is named by what a sighted user reads beside or on it.
#include "Support.h"
#include "app/Startup.h"
#include "app/Unit1.h"
#include "kit/Announce.h"
#include "kit/CoolBar.h"
#include "kit/PageControl.h"
#include "kit/PictureBox.h"
#include "kit/Shape.h"
#include "kit/SpeedButton.h"
#include "pages/Pages.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>

namespace {

// Returns the interface a screen reader would query for the widget, or null where Qt gives none;
// nameOf turns that null into an empty name.
QAccessibleInterface* reader(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

// An empty result stands both for a widget without an interface and for one with an empty name;
// everyControlIsNamed trims it first, so a name made only of blanks fails as well.
QString nameOf(QWidget* w) {
    QAccessibleInterface* a = reader(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// Pictures, shapes and labels are read by what they show or not at all; the controls a user
// works with must each have a name.
bool isControl(QWidget* w) {
    // A label is read through the control it names and a picture box by what it shows, so neither
    // is held to a name of its own.
    if (qobject_cast<QLabel*>(w) || qobject_cast<kit::PictureBox*>(w))
        return false;
    // Shapes are skipped, except RpShape1, which the test holds to a name like any control.
    if (qobject_cast<kit::Shape*>(w) && w->objectName() != u"RpShape1")
        return false;
    // Also left out are unnamed widgets, Qt's own inner parts (object names starting with qt_) and
    // widgets whose name ends in Inner; a widget named Edit1 is checked, one named Edit1Inner is
    // not.
    return !w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_") &&
           !w->objectName().endsWith(u"Inner");
}

// The announcements the window makes while the test listens.
std::vector<std::pair<QAccessible::Event, QString>> heard;

// A plain function, so it can be handed to kit::setAnnouncementSink; it records each event's type
// with the Name of the object it concerns (empty where there is none), and the tests clear heard
// before they listen and then search it for pairs.
void listen(QAccessibleEvent* event) {
    QAccessibleInterface* a = event->accessibleInterface();
    heard.emplace_back(event->type(), a ? a->text(QAccessible::Name) : QString());
}

} // namespace

// Each test function, and each data row, starts from windows made afresh in init and dropped in
// cleanup, so a page chosen or a focus moved in one row never carries into the next.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { windows_.reset(); }
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void fieldsAreNamedByTheirLabels_data();
    void fieldsAreNamedByTheirLabels();
    void linksAndPictureButtons_data();
    void linksAndPictureButtons();
    void comboNameDoesNotFollowItsValue();
    void hiddenControlsAreHiddenFromTheReader();
    void statusBandIsReadAndAnnounced();
    void currentTabIsSelectedAndItsChangeAnnounced();
    void tabsActionShowsItsPage();
    void speedButtonsAreButtonsTheKeyboardReaches();

private:
    // get() looks a control up by object name on the main window and stops the whole test program
    // with qFatal when none is found, since every name in the tables below must exist.
    std::unique_ptr<ledgora::Windows> windows_;
    QWidget* get(const QString& name) {
        QWidget* w = windows_->Form1->control(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
};

// The window is shown and exposed before buildPendingPages; the visibility checks in the tests
// below depend on the window really being on screen.
void AccessibilityTest::init() {
    windows_ = ledgora::createWindows();
    windows_->Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows_->Form1.get()));
    windows_->Form1->buildPendingPages();
}

void AccessibilityTest::everyControlIsNamed_data() {
    QTest::addColumn<int>("page"); // -1: the frame around the pages
    QTest::newRow("frame") << -1;
    // The captions serve only as row titles; the array has nine entries, so pages::pageCount must
    // stay at nine or below for captions[i] to stay in bounds.
    const char* captions[] = {
        "Faktury", "Wystawione dokumenty", "Sprzedawcy", "Nabywcy", "Produkty", "Przelewy", "Raporty", "ZUS",
        "Opcje"};
    for (int i = 0; i < pages::pageCount; ++i)
        QTest::newRow(captions[i]) << i;
}

// A control counts only while visible, so for a page row the test first makes that page current,
// and its widgets are collected only after that.
void AccessibilityTest::everyControlIsNamed() {
    QFETCH(int, page);
    TForm1* form = windows_->Form1.get();
    QList<QWidget*> controls;
    if (page < 0) {
        // The frame row covers the notebook itself, the two bars and every widget inside CoolBar1;
        // CoolBar3's children are not gathered.
        controls << form->PageControl1 << form->CoolBar1 << form->CoolBar3;
        controls << form->CoolBar1->findChildren<QWidget*>();
    } else {
        form->PageControl1->setCurrentIndex(page);
        controls = form->PageControl1->page(page)->findChildren<QWidget*>();
    }
    int checked = 0;
    for (QWidget* w : controls) {
        if (!isControl(w) || !w->isVisible())
            continue;
        ++checked;
        QVERIFY2(!nameOf(w).trimmed().isEmpty(), qPrintable(w->objectName() + " has no name"));
    }
    // Without this a row could pass with nothing checked, for instance when every widget of a page
    // were hidden or filtered out by isControl.
    QVERIFY(checked > 0);
}

void AccessibilityTest::fieldsAreNamedByTheirLabels_data() {
    // Each row pairs an object name with the exact accessible name expected, punctuation and case
    // included; "Pokaż z roku:" keeps its colon.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // the invoice page: each field by the caption of its label
    QTest::newRow("seller") << "ComboBox17"
                            << "Sprzedawca";
    QTest::newRow("buyer") << "ComboBox18"
                           << "Nabywca";
    QTest::newRow("product") << "DBLookupComboBox5"
                             << "Produkt";
    QTest::newRow("number") << "Edit1"
                            << "Nr. dokumentu";
    QTest::newRow("date of issue") << "DateTimePicker1"
                                   << "data wystawienia";
    QTest::newRow("date of sale") << "DateTimePicker2"
                                  << "data sprzedaży";
    QTest::newRow("term") << "ComboBox16"
                          << "termin płatności";
    QTest::newRow("form") << "ComboBox5"
                          << "forma płatności";
    QTest::newRow("discount, under its check box") << "Edit14"
                                                   << "udzielono rabatu";
    QTest::newRow("net") << "Edit2"
                         << "wart. netto";
    QTest::newRow("vat") << "Edit3"
                         << "kwota VAT";
    QTest::newRow("gross") << "Edit4"
                           << "wart. brutto";
    QTest::newRow("in words") << "Edit5"
                              << "słownie";
    QTest::newRow("items grid, by its titles")
        << "DBGrid5"
        << "Lp, Nazwa, Ilość, Jm, PKWiU, Klasa, Cena netto, Wart. netto, "
           "VAT, Kwota VAT, Wart. brutto";
    // a field of each other page
    QTest::newRow("year filter") << "ComboBox11"
                                 << "Pokaż z roku:";
    QTest::newRow("seller id") << "DBEdit35"
                               << "Identyfikator";
    QTest::newRow("buyer e-mail") << "DBEdit16"
                                  << "E-mail";
    QTest::newRow("unit") << "DBComboBox1"
                          << "Jednostka miary";
    QTest::newRow("payer lookup, by its link") << "DBLookupComboBox1"
                                               << "Wpłacający";
    QTest::newRow("calendar") << "CCalendar1"
                              << "Data dokonania płatności";
    QTest::newRow("chart of") << "ComboBox3"
                              << "Wykres dla:";
    QTest::newRow("declaration, by the label named C") << "Edit17"
                                                       << "nr deklaracji";
    QTest::newRow("social amount") << "Edit16"
                                   << "ubezp. społeczne";
    QTest::newRow("texture text") << "Edit11"
                                  << "Dodatkowy tekst na wydruku:";
}

void AccessibilityTest::fieldsAreNamedByTheirLabels() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    // Compared exactly, with no trimming, so a label caption's trailing colon is part of what is
    // expected.
    QCOMPARE(nameOf(get(control)), name);
}

void AccessibilityTest::linksAndPictureButtons_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // An empty description column means the control must report an empty Description; Label18's
    // expected hint keeps its trailing blank because the comparison is exact.
    QTest::newRow("link: its words, the hint described") << "Label2"
                                                         << "Sprzedawca"
                                                         << "Kliknij aby modyfikować bazę sprzedawców";
    QTest::newRow("link with a trailing blank in its hint") << "Label18"
                                                            << "Obiorca"
                                                            << "Kliknij aby modyfikować bazę odbiorców ";
    QTest::newRow("words in the glyph: dodaj do listy") << "SpeedButton1"
                                                        << "dodaj do listy"
                                                        << "";
    QTest::newRow("words in the glyph: wczytaj teksturę") << "SpeedButton2"
                                                          << "wczytaj teksturę"
                                                          << "";
    QTest::newRow("words in the glyph: wczytaj logo") << "SpeedButton9"
                                                      << "wczytaj logo"
                                                      << "";
    QTest::newRow("glyph only: its hint") << "SpeedButton63"
                                          << "znajdź sprzedawcę"
                                          << "znajdź sprzedawcę";
    QTest::newRow("record button: its hint") << "SpeedButton18"
                                             << "Dodaj nowy rekord"
                                             << "Dodaj nowy rekord";
    QTest::newRow("caption and hint") << "SpeedButton64"
                                      << "zapisz rysunek"
                                      << "Zapisuje wykres jako plik graficzny w formacie wmf";
    QTest::newRow("caption") << "SpeedButton10"
                             << "wczytaj dokument"
                             << "";
}

void AccessibilityTest::linksAndPictureButtons() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QAccessibleInterface* a = reader(get(control));
    // Checked before use, since the two comparisons below dereference the interface.
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), name);
    QCOMPARE(a->text(QAccessible::Description), description);
}

void AccessibilityTest::comboNameDoesNotFollowItsValue() {
    auto* payment = qobject_cast<QComboBox*>(get(QStringLiteral("ComboBox5")));
    // At index 0 ComboBox5 reads przelew as its Value while its Name stays the label's; ComboBox6
    // is then moved to index 3 to show the same for a second box.
    payment->setCurrentIndex(0);
    QCOMPARE(nameOf(payment), QStringLiteral("forma płatności"));
    QCOMPARE(reader(payment)->text(QAccessible::Value), QStringLiteral("przelew"));
    auto* months = qobject_cast<QComboBox*>(get(QStringLiteral("ComboBox6")));
    months->setCurrentIndex(3);
    QCOMPARE(nameOf(months), QStringLiteral("Pokaż z miesiąca:"));
}

void AccessibilityTest::hiddenControlsAreHiddenFromTheReader() {
    // On each of these five pages every listed control must report the invisible state to the
    // reader, whichever page is current.
    for (int page : {0, 1, 4, 5, 6}) {
        windows_->Form1->PageControl1->setCurrentIndex(page);
        for (const char* name : {"Label78", "DBGrid6", "Label74", "DBEdit26", "RadioButton16", "GroupBox3"}) {
            QWidget* w = get(QString::fromLatin1(name));
            QVERIFY2(reader(w)->state().invisible, name);
        }
    }
    // GroupBox4 on page 6 is the counter-case: it must not be invisible there, so the check above
    // cannot pass merely because every control reports invisible.
    windows_->Form1->PageControl1->setCurrentIndex(6);
    QVERIFY(!reader(get(QStringLiteral("GroupBox4")))->state().invisible);
}

void AccessibilityTest::statusBandIsReadAndAnnounced() {
    TForm1* form = windows_->Form1.get();
    QAccessibleInterface* band = reader(form->CoolBar3);
    QCOMPARE(band->role(), QAccessible::StatusBar);
    // The band's Name is the current status text itself, read through statusText().
    QCOMPARE(band->text(QAccessible::Name), form->statusText());
    QCOMPARE(reader(form->CoolBar1)->role(), QAccessible::ToolBar);

    heard.clear();
    // The sink is set only around the page change, so heard holds just what that change announced,
    // and it is unset again before anything else can reach listen.
    kit::setAnnouncementSink(listen);
    form->PageControl1->setCurrentIndex(7);
    kit::setAnnouncementSink(nullptr);

    // Page 7 is ZUS; its status text must appear both as the band's Name and in a NameChanged
    // announcement.
    QCOMPARE(band->text(QAccessible::Name), QStringLiteral("ZUS, należności z tytułu składek"));
    const auto announced =
        std::find(heard.begin(), heard.end(), std::pair{QAccessible::NameChanged, form->statusText()});
    QVERIFY2(announced != heard.end(), "the new status text is not announced");
}

void AccessibilityTest::currentTabIsSelectedAndItsChangeAnnounced() {
    TForm1* form = windows_->Form1.get();
    QAccessibleInterface* tabs = reader(form->PageControl1->tabBar());
    QVERIFY(tabs);
    QCOMPARE(tabs->role(), QAccessible::PageTabList);
    QCOMPARE(tabs->childCount(), pages::pageCount);
    // Lists the names of the selected tabs; if any child is not a selectable PageTab it returns a
    // one-item message instead, so the QCOMPARE below fails and shows which tab.
    auto selected = [&] {
        QStringList names;
        for (int i = 0; i < tabs->childCount(); ++i) {
            QAccessibleInterface* tab = tabs->child(i);
            if (tab->role() != QAccessible::PageTab || !tab->state().selectable)
                return QStringList{"tab " + QString::number(i) + " is no selectable page tab"};
            if (tab->state().selected)
                names << tab->text(QAccessible::Name);
        }
        return names;
    };
    QCOMPARE(selected(), QStringList{"Faktury"});

    heard.clear();
    kit::setAnnouncementSink(listen);
    // Ctrl+Tab on the window moves from page 0 to page 1, which must deselect Faktury and select
    // Wystawione dokumenty.
    QTest::keyClick(form, Qt::Key_Tab, Qt::ControlModifier);
    kit::setAnnouncementSink(nullptr);
    QCOMPARE(selected(), QStringList{"Wystawione dokumenty"});
    // the tab that lost the page and the one that took it are told of
    const std::pair<QAccessible::Event, QString> off{QAccessible::SelectionRemove, "Faktury"};
    const std::pair<QAccessible::Event, QString> on{QAccessible::SelectionAdd, "Wystawione dokumenty"};
    QVERIFY(std::find(heard.begin(), heard.end(), off) != heard.end());
    QVERIFY(std::find(heard.begin(), heard.end(), on) != heard.end());
    // the notebook itself is still read by the page it shows
    QCOMPARE(nameOf(form->PageControl1), QStringLiteral("Wystawione dokumenty"));
    // with the focus on the tabs, the tab shown is the one focused
    form->PageControl1->tabBar()->setFocus();
    // Focus arrives through the event loop, so this waits for it instead of checking at once.
    QTRY_VERIFY(form->PageControl1->tabBar()->hasFocus());
    QVERIFY(tabs->child(1)->state().focused);
    QVERIFY(!tabs->child(0)->state().focused);
    // The focused child is the tab of the current page, index 1 after the Ctrl+Tab above.
    QCOMPARE(tabs->focusChild(), tabs->child(1));
}

void AccessibilityTest::tabsActionShowsItsPage() {
    TForm1* form = windows_->Form1.get();
    testing::SoundRecorder sound;
    // Tab 7 is ZUS; the recorder is made before the action so that the sound it plays is caught.
    QAccessibleInterface* zus = reader(form->PageControl1->tabBar())->child(7);
    QVERIFY(zus->actionInterface());
    zus->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // as a click on the tab: the page, its status text and the sound
    QCOMPARE(form->PageControl1->currentIndex(), 7);
    QCOMPARE(form->statusText(), QStringLiteral("ZUS, należności z tytułu składek"));
    QCOMPARE(sound.played.size(), 1);
}

void AccessibilityTest::speedButtonsAreButtonsTheKeyboardReaches() {
    TForm1* form = windows_->Form1.get();
    int checked = 0;
    for (int page = 0; page < pages::pageCount; ++page)
        for (kit::SpeedButton* b : form->PageControl1->page(page)->findChildren<kit::SpeedButton*>()) {
            QAccessibleInterface* a = reader(b);
            QCOMPARE(a->role(), QAccessible::Button);
            QVERIFY2(a->state().focusable, qPrintable(b->objectName()));
            QVERIFY2(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                     qPrintable(b->objectName()));
            ++checked;
        }
    for (kit::SpeedButton* b : form->CoolBar1->findChildren<kit::SpeedButton*>()) {
        QVERIFY(reader(b)->state().focusable);
        ++checked;
    }
    // At least fourteen buttons must be found, so the loops cannot pass by finding none.
    QVERIFY(checked > 13);
}

// main makes ledgora::Application from argv[0] and then runs every slot of AccessibilityTest
// through QTest::qExec.
LEDGORA_TEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
