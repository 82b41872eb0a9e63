// The reactions of the toolbar and the page buttons: event descriptions, Notepad and
// Calculator, previous and next page, preview and print of the chosen document, the search
// and about windows, closing the program.
#include "Support.h"
#include "app/Startup.h"
#include "app/Unit1.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit14.h"
#include "kit/PageControl.h"
#include "report/Preview.h"
#include "templates/Unit2.h"
#include "templates/Unit3.h"
#include "templates/Unit4.h"
#include "templates/Unit9.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <optional>

namespace {

using Operation = testing::DocumentRecorder::Operation;

// What must follow a click. Whatever is not named must not happen: no box, no page change,
// no program, no preview or print, no window shown, the main window still open, no sound.
struct Outcome {
    // Empty: no box may appear at all; otherwise exactly one, whose text is boxLines joined with
    // newlines and which carries no icon.
    QString boxTitle = {}; // an event description
    QStringList boxLines = {};
    int page = -1;         // the page shown afterwards (-1: the page of the click)
    QString program = {};  // a program asked for
    QString request = {};  // "preview" or "print"
    QString document = {}; // the template window whose report is handed over
    QString window = {};   // a small window shown
    bool closes = false;   // the main window closes
    bool sound = false;    // the button sound plays, once
};

// The three document kinds on the invoice page; chooseKind("") walks all three to uncheck them.
const QStringList kindButtons = {"RadioButton1", "RadioButton2", "RadioButton3"};

// Visible top-level boxes only, so a box that is already hidden but not yet deleted is not
// counted.
QList<QMessageBox*> openBoxes() {
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            boxes << box;
    return boxes;
}

// The same scan, for the report previews open on screen.
QList<report::TRpStandardPreview*> openPreviews() {
    QList<report::TRpStandardPreview*> previews;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<report::TRpStandardPreview*>(w); p && p->isVisible())
            previews << p;
    return previews;
}

// A screen reader reads a box by its title, and finds its text among the box's parts.
bool readsTitleAndText(QMessageBox* box) {
    // The box window's Name must equal its title; its text may sit on the window itself or on any
    // part below it.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(box);
    if (!window || window->text(QAccessible::Name) != box->windowTitle())
        return false;
    // A std::function so that the lambda can call itself; it searches depth first and stops at the
    // first Name equal to the box text.
    std::function<bool(QAccessibleInterface*)> hasText = [&](QAccessibleInterface* a) {
        if (a->text(QAccessible::Name) == box->text())
            return true;
        for (int i = 0; i < a->childCount(); ++i)
            if (QAccessibleInterface* child = a->child(i); child && hasText(child))
                return true;
        return false;
    };
    return hasText(window);
}

} // namespace

// Lets Outcome be a column type of buttons_data.
Q_DECLARE_METATYPE(Outcome)

class ActionsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buttons_data();
    void buttons();
    void notepadAndCalculatorWithoutSound_data();
    void notepadAndCalculatorWithoutSound();
    void pageButtonsStepAndWrap_data();
    void pageButtonsStepAndWrap();
    void previewAndPrintHandOverTheChosenDocument_data();
    void previewAndPrintHandOverTheChosenDocument();
    void theDocumentChosenAtTheClickIsTheOneHandedOver_data();
    void theDocumentChosenAtTheClickIsTheOneHandedOver();
    void realPreviewShowsOnlyTheDocumentChosenAtTheClick();
    void transferSheetGetsItsFormPictureFirst_data();
    void transferSheetGetsItsFormPictureFirst();
    void bothFindButtonsShowTheOneSearchWindow();
    void descriptionBoxesHaveNoOwnerAndSeveralStayOpen();
    void closeEndsTheProgramWithoutAsking();

private:
    TForm1* form() const { return windows_->Form1.get(); }
    // Returns null where the form has no such button; buttons() takes that as a button not on its
    // page and runs the handler directly.
    QAbstractButton* button(const QString& name) const { return form()->control<QAbstractButton>(name); }
    QRadioButton* kind(const QString& name) const { return form()->control<QRadioButton>(name); }
    QString documentOf(const report::TReport* report) const;
    void chooseKind(const QString& name);

    // Made in init and dropped in cleanup, so each row starts with fresh windows.
    std::unique_ptr<ledgora::Windows> windows_;
    // Installed for every test, so that no click starts a real program or opens a real preview.
    std::optional<testing::ProgramRecorder> programs_;
    // Each recorder registers itself as the hook on construction and unregisters on destruction;
    // cleanup drops the windows first, while both hooks are still installed.
    std::optional<testing::DocumentRecorder> documents_;
};

void ActionsTest::init() {
    // The recorders exist before the windows are made, so nothing done while creating or showing
    // the windows reaches a real program or preview.
    programs_.emplace();
    documents_.emplace();
    windows_ = ledgora::createWindows();
    form()->show();
    QVERIFY(QTest::qWaitForWindowExposed(form()));
}

void ActionsTest::cleanup() {
    windows_.reset();
    documents_.reset();
    programs_.reset();
}

QString ActionsTest::documentOf(const report::TReport* report) const {
    // Matches by address against the Report1 of each template window; any other report gives "?",
    // which fails every comparison.
    if (report == &windows_->FormVat->Report1)
        return QStringLiteral("FormVat");
    if (report == &windows_->Faktura_RR->Report1)
        return QStringLiteral("Faktura_RR");
    if (report == &windows_->FormRachunek->Report1)
        return QStringLiteral("FormRachunek");
    if (report == &windows_->Poczta->Report1)
        return QStringLiteral("Poczta");
    return QStringLiteral("?");
}

// The user picks a document kind on the invoice page ("" unchecks all three).
void ActionsTest::chooseKind(const QString& name) {
    // An exclusive group and auto-exclusive radios keep one button checked, so both are switched
    // off before all three are unchecked, and they stay off for the rest of that row.
    if (name.isEmpty()) {
        for (const QString& k : kindButtons) {
            if (QButtonGroup* group = kind(k)->group())
                group->setExclusive(false);
            kind(k)->setAutoExclusive(false);
            kind(k)->setChecked(false);
        }
        return;
    }
    // The click is made with the invoice page shown, and the page found before is restored
    // afterwards; from page 5 the test goes to 0, clicks, and returns to 5.
    const int page = form()->PageControl1->currentIndex();
    form()->PageControl1->setCurrentIndex(0);
    QTest::mouseClick(kind(name), Qt::LeftButton);
    QVERIFY(kind(name)->isChecked());
    form()->PageControl1->setCurrentIndex(page);
}

void ActionsTest::buttons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("from"); // the page shown at the click
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<bool>("reader"); // pressed by the screen reader's action, not the mouse
    // Each button twice: a click, and the default action a screen reader invokes.
    auto row = [](const char* title, const char* name, int from, const Outcome& outcome) {
        QTest::newRow(title) << name << from << outcome << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, reader's action").arg(title)))
            << name << from << outcome << true;
    };

    row("SpeedButton46 new document", "SpeedButton46", 0,
        Outcome{.boxTitle = "Opis zdarzenia - nowy dokument",
                .boxLines = {"Wystawiony zostaje nowy dokument", "Nr faktury jest automatycznie naliczany",
                             "W opcjach możemy ustawić dowolny NR,",
                             " od którego program zacznie wyliczać kolejny numer"}});
    row("SpeedButton12 save invoice", "SpeedButton12", 3,
        Outcome{.boxTitle = "Opis zdarzenia - zapisz fakturę",
                .boxLines = {"Zapisuje dokument, któy utworzyliśmy,", "Zobacz stronę wystawione dokumenty"}});
    row("SpeedButton13 archive", "SpeedButton13", 0,
        Outcome{.boxTitle = "Opis zdarzenia - archiwizacja danych",
                .boxLines = {"Opcja ta umożliwia zabezpieczenie danych,",
                             " przez dodanie wszystkich plików bazodanowych",
                             "do archiwum. W opcjach omżemy ustawić automatyczne",
                             " archiwizowanie, które nastepuje po zakończeniu działania programu"}});
    row("SpeedButton16 unpack archive", "SpeedButton16", 0,
        Outcome{.boxTitle = "Opis zdarzenia - rozpakuj z archiwum",
                .boxLines = {"W przypadku gdy utraciliśmy dane, naciśnięcie tego przycisku",
                             "spowoduje dodanie plików uprzednio zarchiwizowanych"}});
    row("SpeedButton67 help", "SpeedButton67", 0,
        Outcome{.boxTitle = "Opis zdarzenia - Pomoc do programu",
                .boxLines = {"Do programu dołączony elektroniczny podręcznik użytkownika,",
                             "oraz specyfikacja programu",
                             "Zobacz naszą stronę w trubie off-line, gdzie umiesciliśmy także podręcznik,",
                             "z którego dowiesz się więcej na temat programu"}});
    row("SpeedButton1 add to list, invoice page", "SpeedButton1", 0,
        Outcome{.boxTitle = "Opis zdarzenia - dodaj do listy",
                .boxLines = {"Zostaje dodany wybrany produkt do faktury"}});
    row("SpeedButton10 load document, issued documents page", "SpeedButton10", 1,
        Outcome{.boxTitle = "Opis zdarzenia - wczytaj dokument",
                .boxLines = {"Wczytuje dokument, który zostaje dopisany na pierwszej stronie.",
                             "Opcja umożliwia ponowny wydruk czy podgląd dokumentu"}});
    row("SpeedButton3 correction, issued documents page", "SpeedButton3", 1,
        Outcome{.boxTitle = "Opis zdarzenia - zrób korektę",
                .boxLines = {"W przypadku gdy musimy wystawić fakturę korygującą",
                             "Program dopisze tytuł korekty, przeliczy na minusie dane z faktury"}});
    row("SpeedButton9 logo, options page", "SpeedButton9", 8,
        Outcome{.boxTitle = "Opis zdarzenia - wczytaj logo",
                .boxLines = {"Dodaje logo do faktury, o ile tylko zanaczyliśmy opcję", "logo na wydruku",
                             "Wczytuje obraz bmp,wmf,ico, o podanych wymiarach",
                             " Szerokość 180 pikseli, Wysokość 70 pikseli",
                             " W przypadku gdy obraz jest innych rozmiarów",
                             "program automatycznie dostosuje Twoje logo"}});

    // Notepad and Calculator are asked for by command line and play the button sound; the
    // ProgramRecorder takes the request, so neither program runs.
    row("SpeedButton47 Notepad", "SpeedButton47", 0, Outcome{.program = "notepad.exe", .sound = true});
    row("SpeedButton48 Calculator", "SpeedButton48", 4, Outcome{.program = "calc.exe", .sound = true});

    // The page buttons wrap: previous on page 0 lands on 8, next on 8 lands on 0, and both play
    // the sound.
    row("SpeedButton6 previous on Faktury", "SpeedButton6", 0, Outcome{.page = 8, .sound = true});
    row("SpeedButton5 next on Opcje", "SpeedButton5", 8, Outcome{.page = 0, .sound = true});

    // With the kind left as it starts, the invoice page hands over FormVat, while on Przelewy
    // (page 5) the transfer sheet is handed over; neither plays the sound.
    row("SpeedButton4 preview, VAT at start", "SpeedButton4", 0,
        Outcome{.request = "preview", .document = "FormVat"});
    row("SpeedButton8 print, VAT at start", "SpeedButton8", 0,
        Outcome{.request = "print", .document = "FormVat"});
    row("SpeedButton4 preview on Przelewy", "SpeedButton4", 5,
        Outcome{.request = "preview", .document = "Poczta"});
    row("SpeedButton8 print on Przelewy", "SpeedButton8", 5,
        Outcome{.request = "print", .document = "Poczta"});

    // Both find buttons show the same window, Form13.
    row("SpeedButton36 about", "SpeedButton36", 2, Outcome{.window = "Form5"});
    row("SpeedButton63 find seller", "SpeedButton63", 0, Outcome{.window = "Form13"});
    row("SpeedButton66 find buyer", "SpeedButton66", 0, Outcome{.window = "Form13"});
    // Closing is checked here only as Form1 being hidden; closeEndsTheProgramWithoutAsking runs it
    // inside the program's own loop.
    row("SpeedButton7 close", "SpeedButton7", 6, Outcome{.closes = true});
}

void ActionsTest::buttons() {
    QFETCH(QString, name);
    QFETCH(int, from);
    QFETCH(Outcome, outcome);
    QFETCH(bool, reader);
    // The sound expectations below hold with CheckBox4 checked; notepadAndCalculatorWithoutSound
    // shows that unchecking it silences Notepad and Calculator.
    QVERIFY(form()->CheckBox4()->isChecked());
    form()->PageControl1->setCurrentIndex(from);
    // Kept to show that a click which stays on its page also leaves the status text as it was.
    const QString status = form()->statusText();
    // The recorders start after the page is set, so they see only what the click does.
    testing::SoundRecorder sound;
    testing::MessageRecorder boxes;

    if (QAbstractButton* b = button(name)) {
        QVERIFY2(b->isVisible(), qPrintable(name));
        if (reader) {
            // The reader's action is taken as the first one the button offers.
            QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(b)->actionInterface();
            QVERIFY(actions && !actions->actionNames().isEmpty());
            actions->doAction(actions->actionNames().first());
            // the click follows once control is back in the event loop
            QCoreApplication::processEvents();
        } else {
            QTest::mouseClick(b, Qt::LeftButton);
        }
    } else {
        // The issued documents page does not hold these two buttons yet; their handlers are
        // run as a click will run them.
        const QHash<QString, void (TForm1::*)()> withoutButton = {
            {"SpeedButton10", &TForm1::SpeedButton10Click}, {"SpeedButton3", &TForm1::SpeedButton3Click}};
        // Any other name without a button fails here instead of passing with nothing clicked.
        QVERIFY2(withoutButton.contains(name), qPrintable(name + " is missing"));
        (form()->*withoutButton[name])();
    }

    if (outcome.boxTitle.isEmpty()) {
        QCOMPARE(boxes.boxes.size(), size_t(0));
    } else {
        QCOMPARE(boxes.boxes.size(), size_t(1));
        QCOMPARE(boxes.boxes[0].title, outcome.boxTitle);
        QCOMPARE(boxes.boxes[0].text, outcome.boxLines.join(u'\n'));
        QCOMPARE(boxes.boxes[0].icon, platform::BoxIcon::None);
    }

    // An outcome page of -1 means the click must stay on its page; SpeedButton6 from page 0
    // expects page 8 and the status text statusTexts[8].
    const int page = outcome.page < 0 ? from : outcome.page;
    QCOMPARE(form()->PageControl1->currentIndex(), page);
    if (page == from)
        QCOMPARE(form()->statusText(), status);
    else
        QCOMPARE(form()->statusText(), TForm1::statusTexts[size_t(page)].toString());

    // At most one program, and only the one named.
    QCOMPARE(programs_->started, outcome.program.isEmpty() ? QStringList() : QStringList{outcome.program});

    if (outcome.request.isEmpty()) {
        QCOMPARE(documents_->requests.size(), size_t(0));
    } else {
        QCOMPARE(documents_->requests.size(), size_t(1));
        const Operation expected = outcome.request == u"preview" ? Operation::Preview : Operation::Print;
        QCOMPARE(documents_->requests[0].operation, expected);
        QCOMPARE(documentOf(documents_->requests[0].report), outcome.document);
    }

    // Each row names at most one window, so the other must stay hidden.
    QCOMPARE(windows_->Form13->isVisible(), outcome.window == u"Form13");
    QCOMPARE(windows_->Form5->isVisible(), outcome.window == u"Form5");
    QCOMPARE(form()->isVisible(), !outcome.closes);

    // Exactly once where sound is expected; a second play fails as well.
    QCOMPARE(sound.played.size(), outcome.sound ? 1 : 0);
}

void ActionsTest::notepadAndCalculatorWithoutSound_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("program");
    QTest::newRow("Notepad") << "SpeedButton47"
                             << "notepad.exe";
    QTest::newRow("Calculator") << "SpeedButton48"
                                << "calc.exe";
}

// Two clicks must start the program twice, and with CheckBox4 unchecked neither click plays a
// sound.
void ActionsTest::notepadAndCalculatorWithoutSound() {
    QFETCH(QString, name);
    QFETCH(QString, program);
    form()->CheckBox4()->setChecked(false);
    testing::SoundRecorder sound;
    QTest::mouseClick(button(name), Qt::LeftButton);
    QTest::mouseClick(button(name), Qt::LeftButton);
    QCOMPARE(programs_->started, QStringList({program, program}));
    QVERIFY(sound.played.isEmpty());
}

void ActionsTest::pageButtonsStepAndWrap_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("hidden"); // tabs hidden before the click
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("status");
    // Rows read: button, page at the click, tabs hidden first, page expected, status text
    // expected.
    QTest::newRow("next") << "SpeedButton5" << 0 << QList<int>{} << 1 << "Przegląd wystawionych dokumentów";
    QTest::newRow("previous") << "SpeedButton6" << 5 << QList<int>{} << 4 << "Towary, usługi , edycja...";
    QTest::newRow("previous on Faktury wraps to Opcje")
        << "SpeedButton6" << 0 << QList<int>{} << 8 << "Opcje";
    QTest::newRow("next on Opcje wraps to Faktury")
        << "SpeedButton5" << 8 << QList<int>{} << 0 << "Wystawianie faktur,rachunków drukowanie";
    // Hidden tabs are stepped over: next from 0 with 1 and 2 hidden lands on 3; previous from 0
    // with 8 hidden wraps to 7; next from 8 with 0 and 1 hidden lands on 2.
    QTest::newRow("next passes a hidden tab")
        << "SpeedButton5" << 0 << QList<int>{1, 2} << 3 << "Dane nabywców, edycja...";
    QTest::newRow("previous wraps past a hidden last tab")
        << "SpeedButton6" << 0 << QList<int>{8} << 7 << "ZUS, należności z tytułu składek";
    QTest::newRow("next wraps past hidden first tabs")
        << "SpeedButton5" << 8 << QList<int>{0, 1} << 2 << "Dane sprzedawców, edycja...";
    // With every other tab hidden the step finds nothing: the page stays 3 and no sound plays.
    QTest::newRow("no other tab visible: nothing")
        << "SpeedButton5" << 3 << QList<int>{0, 1, 2, 4, 5, 6, 7, 8} << 3 << "Dane nabywców, edycja...";
}

void ActionsTest::pageButtonsStepAndWrap() {
    QFETCH(QString, name);
    QFETCH(int, from);
    QFETCH(QList<int>, hidden);
    QFETCH(int, to);
    QFETCH(QString, status);
    form()->PageControl1->setCurrentIndex(from);
    for (int tab : hidden)
        form()->PageControl1->setTabVisible(tab, false);
    // Hiding the tabs must not move the current page, or the click would start from elsewhere; no
    // row hides the tab it starts on.
    QCOMPARE(form()->PageControl1->currentIndex(), from);
    testing::SoundRecorder sound;
    QTest::mouseClick(button(name), Qt::LeftButton);
    QCOMPARE(form()->PageControl1->currentIndex(), to);
    // Index and page widget must agree, so the page shown is the one counted.
    QCOMPARE(form()->PageControl1->currentPage(), form()->PageControl1->page(to));
    QCOMPARE(form()->statusText(), status);
    // the page change plays the sound; a step that finds no page changes nothing
    QCOMPARE(sound.played.size(), to == from ? 0 : 1);
}

void ActionsTest::previewAndPrintHandOverTheChosenDocument_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("kind"); // "": none checked
    QTest::addColumn<QString>("document");
    // Each row is added for both buttons; the lambda returns the row so the page, kind and
    // document can be appended, and prefixes its title with preview or print.
    for (const auto& button : {std::pair{"SpeedButton4", "preview"}, std::pair{"SpeedButton8", "print"}}) {
        const auto row = [&button](const char* title) -> QTestData& {
            return QTest::addRow("%s, %s", button.second, title) << QString(button.first);
        };
        row("Faktury, faktura VAT") << 0 << "RadioButton1"
                                    << "FormVat";
        row("Faktury, faktura RR") << 0 << "RadioButton2"
                                   << "Faktura_RR";
        row("Faktury, rachunek") << 0 << "RadioButton3"
                                 << "FormRachunek";
        row("Sprzedawcy, faktura RR") << 2 << "RadioButton2"
                                      << "Faktura_RR";
        row("Opcje, rachunek") << 8 << "RadioButton3"
                               << "FormRachunek";
        // On Przelewy the transfer sheet is handed over whatever kind is checked, even none;
        // elsewhere the checked kind decides, and with none checked nothing is handed over.
        row("Przelewy, faktura RR: the transfer sheet") << 5 << "RadioButton2"
                                                        << "Poczta";
        row("Przelewy, rachunek: the transfer sheet") << 5 << "RadioButton3"
                                                      << "Poczta";
        row("Przelewy, none checked: the transfer sheet") << 5 << ""
                                                          << "Poczta";
        row("Faktury, none checked: nothing") << 0 << ""
                                              << "";
        row("ZUS, none checked: nothing") << 7 << ""
                                          << "";
    }
}

void ActionsTest::previewAndPrintHandOverTheChosenDocument() {
    QFETCH(QString, name);
    QFETCH(int, page);
    QFETCH(QString, kind);
    QFETCH(QString, document);
    // The kind is chosen before the page is set, since chooseKind passes through page 0 and
    // returns to the page it found.
    chooseKind(kind);
    form()->PageControl1->setCurrentIndex(page);
    testing::SoundRecorder sound;
    testing::MessageRecorder boxes;
    QTest::mouseClick(button(name), Qt::LeftButton);
    if (document.isEmpty()) {
        QCOMPARE(documents_->requests.size(), size_t(0));
    } else {
        QCOMPARE(documents_->requests.size(), size_t(1));
        QCOMPARE(documentOf(documents_->requests[0].report), document);
        QCOMPARE(documents_->requests[0].operation,
                 name == u"SpeedButton4" ? Operation::Preview : Operation::Print);
    }
    // Preview and print show no box, play no sound and leave the page as it was.
    QVERIFY(boxes.boxes.empty());
    QVERIFY(sound.played.isEmpty());
    QCOMPARE(form()->PageControl1->currentIndex(), page);
}

void ActionsTest::theDocumentChosenAtTheClickIsTheOneHandedOver_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("atClick");
    QTest::addColumn<QString>("meanwhile"); // checked while the preview (or print) is running
    QTest::addColumn<QString>("document");
    // For each button and each pair, the document handed over must be that of the kind checked at
    // the click, not the one checked meanwhile.
    for (const char* name : {"SpeedButton4", "SpeedButton8"}) {
        QTest::addRow("%s VAT, then RR", name) << name << "RadioButton1"
                                               << "RadioButton2"
                                               << "FormVat";
        QTest::addRow("%s VAT, then bill", name) << name << "RadioButton1"
                                                 << "RadioButton3"
                                                 << "FormVat";
        QTest::addRow("%s RR, then bill", name) << name << "RadioButton2"
                                                << "RadioButton3"
                                                << "Faktura_RR";
        QTest::addRow("%s bill, then VAT", name) << name << "RadioButton3"
                                                 << "RadioButton1"
                                                 << "FormRachunek";
    }
}

void ActionsTest::theDocumentChosenAtTheClickIsTheOneHandedOver() {
    QFETCH(QString, name);
    QFETCH(QString, atClick);
    QFETCH(QString, meanwhile);
    QFETCH(QString, document);
    chooseKind(atClick);
    // The main window stays usable while the preview is open: the user picks another kind.
    documents_->during = [&] { QTest::mouseClick(kind(meanwhile), Qt::LeftButton); };
    QTest::mouseClick(button(name), Qt::LeftButton);
    // The new kind must really be checked once the request returns, so the row shows the choice
    // changed while the request ran.
    QVERIFY(kind(meanwhile)->isChecked());
    QCOMPARE(documents_->requests.size(), size_t(1));
    QCOMPARE(documentOf(documents_->requests[0].report), document);
}

void ActionsTest::realPreviewShowsOnlyTheDocumentChosenAtTheClick() {
    // The recorder now runs the real preview after recording it; the timer below works from inside
    // the preview's own event loop, since the click on SpeedButton4 returns only once the preview
    // has closed.
    documents_->passThrough = true;
    // From inside the preview's own event loop: once the page is shown, the user checks
    // "faktura RR" on the main window and closes the preview. Any further preview is closed
    // at once and counted.
    QList<const report::TReport*> previewed;
    // Each preview seen for the first time adds its report to previewed; QPointer entries turn
    // null once a preview is deleted.
    QList<QPointer<report::TRpStandardPreview>> seen;
    const QDeadlineTimer deadline(10000);
    QTimer user;
    connect(&user, &QTimer::timeout, this, [&] {
        for (report::TRpStandardPreview* p : openPreviews()) {
            if (!seen.contains(p)) {
                seen << p;
                previewed << &p->report();
            }
            // Acts once a preview shows a page, or at the deadline: RadioButton2 is clicked only
            // while a single preview has been seen, and the preview is closed each time.
            if (p->RpPreview->page() || deadline.hasExpired()) {
                if (previewed.size() == 1)
                    QTest::mouseClick(kind("RadioButton2"), Qt::LeftButton);
                p->close();
            }
        }
    });
    user.start(5);
    QTest::mouseClick(button("SpeedButton4"), Qt::LeftButton); // returns once the preview has closed
    user.stop();
    // The preview must have closed because its page showed, not because of the deadline.
    QVERIFY(!deadline.hasExpired());
    QVERIFY(kind("RadioButton2")->isChecked());
    QCOMPARE(previewed.size(), 1);
    // The report previewed is FormVat, the kind checked at the click, although RadioButton2 was
    // checked while it was open; Report1 must still be available afterwards.
    QCOMPARE(documentOf(previewed[0]), QStringLiteral("FormVat"));
    QCOMPARE(documents_->requests.size(), size_t(1));
    QVERIFY(openPreviews().isEmpty());
    QVERIFY(windows_->FormVat->Report1.Available());
}

void ActionsTest::transferSheetGetsItsFormPictureFirst_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("preview") << "SpeedButton4";
    QTest::newRow("print") << "SpeedButton8";
}

void ActionsTest::transferSheetGetsItsFormPictureFirst() {
    QFETCH(QString, name);
    TPoczta& poczta = *windows_->Poczta;
    // RpImage9 holds the form picture; it is converted to RGB32, as are the copies, so a
    // difference in pixel format alone cannot fail the comparison.
    const QImage picture = poczta.RpImage9->Picture.convertToFormat(QImage::Format_RGB32);
    QVERIFY(!picture.isNull());
    for (report::TRpImage* copy : {poczta.RpImage1, poczta.RpImage2, poczta.RpImage3, poczta.RpImage4})
        QVERIFY(copy->Picture.isNull());
    // Page 5 is Przelewy, where both buttons hand over the transfer sheet.
    form()->PageControl1->setCurrentIndex(5);

    // What the four copies hold at the moment the sheet is handed over.
    QList<QImage> copies;
    // Captured inside the request, so the copies are checked as they are at the handover, not
    // later.
    documents_->during = [&] {
        for (report::TRpImage* copy : {poczta.RpImage1, poczta.RpImage2, poczta.RpImage3, poczta.RpImage4})
            copies << copy->Picture.convertToFormat(QImage::Format_RGB32);
    };
    QTest::mouseClick(button(name), Qt::LeftButton);
    QCOMPARE(documents_->requests.size(), size_t(1));
    QCOMPARE(documentOf(documents_->requests[0].report), QStringLiteral("Poczta"));
    QCOMPARE(copies.size(), 4);
    for (const QImage& copy : copies) {
        QVERIFY(!copy.isNull());
        // A copy may differ in size from the picture, so only their common top-left rectangle is
        // compared; a 100x50 copy against a 120x40 picture compares 100x40 pixels.
        const QRect common = copy.rect() & picture.rect();
        QVERIFY(!common.isEmpty());
        QCOMPARE(copy.copy(common), picture.copy(common));
    }
}

void ActionsTest::bothFindButtonsShowTheOneSearchWindow() {
    TForm13* search = windows_->Form13.get();
    QVERIFY(!search->isVisible());
    QTest::mouseClick(button("SpeedButton63"), Qt::LeftButton);
    QVERIFY(search->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(search));

    // The user types into the window, then goes back to the main window.
    QLineEdit* field = search->Edit13; // the search text
    QVERIFY(field);
    QTest::keyClicks(field, QStringLiteral("Kowalski"));
    // The window is moved by 17 and 9 pixels so that the second button can be shown to keep that
    // place instead of resetting it.
    const QPoint place = search->pos() + QPoint(17, 9);
    search->move(place);
    form()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form()));

    // The buyer's button must bring back the same window with the text typed and its place as
    // left, and no second TForm13 may exist.
    QTest::mouseClick(button("SpeedButton66"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(search));
    QCOMPARE(field->text(), QStringLiteral("Kowalski"));
    QCOMPARE(search->pos(), place);
    int searchWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        searchWindows += qobject_cast<TForm13*>(w) != nullptr;
    QCOMPARE(searchWindows, 1);
    QCOMPARE(windows_->Form13.get(), search);

    // and the seller's button again, while the window is shown
    form()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form()));
    // The seller's button again, with the window already shown, must activate it and keep its
    // text.
    QTest::mouseClick(button("SpeedButton63"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(search));
    QCOMPARE(field->text(), QStringLiteral("Kowalski"));
}

void ActionsTest::descriptionBoxesHaveNoOwnerAndSeveralStayOpen() {
    // Real boxes: each description waits for its own box, and the main window goes on working.
    QList<QStringList> seen; // the titles open at each stage
    // Filled in from inside the boxes' waits and checked only after the first click returns.
    bool ownerless = true, nonModal = true, readable = true, timedOut = false;
    int pageMeanwhile = -1;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // After ten seconds every open box is closed, so a box that never closes ends its wait and the
    // test fails instead of hanging.
    connect(&watchdog, &QTimer::timeout, this, [&] {
        timedOut = true;
        for (QMessageBox* box : openBoxes())
            box->close();
    });
    watchdog.start(10000);

    const auto titles = [] {
        QStringList t;
        for (QMessageBox* box : openBoxes())
            t << box->windowTitle();
        t.sort();
        return t;
    };
    // Runs inside the wait of the first box (SpeedButton46): it records the open titles, queues
    // the next step and clicks SpeedButton12, whose box waits in turn; once that click returns
    // both boxes are closed, which gives the third entry of seen.
    QTimer::singleShot(0, this, [&] {
        // inside the first box's wait
        seen << titles();
        // Inside the second box's wait both boxes are checked for no owner, no modality and a
        // readable title and text; the main window's next button must still move the page from 0
        // to 1 before OK is clicked on each box.
        QTimer::singleShot(0, this, [&] {
            // inside the second box's wait
            seen << titles();
            for (QMessageBox* box : openBoxes()) {
                ownerless = ownerless && box->parentWidget() == nullptr;
                nonModal = nonModal && box->windowModality() == Qt::NonModal && !box->isModal();
                readable = readable && readsTitleAndText(box);
            }
            QTest::mouseClick(button("SpeedButton5"), Qt::LeftButton);
            pageMeanwhile = form()->PageControl1->currentIndex();
            // OK on the first box, then on the second
            for (const QString title : {"Opis zdarzenia - nowy dokument", "Opis zdarzenia - zapisz fakturę"})
                for (QMessageBox* box : openBoxes())
                    if (box->windowTitle() == title)
                        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(button("SpeedButton12"), Qt::LeftButton);
        seen << titles();
    });
    QTest::mouseClick(button("SpeedButton46"), Qt::LeftButton);
    watchdog.stop();

    QVERIFY(!timedOut);
    QVERIFY(readable);
    // Three stages: the first box alone, both together (titles sorted), none after both OKs.
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[0], QStringList{"Opis zdarzenia - nowy dokument"});
    QCOMPARE(seen[1], QStringList({"Opis zdarzenia - nowy dokument", "Opis zdarzenia - zapisz fakturę"}));
    QCOMPARE(seen[2], QStringList{}); // both closed by their OK buttons
    QVERIFY(ownerless);
    QVERIFY(nonModal);
    QCOMPARE(pageMeanwhile, 1);
    QVERIFY(openBoxes().isEmpty());
}

void ActionsTest::closeEndsTheProgramWithoutAsking() {
    // ledgora::run makes its own windows, so the test's set is dropped first.
    windows_.reset(); // the program makes its own windows
    testing::MessageRecorder boxes;
    testing::SoundRecorder sound;
    bool timedOut = false, clicked = false;
    // Queued before run starts, so it runs inside the program's event loop: it shows the search
    // and about windows, then one turn later clicks the close button of the program's main window.
    QTimer::singleShot(0, this, [&] {
        ledgora::Windows* w = ledgora::windows();
        w->Form13->show();
        w->Form5->show();
        QTimer::singleShot(0, this, [&, w] {
            QTest::mouseClick(w->Form1->control<QAbstractButton>(QStringLiteral("SpeedButton7")),
                              Qt::LeftButton);
            clicked = true;
        });
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // After ten seconds the main window is closed, so run returns and the test fails instead of
    // hanging.
    connect(&watchdog, &QTimer::timeout, this, [&] {
        timedOut = true;
        ledgora::windows()->Form1->close();
    });
    watchdog.start(10000);
    // run must return 0 once the close button is clicked with Form13 and Form5 still shown, with
    // no box asking and no sound, and its windows gone: windows() must be null afterwards.
    QCOMPARE(ledgora::run(), 0);
    watchdog.stop();
    QVERIFY(clicked);
    QVERIFY(!timedOut);
    QCOMPARE(ledgora::windows(), nullptr);
    QVERIFY(boxes.boxes.empty());
    QVERIFY(sound.played.isEmpty());
}

// main as in the accessibility test: the application object first, then QTest::qExec over
// ActionsTest.
LEDGORA_TEST_MAIN(ActionsTest)
#include "tst_actions.moc"
