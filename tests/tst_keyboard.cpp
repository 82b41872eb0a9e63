// The main window by keyboard alone: F6 and Shift+F6 go round the Tab chain, the toolbar and
// the page's own buttons; the arrows, Home and End move along a row of buttons, Return and
// Space press one as a click does, Esc goes back to where the focus was. Key events only.
#include "Support.h"
#include "app/Startup.h"
#include "app/Unit1.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit14.h"
#include "kit/PageControl.h"
#include "kit/SpeedButton.h"
#include "templates/Unit2.h"
#include "templates/Unit4.h"
#include "templates/Unit9.h"

#include <QApplication>
#include <QTabBar>
#include <QToolTip>
#include <optional>

namespace {

using testing::focusedName;

// Presses keys on whatever holds the focus, as the keyboard does; "F6", "Shift+F6", "Right"…
void press(const QStringList& keys) {
    // The focused widget is looked up again for each key, because a key such as F6 or Right moves
    // the focus the next key must go to.
    for (const QString& name : keys) {
        QWidget* target = QApplication::focusWidget();
        // A failure here returns from press only, not from the calling test, but QTest still
        // records the test as failed.
        QVERIFY2(target, qPrintable("nothing has the focus for " + name));
        testing::clickKey(name, target);
    }
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void f6ReachesTheToolbarAndPreviewsTheChosenDocument_data();
    void f6ReachesTheToolbarAndPreviewsTheChosenDocument();
    void f6TwiceReachesThePagesButtons();
    void f6GoesRoundAndBackToWhereTheFocusWas_data();
    void f6GoesRoundAndBackToWhereTheFocusWas();
    void arrowsHomeAndEndMoveAlongARow_data();
    void arrowsHomeAndEndMoveAlongARow();
    void buttonsThatCannotBeSeenAreSkipped();
    void pagesButtonsInReadingOrder_data();
    void pagesButtonsInReadingOrder();
    void returnAndSpacePressAsAClickDoes_data();
    void returnAndSpacePressAsAClickDoes();
    void reachedButtonShowsItsHint();
    void focusedButtonShowsAFrame_data();
    void focusedButtonShowsAFrame();
    void pageChangeTakesTheFocusOffTheHiddenPage();
    void aboutWindowClosesByKeyboard_data();
    void aboutWindowClosesByKeyboard();

private:
    // Valid only between init and cleanup, since the windows are created in init and destroyed in
    // cleanup.
    TForm1* form() const { return windows_->Form1.get(); }
    QWidget* get(const char* name) const { return form()->control(QString::fromLatin1(name)); }

    // The recorders are optional so that each test gets fresh ones from init. cleanup destroys the
    // windows before the recorders, the reverse of the order init makes them in.
    std::unique_ptr<ledgora::Windows> windows_;
    std::optional<testing::DocumentRecorder> documents_;
    std::optional<testing::ProgramRecorder> programs_;
    std::optional<testing::MessageRecorder> boxes_;
};

// The recorders exist before any window is created. The main window is made active and waited for,
// because press sends keys to whatever holds the focus.
void KeyboardTest::init() {
    documents_.emplace();
    programs_.emplace();
    boxes_.emplace();
    windows_ = ledgora::createWindows();
    form()->show();
    QApplication::setActiveWindow(form());
    QVERIFY(QTest::qWaitForWindowActive(form()));
}

void KeyboardTest::cleanup() {
    windows_.reset();
    boxes_.reset();
    programs_.reset();
    documents_.reset();
}

void KeyboardTest::f6ReachesTheToolbarAndPreviewsTheChosenDocument_data() {
    QTest::addColumn<QStringList>("choose"); // keys that choose, before F6
    QTest::addColumn<QString>("document");
    QTest::newRow("from start: the VAT invoice") << QStringList{} << "FormVat";
    // the document kind chosen by keyboard too: Tab into the group, an arrow to the next kind
    QTest::newRow("the RR invoice") << QStringList{"Tab", "Down"} << "Faktura_RR";
    QTest::newRow("on Przelewy: the transfer sheet")
        << QStringList{"Ctrl+Tab", "Ctrl+Tab", "Ctrl+Tab", "Ctrl+Tab", "Ctrl+Tab"} << "Poczta";
}

// F6 lands on "Nowa faktura", and four Rights reach the preview button. Return must ask for one
// preview of the chosen document's report, compared by address.
void KeyboardTest::f6ReachesTheToolbarAndPreviewsTheChosenDocument() {
    QFETCH(QStringList, choose);
    QFETCH(QString, document);
    press(choose);
    press({"F6"});
    QCOMPARE(focusedName(), QStringLiteral("SpeedButton46")); // "Nowa faktura"
    press({"Right", "Right", "Right", "Right"});
    QCOMPARE(focusedName(), QStringLiteral("SpeedButton4")); // "Podgląd wydruku"
    press({"Return"});
    QCOMPARE(documents_->requests.size(), size_t(1));
    QCOMPARE(documents_->requests[0].operation, testing::DocumentRecorder::Operation::Preview);
    // Any name other than FormVat or Faktura_RR is taken to mean the transfer sheet, Poczta.
    const report::TReport* expected = document == u"FormVat"      ? &windows_->FormVat->Report1
                                      : document == u"Faktura_RR" ? &windows_->Faktura_RR->Report1
                                                                  : &windows_->Poczta->Report1;
    QCOMPARE(documents_->requests[0].report, expected);
}

// The second F6 goes from the toolbar to the page's first button in reading order. Pressing it
// opens Form13, which must be hidden before.
void KeyboardTest::f6TwiceReachesThePagesButtons() {
    press({"F6", "F6"});
    QCOMPARE(focusedName(), QStringLiteral("SpeedButton63")); // "znajdź sprzedawcę", first to read
    QVERIFY(!windows_->Form13->isVisible());
    press({"Return"});
    QVERIFY(windows_->Form13->isVisible());
}

// `visited` lists where the focus stands after each key. An empty start means the focus begins on
// the tabs, PageControl1, rather than in a page.
void KeyboardTest::f6GoesRoundAndBackToWhereTheFocusWas_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("start"); // where the focus stands in the page's Tab chain
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("visited");
    QTest::newRow("F6 round the invoice page") << 0 << "ComboBox18" << QStringList{"F6", "F6", "F6"}
                                               << QStringList{"SpeedButton46", "SpeedButton63", "ComboBox18"};
    QTest::newRow("Shift+F6 the other way round")
        << 0 << "ComboBox18" << QStringList{"Shift+F6", "Shift+F6", "Shift+F6"}
        << QStringList{"SpeedButton63", "SpeedButton46", "ComboBox18"};
    QTest::newRow("Esc from the toolbar, after moving along it")
        << 0 << "Edit1" << QStringList{"F6", "Right", "Right", "Escape"}
        << QStringList{"SpeedButton46", "SpeedButton12", "SpeedButton6", "Edit1"};
    // On page 4, Tab from the page's button SpeedButton11 returns the focus to DBEdit27, where it
    // was before F6.
    QTest::newRow("Tab from the page's buttons goes back, not on")
        << 4 << "DBEdit27" << QStringList{"F6", "F6", "Tab"}
        << QStringList{"SpeedButton46", "SpeedButton11", "DBEdit27"};
    // Page 5 has no buttons of its own, so the second F6 goes straight back to Edit8.
    QTest::newRow("a page without buttons of its own: toolbar, then back")
        << 5 << "Edit8" << QStringList{"F6", "F6"} << QStringList{"SpeedButton46", "Edit8"};
    QTest::newRow("from the tabs") << 0 << "" << QStringList{"F6", "F6", "F6"}
                                   << QStringList{"SpeedButton46", "SpeedButton63", "PageControl1"};
}

// The focus is set with TabFocusReason and waited for with QTRY, since the change may not land at
// once. Then the focused name is recorded after each single key.
void KeyboardTest::f6GoesRoundAndBackToWhereTheFocusWas() {
    QFETCH(int, page);
    QFETCH(QString, start);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, visited);
    form()->PageControl1->setCurrentIndex(page);
    QWidget* first = start.isEmpty() ? form()->PageControl1 : get(qPrintable(start));
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusedName(), start.isEmpty() ? QStringLiteral("PageControl1") : start);
    QStringList walked;
    for (const QString& key : keys) {
        press({key});
        walked << focusedName();
    }
    QCOMPARE(walked, visited);
}

// Each row starts from SpeedButton46 after F6. Down, Down, Up goes 46 to 12 to 6 and back to 12,
// the same path Right, Right, Left takes.
void KeyboardTest::arrowsHomeAndEndMoveAlongARow_data() {
    QTest::addColumn<QStringList>("keys"); // after F6, from "Nowa faktura"
    QTest::addColumn<QString>("lands");
    QTest::newRow("Left from the first wraps to the last") << QStringList{"Left"} << "SpeedButton7";
    QTest::newRow("Right from the last wraps to the first") << QStringList{"End", "Right"} << "SpeedButton46";
    QTest::newRow("Down and Up as Right and Left") << QStringList{"Down", "Down", "Up"} << "SpeedButton12";
    QTest::newRow("End") << QStringList{"End"} << "SpeedButton7";
    QTest::newRow("Home") << QStringList{"Right", "Right", "Home"} << "SpeedButton46";
    QTest::newRow("Ctrl+Tab changes the page, the focus stays")
        << QStringList{"Right", "Ctrl+Tab"} << "SpeedButton12";
}

// F6 is pressed apart from the row's keys, so every row starts on "Nowa faktura".
void KeyboardTest::arrowsHomeAndEndMoveAlongARow() {
    QFETCH(QStringList, keys);
    QFETCH(QString, lands);
    press({"F6"});
    press(keys);
    QCOMPARE(focusedName(), lands);
}

// With SpeedButton12 hidden and SpeedButton6 disabled, Right from SpeedButton46 passes both and
// lands on SpeedButton5.
void KeyboardTest::buttonsThatCannotBeSeenAreSkipped() {
    get("SpeedButton12")->hide();
    get("SpeedButton6")->setEnabled(false);
    press({"F6", "Right"});
    QCOMPARE(focusedName(), QStringLiteral("SpeedButton5"));
    // A page with all its buttons out of sight: F6 goes from the toolbar straight back.
    for (const char* name : {"SpeedButton63", "SpeedButton66", "SpeedButton1"})
        get(name)->hide();
    // These hide every kit::SpeedButton inside TabSheet1, besides the three named above, so no
    // page button can take the focus.
    for (QWidget* b : get("TabSheet1")->findChildren<kit::SpeedButton*>())
        b->hide();
    get("Edit1")->setFocus();
    press({"F6", "F6"});
    QCOMPARE(focusedName(), QStringLiteral("Edit1"));
}

// `order` is the page's buttons in reading order, starting from the one the second F6 reaches.
void KeyboardTest::pagesButtonsInReadingOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("invoice page") << 0 << QStringList{"SpeedButton63", "SpeedButton66", "SpeedButton1",
                                                      "SpeedButton23", "SpeedButton24", "SpeedButton25",
                                                      "SpeedButton26", "SpeedButton20", "SpeedButton19",
                                                      "SpeedButton21", "SpeedButton14", "SpeedButton15",
                                                      "SpeedButton32"};
    QTest::newRow("options page") << 8 << QStringList{"SpeedButton2", "SpeedButton9"};
}

// After F6 twice, Right is pressed once per button, so the walk holds one name more than `order`
// and must end on the first again. On the options page that is SpeedButton2, SpeedButton9,
// SpeedButton2.
void KeyboardTest::pagesButtonsInReadingOrder() {
    QFETCH(int, page);
    QFETCH(QStringList, order);
    form()->PageControl1->setCurrentIndex(page);
    press({"F6", "F6"});
    QStringList walked{focusedName()};
    for (qsizetype i = 0; i < order.size(); ++i) {
        press({"Right"});
        walked << focusedName();
    }
    QCOMPARE(walked, order + QStringList{order.first()}); // and round again
}

// `program` is what must have been started, or "" for nothing. `page` is the current page
// afterwards, `box` the title of the one box expected or "" for none, and `sounds` how many sounds
// played.
void KeyboardTest::returnAndSpacePressAsAClickDoes_data() {
    QTest::addColumn<QStringList>("keys"); // from start
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("sounds");
    QTest::newRow("Space on Notepad: the sound, then the program")
        << QStringList{"F6", "Right", "Right", "Right", "Right", "Right", "Right", "Space"} << "notepad.exe"
        << 0 << "" << 1;
    QTest::newRow("Return on the next page: the page change plays the sound")
        << QStringList{"F6", "Right", "Right", "Right", "Return"} << "" << 1 << "" << 1;
    QTest::newRow("Return on an event description: no sound")
        << QStringList{"F6", "Return"} << "" << 0 << "Opis zdarzenia - nowy dokument" << 0;
    QTest::newRow("Return on the page's picture button")
        << QStringList{"F6", "F6", "Right", "Right", "Return"} << "" << 0 << "Opis zdarzenia - dodaj do listy"
        << 0;
}

// The sound recorder is made per test, after init, so it counts only the sounds the keys below
// cause.
void KeyboardTest::returnAndSpacePressAsAClickDoes() {
    QFETCH(QStringList, keys);
    QFETCH(QString, program);
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(int, sounds);
    testing::SoundRecorder sound;
    press(keys);
    // An empty `program` means no program may have been started at all.
    QCOMPARE(programs_->started, program.isEmpty() ? QStringList() : QStringList{program});
    QCOMPARE(form()->PageControl1->currentIndex(), page);
    QCOMPARE(boxes_->boxes.size(), size_t(box.isEmpty() ? 0 : 1));
    if (!box.isEmpty())
        QCOMPARE(boxes_->boxes[0].title, box);
    QCOMPARE(sound.played.size(), sounds);
}

// The hint must appear for the button F6 reaches, change when Right moves on, and go away on
// Escape.
void KeyboardTest::reachedButtonShowsItsHint() {
    // What a pointer resting on the button would show, for a sighted user without a mouse.
    press({"F6"});
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Nowa faktura"));
    press({"Right"});
    // The expected hint ends in a blank, and the comparison keeps it.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Zapisz fakturę "));
    press({"Escape"});
    QTRY_VERIFY(!QToolTip::isVisible());
}

void KeyboardTest::focusedButtonShowsAFrame_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("button");
    QTest::newRow("on the teal toolbar") << QStringList{"F6"} << "SpeedButton46";
    QTest::newRow("on the invoice page's background") << QStringList{"F6", "F6"} << "SpeedButton63";
    QTest::newRow("a record button") << QStringList{"F6", "F6", "Right", "Right", "Right"} << "SpeedButton23";
}

// The button is grabbed before the keys and again once it holds the focus, then the two images are
// compared.
void KeyboardTest::focusedButtonShowsAFrame() {
    QFETCH(QStringList, keys);
    QFETCH(QString, button);
    QWidget* b = get(qPrintable(button));
    const QImage before = b->grab().toImage();
    press(keys);
    QCOMPARE(focusedName(), button);
    const QImage framed = b->grab().toImage();
    // Along the frame, two pixels in from the edge, black and white dots alternate: both show
    // on any background. Elsewhere the button is as it was.
    const qreal ratio = framed.devicePixelRatio();
    // A grab is in device pixels, so logical points are scaled by the ratio: at a ratio of 2,
    // point (2, 2) reads pixel (4, 4).
    auto at = [&](const QImage& image, int x, int y) { return image.pixelColor(QPoint(x, y) * ratio); };
    int black = 0, white = 0, changed = 0;
    for (int x = 2; x < b->width() - 2; ++x) {
        const QColor c = at(framed, x, 2);
        black += c == Qt::black;
        white += c == Qt::white;
        changed += c != at(before, x, 2);
    }
    // Each colour must fill at least a third of the row that was checked. On a 30-point-wide
    // button that row is 26 points long, so 8 black and 8 white are needed.
    QVERIFY2(black >= (b->width() - 4) / 3 && white >= (b->width() - 4) / 3,
             qPrintable(QStringLiteral("%1 black, %2 white").arg(black).arg(white)));
    QVERIFY(changed > 0);
    const QPoint middle(b->width() / 2, b->height() / 2);
    // The middle of the button must be unchanged, showing the focus changes only the frame.
    QCOMPARE(at(framed, middle.x(), middle.y()), at(before, middle.x(), middle.y()));
    // Without the focus, no frame.
    press({"Escape"});
    QCOMPARE(b->grab().toImage(), before);
}

// The focus starts inside page 0. Ctrl+Tab must move to page 1 and put the focus on the tab bar,
// not leave it on a widget of the page now hidden.
void KeyboardTest::pageChangeTakesTheFocusOffTheHiddenPage() {
    get("ComboBox18")->setFocus();
    QTRY_COMPARE(focusedName(), QStringLiteral("ComboBox18"));
    press({"Ctrl+Tab"});
    QCOMPARE(form()->PageControl1->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), form()->PageControl1->tabBar());
    // Tab goes on into the page shown
    press({"Tab"});
    // One Tab from the tab bar must land on a widget inside the new page.
    QVERIFY(form()->PageControl1->page(1)->isAncestorOf(QApplication::focusWidget()));
}

// A row starting with F6 is handled in two steps by the test, so the landing on "zamknij" can be
// checked before the rest.
void KeyboardTest::aboutWindowClosesByKeyboard_data() {
    QTest::addColumn<QStringList>("keys"); // once the about window is open and active
    QTest::newRow("F6 to zamknij, Return") << QStringList{"F6", "Return"};
    QTest::newRow("F6 to zamknij, Space") << QStringList{"F6", "Space"};
    QTest::newRow("Esc") << QStringList{"Escape"};
    QTest::newRow("F6, Esc back to the window, Esc") << QStringList{"F6", "Escape", "Escape"};
}

// End reaches the toolbar's last button and Left the one before it. Return opens Form5, which is
// then made active so the row's keys reach it.
void KeyboardTest::aboutWindowClosesByKeyboard() {
    QFETCH(QStringList, keys);
    // "Informacje o programie" is the toolbar's twelfth button, the one before the last.
    press({"F6", "End", "Left"});
    QCOMPARE(focusedName(), QStringLiteral("SpeedButton36"));
    press({"Return"});
    TForm5* about = windows_->Form5.get();
    QVERIFY(about->isVisible());
    QApplication::setActiveWindow(about);
    QVERIFY(QTest::qWaitForWindowActive(about));
    if (!QApplication::focusWidget())
        about->setFocus(); // an active window with nothing focusable takes the keys itself
    // The F6 is taken off the list once it is checked, and the remaining keys must close the about
    // window.
    if (keys.first() == u"F6") {
        press({"F6"});
        QCOMPARE(QApplication::focusWidget(), about->control(QStringLiteral("SpeedButton1"))); // "zamknij"
        keys.removeFirst();
    }
    press(keys);
    QVERIFY(!about->isVisible());
    // The main window must still be shown after the about window closes.
    QVERIFY(form()->isVisible()); // only the about window closed
}

LEDGORA_TEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
