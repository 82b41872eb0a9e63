// The contractor search window and the about window: shown without being modal, hidden on
// close with what the user left in them, their tab orders, the search categories, fields that
// take no typing, the names a screen reader reads, and the about window's title face.
#include "Support.h"
#include "app/Startup.h"
#include "app/Unit1.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit14.h"
#include "kit/Controls.h"
#include "kit/PageControl.h"
#include "kit/PictureBox.h"
#include "platform/Fonts.h"
#include "platform/QtTranslations.h"
#include "report/ProgressForm.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QWindow>
#include <memory>

namespace {

// Returns the name Qt's accessibility layer gives the widget, or an empty string when Qt has no
// interface for it, so a test comparing names fails on the comparison instead of dereferencing
// null.
QString accessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// The family a font resolved to, without the foundry that tells apart two files of one family.
QString familyOf(const QFont& font) {
    // QFontInfo reports the family the font actually resolved to, not the one asked for.
    const QString family = QFontInfo(font).family();
    // When no " [" is present, indexOf gives -1 and left(-1) keeps the whole string; with one,
    // "URW Bookman [x]" becomes "URW Bookman".
    return family.left(family.indexOf(QStringLiteral(" [")));
}

// Item texts in list order, so a whole combo can be compared with one QStringList literal.
QStringList texts(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// Every test works on a fresh set of windows made in init and destroyed in cleanup, so what one
// test leaves shown, moved, typed or minimised never reaches the next.
class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void searchWindowFirstOpening();
    void closingHidesTheWindow_data();
    void closingHidesTheWindow();
    void searchKeepsWhatTheUserLeft_data();
    void searchKeepsWhatTheUserLeft();
    void showingAgainRaisesTheSameWindow_data();
    void showingAgainRaisesTheSameWindow();
    void showingAgainRestoresAMinimisedWindow_data();
    void showingAgainRestoresAMinimisedWindow();
    void categoryListRowsAre13PixelsHigh();
    void mainWindowStaysUsable();
    void searchTabOrder();
    void aboutWindowTakesNoFocus();
    void fieldsTakeNoTyping_data();
    void fieldsTakeNoTyping();
    void accessibleNames_data();
    void accessibleNames();
    void everyShownControlIsNamed();
    void categoryListIsNamedByItsLabel();
    void aboutWindowLines();
    void miniatureOfTheMainWindow();
    void titleFace_data();
    void titleFace();
    void qtSpeaksTheLanguageOfTheLocale_data();
    void qtSpeaksTheLanguageOfTheLocale();
    void theUsersLanguageIsTakenAtStart_data();
    void theUsersLanguageIsTakenAtStart();
    void qtSpeaksAsExpected();

private:
    // Shows a window as the main window's buttons do.
    QWidget* show(const QString& window);
    // Finds a control by object name in the search window or the about window, cast to T; null
    // when there is no such control or it is not a T.
    template <typename T> T* get(QWidget* window, const char* name);

    // Owns all the program's windows; search_ and about_ point into it and are valid only between
    // init and cleanup.
    std::unique_ptr<ledgora::Windows> windows_;
    TForm13* search_ = nullptr;
    TForm5* about_ = nullptr;
};

// Runs before each test and each data row, rebuilding the windows from scratch.
void DialogsTest::init() {
    windows_ = ledgora::createWindows();
    search_ = windows_->Form13.get();
    about_ = windows_->Form5.get();
}

// Destroying the windows first means no widget is still holding the title face when it is loaded
// again.
void DialogsTest::cleanup() {
    windows_.reset();
    platform::loadDisplayFace(); // a test may have taken the title face away
}

// Any name other than "Form13" shows the about window. Returns null when the window was not
// exposed in time, which is why every caller wraps it in QVERIFY.
QWidget* DialogsTest::show(const QString& window) {
    QWidget* w = nullptr;
    if (window == u"Form13") {
        search_->showWindow();
        w = search_;
    } else {
        about_->showWindow();
        w = about_;
    }
    if (!QTest::qWaitForWindowExposed(w))
        return nullptr;
    return w;
}

// Chooses the window by pointer identity: anything that is not search_ is looked up in about_.
// qobject_cast turns a control of the wrong type into null.
template <typename T> T* DialogsTest::get(QWidget* window, const char* name) {
    QWidget* w = window == search_ ? search_->control(QString::fromLatin1(name))
                                   : about_->control(QString::fromLatin1(name));
    return qobject_cast<T*>(w);
}

void DialogsTest::searchWindowFirstOpening() {
    // Creating the windows does not show the search window.
    QVERIFY(!search_->isVisible());
    QVERIFY(show(QStringLiteral("Form13")));
    QCOMPARE(texts(search_->ComboBox2), (QStringList{"Nazwisko", "NIP", "firma", "Miejscowosc"}));
    QVERIFY(!search_->ComboBox2->isEditable());
    // The preselected category is the second item, NIP, not the first.
    QCOMPARE(search_->ComboBox2->currentIndex(), 1);
    QCOMPARE(search_->ComboBox2->currentText(), QStringLiteral("NIP"));
    QVERIFY(search_->Edit13->text().isEmpty());
    // Exactly five record fields are expected, all empty on first opening; a failure message
    // carries the name of the field that held text.
    const auto fields = search_->findChildren<kit::FieldEdit*>();
    QCOMPARE(fields.size(), 5);
    for (const kit::FieldEdit* field : fields)
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    // The category list, first in the tab order, has the focus.
    QVERIFY(QTest::qWaitForWindowActive(search_));
    // The window must be active first, or no widget in it can hold the focus.
    QCOMPARE(search_->focusWidget(), search_->ComboBox2);
}

// Each window is closed in each way it offers: its own buttons and the title bar.
void DialogsTest::closingHidesTheWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("closer"); // empty: the title bar's close button
    QTest::newRow("search, Ok") << "Form13"
                                << "BitBtn1";
    QTest::newRow("search, Anuluj") << "Form13"
                                    << "BitBtn2";
    QTest::newRow("search, title bar") << "Form13"
                                       << "";
    QTest::newRow("about, zamknij") << "Form5"
                                    << "SpeedButton1";
    QTest::newRow("about, title bar") << "Form5"
                                      << "";
}

// The QPointer goes null if closing deleted the widget, and the top-level count would change if
// closing removed the window or made another. Reopening must then give back the same object at the
// same place.
void DialogsTest::closingHidesTheWindow() {
    QFETCH(QString, window);
    QFETCH(QString, closer);
    testing::MessageRecorder boxes;
    QWidget* w = show(window);
    QVERIFY(w);
    const QPointer<QWidget> alive(w);
    const QRect where = w->geometry();
    const qsizetype topLevels = QApplication::topLevelWidgets().size();

    // Closing through the platform window takes the path a title-bar close button does, rather
    // than a direct widget call.
    if (closer.isEmpty())
        w->windowHandle()->close();
    else
        QTest::mouseClick(get<QAbstractButton>(w, qPrintable(closer)), Qt::LeftButton);
    // Still alive: closing only hid the window.
    QVERIFY(alive);
    QVERIFY(!w->isVisible());
    // No message box or other top-level window appeared, and none went away.
    QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);
    QVERIFY(boxes.boxes.empty()); // no search is made, nothing is said

    QCOMPARE(show(window), w);
    // The window comes back where it was, not re-centred or re-placed.
    QCOMPARE(w->geometry(), where);
}

// Each way of closing is paired with a different text, and one Ok row has an empty text, so
// keeping the state does not depend on there being something to search.
void DialogsTest::searchKeepsWhatTheUserLeft_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("closer");
    QTest::newRow("Ok") << "Kowalski"
                        << "BitBtn1";
    QTest::newRow("Ok with no search text") << ""
                                            << "BitBtn1";
    QTest::newRow("Anuluj") << "5261040828"
                            << "BitBtn2";
    QTest::newRow("title bar") << "Radom"
                               << "";
}

void DialogsTest::searchKeepsWhatTheUserLeft() {
    QFETCH(QString, typed);
    QFETCH(QString, closer);
    testing::MessageRecorder boxes;
    QVERIFY(show(QStringLiteral("Form13")));
    // "NIP" -> "firma" by the keyboard, then the search text
    search_->ComboBox2->setFocus();
    // Down on the closed list moves from index 1, NIP, to index 2, firma, without opening the
    // popup.
    QTest::keyClick(search_->ComboBox2, Qt::Key_Down);
    QCOMPARE(search_->ComboBox2->currentText(), QStringLiteral("firma"));
    QTest::keyClicks(search_->Edit13, typed);
    QCOMPARE(search_->Edit13->text(), typed);

    // The title-bar row closes through the platform window, as in closingHidesTheWindow.
    if (closer.isEmpty())
        search_->windowHandle()->close();
    else
        QTest::mouseClick(get<QAbstractButton>(search_, qPrintable(closer)), Qt::LeftButton);
    QVERIFY(!search_->isVisible());
    QVERIFY(boxes.boxes.empty());

    // Opened again, by whichever find button: as the user left it.
    QVERIFY(show(QStringLiteral("Form13")));
    // Both the chosen category and the text survive hiding, whichever button closed the window, Ok
    // and Anuluj alike.
    QCOMPARE(search_->ComboBox2->currentText(), QStringLiteral("firma"));
    QCOMPARE(search_->Edit13->text(), typed);
}

// Each window is paired with the other, so the other one is active when the first is shown again.
void DialogsTest::showingAgainRaisesTheSameWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("other");
    QTest::newRow("search") << "Form13"
                            << "Form5";
    QTest::newRow("about") << "Form5"
                           << "Form13";
}

// The top-level count is taken with both windows up; showing the first again must bring it to the
// front and make it active without hiding the other or creating a second copy.
void DialogsTest::showingAgainRaisesTheSameWindow() {
    QFETCH(QString, window);
    QFETCH(QString, other);
    QWidget* w = show(window);
    QVERIFY(w);
    QWidget* o = show(other);
    QVERIFY(o);
    QVERIFY(QTest::qWaitForWindowActive(o));
    const qsizetype topLevels = QApplication::topLevelWidgets().size();

    QCOMPARE(show(window), w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::activeWindow(), w);
    QVERIFY(o->isVisible());
    QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);
}

// Same rows as above; only the window column is fetched in the test.
void DialogsTest::showingAgainRestoresAMinimisedWindow_data() {
    showingAgainRaisesTheSameWindow_data();
}

// Minimised by the widget itself, then shown again: showWindow must restore it, keep it visible
// and make it active.
void DialogsTest::showingAgainRestoresAMinimisedWindow() {
    QFETCH(QString, window);
    QWidget* w = show(window);
    QVERIFY(w);
    w->showMinimized();
    QTRY_VERIFY(w->isMinimized());
    QCOMPARE(show(window), w);
    QVERIFY(!w->isMinimized());
    QVERIFY(w->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Row i must start 13 * i pixels below row 0: row 3, for example, sits 39 pixels lower and ends 52
// pixels below row 0's top.
void DialogsTest::categoryListRowsAre13PixelsHigh() {
    QVERIFY(show(QStringLiteral("Form13")));
    QComboBox* list = search_->ComboBox2;
    list->showPopup();
    QAbstractItemView* rows = list->view();
    QTRY_VERIFY(rows->isVisible());
    for (int i = 0; i < list->count(); ++i) {
        const QRect row = rows->visualRect(list->model()->index(i, 0));
        QCOMPARE(row.height(), 13);
        QCOMPARE(row.top(), rows->visualRect(list->model()->index(0, 0)).top() + 13 * i);
    }
    // all four at once, and the keyboard still picks from them
    QVERIFY(rows->viewport()->height() >= 4 * 13);
    // With the popup open, Down goes from NIP to firma and Return commits the choice to the list.
    QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Return);
    QCOMPARE(list->currentText(), QStringLiteral("firma"));
}

void DialogsTest::mainWindowStaysUsable() {
    testing::SoundRecorder silence;
    TForm1& main = *windows_->Form1;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(show(QStringLiteral("Form13")));
    QVERIFY(show(QStringLiteral("Form5")));
    // Neither dialog is modal, even with both shown at once.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // A click on a tab of the notebook, as the window system delivers it: a modal window
    // would swallow it.
    QTabBar* tabs = main.PageControl1->tabBar();
    // The tab's centre is mapped into the main window's coordinates because the click is delivered
    // to its QWindow, where a modal window would block it, and not straight to the tab bar.
    const QPoint tab = tabs->mapTo(&main, tabs->tabRect(1).center());
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, tab);
    // Index 1 is the second tab; the click switched pages while both dialogs stayed up.
    QCOMPARE(main.PageControl1->currentIndex(), 1);
    QVERIFY(search_->isVisible());
    QVERIFY(about_->isVisible());
}

// Each loop runs order.size() + 1 times, ten in all, so the tenth press must bring the focus back
// to ComboBox2.
void DialogsTest::searchTabOrder() {
    QVERIFY(show(QStringLiteral("Form13")));
    QVERIFY(QTest::qWaitForWindowActive(search_));
    const QStringList order = {"ComboBox2", "Edit13",  "DBEdit1", "DBEdit2", "DBEdit3",
                               "DBEdit4",   "BitBtn1", "BitBtn2", "DBEdit5"};
    search_->ComboBox2->setFocus();
    QStringList forward;
    for (qsizetype i = 0; i <= order.size(); ++i) {
        forward << search_->focusWidget()->objectName();
        QTest::keyClick(search_->focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(forward, order + QStringList{order.first()}); // and round again

    search_->ComboBox2->setFocus();
    QStringList backward;
    for (qsizetype i = 0; i <= order.size(); ++i) {
        // Shift+Tab visits the controls in reverse: ComboBox2, DBEdit5, BitBtn2 and so on back to
        // Edit13 and ComboBox2. Prepending each name rebuilds the forward order, so both lists
        // compare with the same expectation.
        backward.prepend(search_->focusWidget()->objectName());
        QTest::keyClick(search_->focusWidget(), Qt::Key_Backtab);
    }
    QCOMPARE(backward, order + QStringList{order.first()});
}

void DialogsTest::aboutWindowTakesNoFocus() {
    // Labels, the picture and the flat speed button are graphic: nothing to tab to.
    QVERIFY(show(QStringLiteral("Form5")));
    QVERIFY(QTest::qWaitForWindowActive(about_));
    // A Tab on a window with nothing focusable leaves no focus widget at all.
    QTest::keyClick(about_, Qt::Key_Tab);
    QCOMPARE(about_->focusWidget(), nullptr);
    for (const QWidget* child : about_->findChildren<QWidget*>())
        QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
}

// The five record fields refuse typing; Edit13, the search text, is the control row that must take
// it.
void DialogsTest::fieldsTakeNoTyping_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("takesTyping");
    for (const char* field : {"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4", "DBEdit5"})
        QTest::newRow(field) << field << false;
    QTest::newRow("the search text") << "Edit13" << true;
}

// Text arrives both by typing "Nowak" and by pasting " Sp." with Ctrl+V, so an editable field ends
// with "Nowak Sp." and a read-only one stays empty after both.
void DialogsTest::fieldsTakeNoTyping() {
    QFETCH(QString, name);
    QFETCH(bool, takesTyping);
    QVERIFY(show(QStringLiteral("Form13")));
    auto* edit = get<QLineEdit>(search_, qPrintable(name));
    QVERIFY(edit);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Nowak"));
    QGuiApplication::clipboard()->setText(QStringLiteral(" Sp."));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), takesTyping ? QStringLiteral("Nowak Sp.") : QString());
    // Read-only fields must keep Tab focus, since they are part of the tab order checked in
    // searchTabOrder.
    QCOMPARE(edit->focusPolicy() & Qt::TabFocus, Qt::TabFocus); // read-only, still reached by Tab
}

// DBEdit1 and DBEdit2 share one label, so both rows expect the same name.
void DialogsTest::accessibleNames_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    // Fields by the label above them, buttons by their captions.
    QTest::newRow("DBEdit1") << "Form13"
                             << "DBEdit1"
                             << "Imię i nazwisko";
    QTest::newRow("DBEdit2") << "Form13"
                             << "DBEdit2"
                             << "Imię i nazwisko";
    QTest::newRow("DBEdit5") << "Form13"
                             << "DBEdit5"
                             << "NIP";
    QTest::newRow("DBEdit3") << "Form13"
                             << "DBEdit3"
                             << "ulica";
    QTest::newRow("DBEdit4") << "Form13"
                             << "DBEdit4"
                             << "miejscowość";
    QTest::newRow("Edit13") << "Form13"
                            << "Edit13"
                            << "Szukaj według kategorii:";
    QTest::newRow("BitBtn1") << "Form13"
                             << "BitBtn1"
                             << "Ok";
    QTest::newRow("BitBtn2") << "Form13"
                             << "BitBtn2"
                             << "Anuluj";
    QTest::newRow("SpeedButton1") << "Form5"
                                  << "SpeedButton1"
                                  << "zamknij";
    QTest::newRow("Label7") << "Form5"
                            << "Label7"
                            << "Ledgora";
}

// Each control must be read out under the expected name, whether it is a field, a button or a
// label.
void DialogsTest::accessibleNames() {
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    QWidget* w = show(window);
    QVERIFY(w);
    QWidget* control = get<QWidget>(w, qPrintable(name));
    QVERIFY(control);
    QCOMPARE(accessibleName(control), spoken);
}

// Only direct children are checked. A hidden child must report the invisible state rather than a
// name; a shown one must have a name that is not blank, and a label's name must be its own text.
void DialogsTest::everyShownControlIsNamed() {
    for (const char* window : {"Form13", "Form5"}) {
        QWidget* w = show(QString::fromLatin1(window));
        QVERIFY(w);
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(child);
            QVERIFY(a);
            if (!child->isVisible()) {
                QVERIFY2(a->state().invisible, qPrintable(child->objectName()));
                continue;
            }
            QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(child->objectName()));
            if (auto* label = qobject_cast<QLabel*>(child))
                QCOMPARE(a->text(QAccessible::Name), label->text());
        }
    }
}

// The list's value is its current choice, NIP by default. It must have exactly one label relation,
// and its own accessible name must be that label's text.
void DialogsTest::categoryListIsNamedByItsLabel() {
    // A list that only picks is read by its choice, and by the label that stands for it.
    QVERIFY(show(QStringLiteral("Form13")));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(search_->ComboBox2);
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("NIP"));
    const auto labels = list->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Szukaj według kategorii:"));
    QCOMPARE(search_->ComboBox2->accessibleName(), QStringLiteral("Szukaj według kategorii:"));
}

void DialogsTest::aboutWindowLines() {
    QVERIFY(show(QStringLiteral("Form5")));
    // The hidden line still has a geometry, so the edge checks below cover it too.
    QVERIFY(!get<QLabel>(about_, "Label4")->isVisible()); // "wersja demonstracyjna", never shown
    const QRect miniature = get<QWidget>(about_, "Image1")->geometry();
    // The contact lines and the edition label end at one right edge, whatever their texts,
    // and stay clear of the miniature.
    for (const char* name : {"Label4", "Label1", "Label5", "Label6", "Label3"}) {
        const QRect line = get<QLabel>(about_, name)->geometry();
        // x + width is the pixel just past the right edge, since QRect::right() is one less: a
        // label at x 200 with width 174 ends at 374.
        QCOMPARE(line.x() + line.width(), 374);
        QVERIFY2(line.left() > miniature.right(), name);
    }
    // Only Label3 is checked for underlining.
    QVERIFY(get<QLabel>(about_, "Label3")->font().underline());
    // The other two lines must lie wholly inside the window, not cut off at its edges.
    for (const char* name : {"Label2", "Label7"})
        QVERIFY2(about_->rect().contains(get<QLabel>(about_, name)->geometry()), name);
    // The title in the face that stands in for the decorative one.
    const QFont title = get<QLabel>(about_, "Label7")->font();
    // Called with no file, loadDisplayFace returns the family it loaded, which must be the family
    // the title resolved to.
    QCOMPARE(familyOf(title), platform::loadDisplayFace());
    QVERIFY(QFontInfo(title).bold());
}

// The about window is not shown here: the picture box holds its picture from the moment it is
// made.
void DialogsTest::miniatureOfTheMainWindow() {
    auto* box = get<kit::PictureBox>(about_, "Image1");
    QVERIFY(box);
    const QImage picture = box->picture().image();
    QCOMPARE(picture.size(), QSize(133, 94));
    QCOMPARE(box->size(), picture.size()); // the box is sized to its picture
    // A picture, not a blank: the toolbar's dark teal above the page's light background.
    QVERIFY(qGray(picture.pixel(2, 3)) < 128);
    QVERIFY(qGray(picture.pixel(66, 60)) > qGray(picture.pixel(2, 3)));

    QFile file(QStringLiteral(":/about/miniature.bmp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file header and the start of the info header: the "BM" signature, and at offsets 28 and
    // 29 the bit count.
    const QByteArray header = file.read(30);
    QCOMPARE(header.left(2), QByteArray("BM"));
    // The bit count is a little-endian 16-bit value: bytes 0x18 and 0x00 give 24.
    QCOMPARE(quint8(header[28]) | quint8(header[29]) << 8, 24); // bits per pixel
}

void DialogsTest::titleFace_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize"); // a size no other font here asks for: a fresh look-up
    QTest::newRow("face installed") << "/usr/share/fonts/opentype/urw-base35/URWBookman-Demi.otf"
                                    << "URW Bookman" << 41;
    QTest::newRow("face missing") << "/nonexistent/URWBookman-Demi.otf"
                                  << "Liberation Serif" << 43;
}

// After the face is loaded from the given file, a bold font asked for by the decorative family's
// name must come out in the loaded family, bold, at exactly the requested pixel size.
void DialogsTest::titleFace() {
    QFETCH(QString, file);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QCOMPARE(platform::loadDisplayFace(file), family);
    const QFont font = platform::pixelFont(QStringLiteral("Benguiat Bk BT"), pixelSize, true);
    QCOMPARE(familyOf(font), family);
    const QFontInfo face(font);
    QVERIFY(face.bold());
    QCOMPARE(face.pixelSize(), pixelSize);
}

namespace {

// What Qt's own parts say: a file dialog's first label and a message box's Cancel button.
struct QtTexts {
    // The label's text is empty when the dialog has no child of that name.
    QString lookIn;
    QString cancel;
};

QtTexts qtTexts() {
    QFileDialog files;
    // Asking for Qt's own dialog makes the child widgets exist, so the "lookInLabel" child can be
    // found.
    files.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("x"), QStringLiteral("y"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    return {lookIn ? lookIn->text() : QString(), box.button(QMessageBox::Cancel)->text()};
}

} // namespace

void DialogsTest::qtSpeaksTheLanguageOfTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("lookIn");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Polish") << "pl_PL"
                            << "Szukaj w:"
                            << "Anuluj";
    QTest::newRow("German") << "de_DE"
                            << "Suchen in:"
                            << "Abbrechen";
    QTest::newRow("English") << "en_GB"
                             << "Look in:"
                             << "Cancel";
    QTest::newRow("the plain C locale") << "C"
                                        << "Look in:"
                                        << "Cancel";
}

// Qt's translators are switched to the row's locale, its texts and the program's own progress form
// texts are read, and the C locale is restored.
void DialogsTest::qtSpeaksTheLanguageOfTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, lookIn);
    QFETCH(QString, cancel);
    platform::loadQtTranslations(QLocale(locale));
    const QtTexts texts = qtTexts();
    // the program's own texts stay as they are written, in any language
    report::TRpProgressForm progress;
    const QString programsCancel = progress.CancelButton->text();
    const QString programsTitle = progress.windowTitle();
    // Restored before any QCOMPARE, because a failed comparison leaves the function at once and
    // would leave later tests in the row's language.
    platform::loadQtTranslations(QLocale::c());
    QCOMPARE(texts.lookIn, lookIn);
    QCOMPARE(texts.cancel, cancel);
    // The progress form keeps its English texts even with Qt's texts in Polish or German.
    QCOMPARE(programsCancel, QStringLiteral("Cancel"));
    QCOMPARE(programsTitle, QStringLiteral("Printing progress"));
}

// The language comes through LANG in two rows and LC_ALL in one; plain C must fall back to
// English.
void DialogsTest::theUsersLanguageIsTakenAtStart_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("LANG Polish") << "LANG"
                                 << "pl_PL.UTF-8"
                                 << "Anuluj";
    QTest::newRow("LC_ALL German") << "LC_ALL"
                                   << "de_DE.UTF-8"
                                   << "Abbrechen";
    QTest::newRow("LANG C") << "LANG"
                            << "C"
                            << "Cancel";
}

void DialogsTest::theUsersLanguageIsTakenAtStart() {
    // This program started again in the given language, for one function that looks.
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QString, cancel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All four variables are cleared first, so only the one the row sets can decide the language;
    // an LC_ALL left in the test's own environment would otherwise outrank a LANG row.
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QLatin1String(name));
    env.insert(variable, value);
    // The expected text travels to the new process in the environment, where qtSpeaksAsExpected
    // reads it.
    env.insert(QStringLiteral("LEDGORA_EXPECTED_CANCEL"), cancel);
    // The row passes only when what the helper returns is not empty.
    QVERIFY(!testing::passesInItsOwnProcess(QStringLiteral("qtSpeaksAsExpected"), env).isEmpty());
}

void DialogsTest::qtSpeaksAsExpected() {
    // In an ordinary run the variable is unset and the test skips; in the restarted process it
    // holds the Cancel text that row expects.
    const QString expected = qEnvironmentVariable("LEDGORA_EXPECTED_CANCEL");
    if (expected.isEmpty())
        QSKIP("run by theUsersLanguageIsTakenAtStart, in this program started again");
    // Nothing loads translations here: the language must already have been taken from the
    // environment when the program started.
    QCOMPARE(qtTexts().cancel, expected);
}

LEDGORA_TEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
