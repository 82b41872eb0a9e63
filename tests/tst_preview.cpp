// The print preview window on the offscreen screen, with no printer installed: what it shows
// when it opens, zoom, page keys, save and load, and the progress window.
#include "Support.h"
#include "kit/Announce.h"
#include "platform/FileDialogs.h"
#include "report/Preview.h"
#include "report/PreviewFile.h"
#include "report/Printing.h"
#include "report/ProgressForm.h"
#include "report/Render.h"
#include "report/TextMetrics.h"
#include "templates/Unit2.h"
#include "templates/Unit9.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <cups/cups.h>
#include <functional>

using report::TRpStandardPreview;
using report::ZoomKind;
// Registers ZoomKind with the meta-type system so it can be a data column (addColumn<ZoomKind>)
// and be read back with QFETCH in readersZoomActionsZoom.
Q_DECLARE_METATYPE(ZoomKind)

namespace {

// Answers the preview's file dialogs.
struct FileDialogStub : platform::FileDialogs {
    // Returned unchanged by every save call. Its number is the chosen filter: the tests use 0 for
    // a saved preview (the .rpv extension is added), 1 for text and 2 for PDF.
    platform::FileChoice saveAnswer;
    QString openAnswer;
    // The filter list passed to the most recent save or open call, so a test can compare it with
    // saveFilters or loadFilters.
    QStringList offered;
    // The constructor installs this stub for all file dialogs and the destructor sets nullptr
    // back. Each stub therefore covers only the scope of the test that declares it.
    FileDialogStub() { platform::setFileDialogs(this); }
    ~FileDialogStub() override { platform::setFileDialogs(nullptr); }
    // Records the filters it was offered and gives back the prepared answer without showing
    // anything.
    platform::FileChoice save(const QStringList& filters) override {
        offered = filters;
        return saveAnswer;
    }
    QString open(const QStringList& filters) override {
        offered = filters;
        return openAnswer;
    }
};

// A plain page of the given size with one text so that pages can be told apart.
report::StoredPage plainPage(double width, double length, const QString& text) {
    // Only one text op is added. Swapping width and length gives the landscape page that zoom()
    // and threePages() use.
    report::StoredPage page;
    page.width = width;
    page.length = length;
    report::DrawOp op;
    op.kind = report::DrawOp::Text;
    op.pos = QPointF(200, 200);
    op.clip = QRectF(200, 200, 1000, 100);
    op.text = text;
    op.font = {QStringLiteral("Times New Roman"), 13};
    op.textWidth = 300;
    page.ops.push_back(op);
    return page;
}

// The middle page is landscape between two portrait ones. Moving between pages therefore also
// changes the sheet's shape, and the texts let each page be recognised.
std::vector<report::StoredPage> threePages() {
    return {plainPage(2100, 2970, QStringLiteral("one")), plainPage(2970, 2100, QStringLiteral("two")),
            plainPage(2100, 2970, QStringLiteral("three"))};
}

// A preview window of `report`, shown at a normal size, its report composed and the page
// announcements handled.
TRpStandardPreview* openPreview(report::TReport& report, QSize size = {800, 600}) {
    // The first processEvents lets the shown window lay itself out before compose(). The second
    // handles what composing posts. The caller owns the returned window and must delete it.
    auto* window = new TRpStandardPreview(report);
    window->resize(size);
    window->show();
    QCoreApplication::processEvents();
    window->compose();
    QCoreApplication::processEvents();
    return window;
}

// Only visible windows count, so a closed window that still exists is not taken for an open one.
QList<TRpStandardPreview*> previewWindows() {
    QList<TRpStandardPreview*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TRpStandardPreview*>(w); p && p->isVisible())
            out << p;
    return out;
}

// Runs `check` on the newest preview window once its first page is shown, from inside the
// event loop that Preview() runs. Gives up (and fails) after five seconds.
void whenShown(std::function<void(TRpStandardPreview*)> check) {
    // The timer is heap-allocated because it must outlive this call. Either outcome releases it
    // with deleteLater. The deadline is held in a shared_ptr so every run of the copied lambda
    // sees the same five-second limit.
    auto* timer = new QTimer;
    auto deadline = std::make_shared<QDeadlineTimer>(5000);
    // Captured when whenShown is called. A nested call made from inside a running preview
    // therefore ignores that preview and waits only for the next new window.
    const QList<TRpStandardPreview*> before = previewWindows();
    QObject::connect(timer, &QTimer::timeout, [=] {
        const QList<TRpStandardPreview*> windows = previewWindows();
        TRpStandardPreview* w = nullptr;
        // If several new windows are visible, the last one in the top-level list is taken.
        for (TRpStandardPreview* open : windows)
            if (!before.contains(open))
                w = open;
        // Waiting for a shown page, not only a visible window, means `check` runs once the first
        // page has been handed to the view.
        if (w && w->RpPreview->page()) {
            timer->deleteLater();
            check(w);
        } else if (deadline->hasExpired()) {
            // Closing every window lets each running Preview() return, so the test can end after
            // QFAIL. QFAIL here only leaves the lambda, but it still records the failure.
            timer->deleteLater();
            for (TRpStandardPreview* open : windows)
                open->close();
            QFAIL("no preview window showed its page");
        }
    });
    // The timer checks every 5 ms. It starts before Preview() is called, so its timeouts are
    // served by the event loop Preview() runs.
    timer->start(5);
}

// Returns an empty string when the object has no accessible interface, so a missing name fails the
// comparison instead of crashing.
QString accessibleName(QObject* object) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
    return a ? a->text(QAccessible::Name) : QString();
}

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void freshPreviewShowsPageOneAtPageWidth();
    void severalPreviewsAtOnce();
    void zoom_data();
    void zoom();
    void zoomLimits();
    void resizeKeepsFixedZoomAndRefits();
    void sheetCentredAndScrolledHome();
    void drawingStaysOnTheSheet_data();
    void drawingStaysOnTheSheet();
    void keys_data();
    void keys();
    void onePageGoesNowhere();
    void accessibleNames();
    void f6AndArrowsReachZoomTo100();
    void readersZoomActionsZoom_data();
    void readersZoomActionsZoom();
    void statusIsAnnouncedWhenThePageChanges();
    void saveAndLoad();
    void saveTypes();
    void failedSaveReports();
    void loadMissingOrBrokenKeepsPages_data();
    void loadMissingOrBrokenKeepsPages();
    void loadTypedNameOfNoFileSaysTheFileDoesNotExist();
    void noPrinterIsSilent();
    void progressWindow();
};

// CUPS_SERVER is set to a path where no scheduler listens. cupsSetServer(nullptr) makes CUPS
// reread its default server, which now comes from that variable, so Qt finds no printers for the
// rest of the run.
void PreviewTest::initTestCase() {
    // No printer: a scheduler that is not there.
    qputenv("CUPS_SERVER", QByteArray(QDir::tempPath().toLocal8Bit() + "/ledgora-no-scheduler"));
    cupsSetServer(nullptr);
    QVERIFY(QPrinterInfo::availablePrinters().isEmpty());
}

void PreviewTest::freshPreviewShowsPageOneAtPageWidth() {
    // The window is gone once Preview() returns, so every value is sampled inside the check. The
    // starting values ("?" title, zoom 0 against expected -1) make the comparisons fail if the
    // check never ran.
    TFormVat vat;
    bool maximised = false, widthPressed = false;
    QString title = QStringLiteral("?"), status;
    int zoom = 0, expected = -1;
    whenShown([&](TRpStandardPreview* w) {
        maximised = w->isMaximized();
        title = w->windowTitle();
        status = w->statusText();
        widthPressed = w->control<QAbstractButton>(QStringLiteral("ZoomToWidth"))->isChecked();
        zoom = w->zoom();
        // Page-width zoom is the room's width over the page's width at 100 %, times 90, rounded.
        // For example, a room 1800 px wide and a page 794 px wide give 1800/794 × 90 = 204.03, so
        // 204.
        expected =
            int(std::lround(double(w->RpPreview->room().width()) / w->RpPreview->pageSize100().width() * 90));
        w->close();
    });
    report::Preview(vat.Report1); // returns once the window has closed
    QVERIFY(maximised);
    QCOMPARE(title, QString());
    QCOMPARE(status, QStringLiteral("Page 1 of 1"));
    QVERIFY(widthPressed);
    QCOMPARE(zoom, expected);
    QVERIFY(previewWindows().isEmpty());
    // After the modal preview closes, the report must be available again for further use.
    QVERIFY(vat.Report1.Available());
}

// The inner whenShown is registered before the second Preview() starts. Its `before` list already
// holds the first window, so it picks the second one. Once that closes, only the first is left and
// the outer check closes it, which ends the outer Preview().
void PreviewTest::severalPreviewsAtOnce() {
    TFormVat vat;
    TPoczta transfer;
    transfer.CopyFormPicture();
    int openTogether = 0;
    whenShown([&](TRpStandardPreview*) {
        // From the first preview's loop the user opens a second one.
        whenShown([&](TRpStandardPreview* second) {
            openTogether = int(previewWindows().size());
            QCOMPARE(&second->report(), &transfer.Report1);
            second->close();
        });
        report::Preview(transfer.Report1);
        QCOMPARE(previewWindows().size(), 1);
        previewWindows().first()->close();
    });
    report::Preview(vat.Report1);
    QCOMPARE(openTogether, 2);
    QVERIFY(previewWindows().isEmpty());
}

// The window sizes range from wide-and-short to narrow-and-tall. With both portrait and landscape
// pages, fit zoom is limited sometimes by width and sometimes by height. The data column holds the
// button's index in `names`.
void PreviewTest::zoom_data() {
    QTest::addColumn<int>("button"); // 0 fit, 1 width, 2 100 %
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("landscape");
    for (const QSize size : {QSize(800, 600), QSize(571, 472), QSize(1500, 400), QSize(300, 1200)}) {
        const QString s = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        QTest::newRow(qPrintable("fit " + s)) << 0 << size << false;
        QTest::newRow(qPrintable("width " + s)) << 1 << size << false;
        QTest::newRow(qPrintable("fit landscape " + s)) << 0 << size << true;
        QTest::newRow(qPrintable("width landscape " + s)) << 1 << size << true;
    }
    QTest::newRow("100 %") << 2 << QSize(800, 600) << false;
}

// Every row uses its own single page, replacing the composed ones, so the zoom depends only on the
// page shape and the window size.
void PreviewTest::zoom() {
    QFETCH(int, button);
    QFETCH(QSize, window);
    QFETCH(bool, landscape);
    TPoczta transfer; // a report is needed; the pages are our own
    auto* w = openPreview(transfer.Report1, window);
    w->store().setPages({landscape ? plainPage(2970, 2100, {}) : plainPage(2100, 2970, {})});
    w->showPage(1);
    const char* names[] = {"ZoomToFit", "ZoomToWidth", "ZoomTo100"};
    w->control<QAbstractButton>(QString::fromLatin1(names[button]))->click();

    const QSize room = w->RpPreview->room();
    const QSize page = w->RpPreview->pageSize100();
    const QSize sheet = w->RpPreview->sheetSize();
    int expected = 100;
    // Fit takes the smaller of the two ratios at 95 %. For example, room 780×540 and page 794×1123
    // give 93.3 → 93 and 45.7 → 46, so the zoom is 46.
    if (button == 0)
        expected = std::min(int(std::lround(double(room.width()) / page.width() * 95)),
                            int(std::lround(double(room.height()) / page.height() * 95)));
    if (button == 1)
        expected = int(std::lround(double(room.width()) / page.width() * 90));
    QCOMPARE(w->zoom(), expected);
    // What the user sees: the sheet fits (95 %) or spans (90 %) the view, plus its 4 pixels.
    if (button == 0) {
        QVERIFY(sheet.width() - 4 <= room.width() * 0.96 && sheet.height() - 4 <= room.height() * 0.96);
        QVERIFY(sheet.width() - 4 >= room.width() * 0.93 || sheet.height() - 4 >= room.height() * 0.93);
    } else if (button == 1) {
        QVERIFY(qAbs((sheet.width() - 4) - room.width() * 0.9) <= room.width() * 0.01 + 1);
    } else {
        QCOMPARE(sheet - QSize(4, 4), page);
    }
    // Exactly one zoom button is down.
    int down = 0;
    // The zoom buttons behave as a group: clicking one must leave every other one released.
    for (const char* name : names)
        down += w->control<QAbstractButton>(QString::fromLatin1(name))->isChecked();
    QCOMPARE(down, 1);
    QVERIFY(w->control<QAbstractButton>(QString::fromLatin1(names[button]))->isChecked());
    delete w;
}

// setZoom accepts 2 through 2000 and returns false outside that range, leaving the zoom unchanged.
// A page-width zoom that a resize would push outside the range is ignored too, so the zoom keeps
// its previous value.
void PreviewTest::zoomLimits() {
    TFormVat vat;
    auto* w = openPreview(vat.Report1);
    const int before = w->zoom();
    // So narrow that page width would be below 2 %: ignored.
    auto widthZoom = [w] {
        return std::lround(w->RpPreview->room().width() * 90.0 / w->RpPreview->pageSize100().width());
    };
    // A 12-pixel-wide window makes the page-width zoom fall below 2 %, so the width zoom set when
    // the window opened must stay.
    w->resize(12, 400);
    QCoreApplication::processEvents();
    QVERIFY(widthZoom() < 2);
    QCOMPARE(w->zoom(), before);
    QVERIFY(w->RpPreview->setZoom(2));
    QVERIFY(w->RpPreview->setZoom(2000));
    QVERIFY(!w->RpPreview->setZoom(1));
    QVERIFY(!w->RpPreview->setZoom(2001));
    // 2000 is still in effect because the refused setZoom(2001) did not change it.
    QCOMPARE(w->zoom(), 2000);
    // So wide that page width would pass 2000 %: ignored too.
    w->resize(18000, 300);
    QCoreApplication::processEvents();
    QVERIFY(widthZoom() > 2000);
    QCOMPARE(w->zoom(), 2000);
    delete w;
}

// After a resize, a fixed zoom keeps its percentage, while fit zoom is computed again for the new
// room. A larger window gives a larger zoom, and the sheet minus its 4 border pixels still fits
// inside the room.
void PreviewTest::resizeKeepsFixedZoomAndRefits() {
    TFormVat vat;
    auto* w = openPreview(vat.Report1, {800, 600});
    w->ZoomTo100Click();
    w->resize(1000, 700);
    QCoreApplication::processEvents();
    QCOMPARE(w->zoom(), 100);
    QCOMPARE(w->zoomKind(), ZoomKind::Fixed);

    w->ZoomToFitClick();
    const int small = w->zoom();
    w->resize(1200, 1000);
    QCoreApplication::processEvents();
    QVERIFY(w->zoom() > small);
    const QSize room = w->RpPreview->room(), sheet = w->RpPreview->sheetSize() - QSize(4, 4);
    QVERIFY(sheet.width() <= room.width() && sheet.height() <= room.height());
    delete w;
}

// The view is taller than 700 px of sheet at page width, so vertical scrolling is possible. The
// vertical origin follows the scroll bar with the opposite sign.
void PreviewTest::sheetCentredAndScrolledHome() {
    TFormVat vat;
    auto* w = openPreview(vat.Report1, {900, 700});
    w->store().setPages(threePages());
    w->showPage(1);
    // At page width the sheet is narrower than the view (centred) and taller (from the top).
    const QSize view = w->RpPreview->viewport()->size(), sheet = w->RpPreview->sheetSize();
    // Integer division centres the sheet. For example, a view 880 wide and a sheet 800 wide give
    // an x origin of 40.
    QCOMPARE(w->RpPreview->sheetOrigin().x(), (view.width() - sheet.width()) / 2);
    QCOMPARE(w->RpPreview->sheetOrigin().y(), 0);
    // Scrolled away, then a page change and a zoom change each go back to the top-left corner.
    w->RpPreview->verticalScrollBar()->setValue(200);
    QCOMPARE(w->RpPreview->sheetOrigin().y(), -200);
    // A page change must reset the vertical scroll. A change of zoom kind must reset both scroll
    // bars, which is why both were moved at 100 % first.
    w->NextPageClick();
    QCOMPARE(w->RpPreview->verticalScrollBar()->value(), 0);
    w->ZoomTo100Click();
    w->RpPreview->horizontalScrollBar()->setValue(50);
    w->RpPreview->verticalScrollBar()->setValue(50);
    w->ZoomToWidthClick();
    QCOMPARE(w->RpPreview->horizontalScrollBar()->value(), 0);
    QCOMPARE(w->RpPreview->verticalScrollBar()->value(), 0);
    delete w;
}

// A page whose drawings reach past its paper on the right and at the bottom, each kind after a
// picture (which clips itself to its own box) and a text run with a clip of its own.
report::StoredPage pageReachingPastItsPaper() {
    report::StoredPage page;
    QImage blue(20, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    report::DrawOp picture;
    picture.kind = report::DrawOp::Picture;
    // The same `blue` image is assigned to both picture ops.
    for (const QRectF& box : {QRectF(1900, 100, 400, 300), QRectF(1800, 2600, 900, 900)}) {
        picture.rect = picture.clip = box;
        picture.image = blue;
        page.ops.push_back(picture);
    }
    report::DrawOp fill;
    fill.rect = QRectF(1500, 200, 1500, 300);
    fill.color = 0xffff0000;
    page.ops.push_back(fill);
    report::DrawOp text;
    text.kind = report::DrawOp::Text;
    text.pos = QPointF(1700, 800);
    text.clip = QRectF(1700, 800, 1500, 400); // narrower than its run
    text.text = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    text.font = {QStringLiteral("DejaVu Sans"), 40, true};
    // The text width comes from the real font metrics, converted with pxToTenths. The run is
    // therefore measured as wider than its 1500-wide clip, and the clip, not the run width, must
    // stop it.
    text.textWidth = report::pxToTenths(report::metrics::width(text.font, text.text));
    page.ops.push_back(text);
    report::DrawOp line;
    line.kind = report::DrawOp::Line;
    line.p1 = QPointF(300, 1500);
    line.p2 = QPointF(3000, 3500);
    line.penWidth = 9;
    page.ops.push_back(line);
    report::DrawOp frame;
    frame.kind = report::DrawOp::Rectangle;
    frame.rect = QRectF(200, 2800, 900, 600);
    frame.penWidth = 5;
    frame.brushColor = 0xff00ff00;
    page.ops.push_back(frame);
    return page;
}

void PreviewTest::drawingStaysOnTheSheet_data() {
    // When the data row is false, the composed pages are replaced by pageReachingPastItsPaper().
    // When it is true, the composed transfer report is drawn after its orientation is set to
    // portrait.
    QTest::addColumn<bool>("transferInPortrait"); // else a saved preview reaching past its paper
    QTest::addColumn<int>("zoom");                // 0: page width
    QTest::newRow("saved preview, page width") << false << 0;
    QTest::newRow("saved preview, 100 %") << false << 100;
    QTest::newRow("saved preview, fit") << false << -1;
    QTest::newRow("transfer forms on portrait paper, page width") << true << 0;
    QTest::newRow("transfer forms on portrait paper, fit") << true << -1;
}

// Grabs what the viewport actually painted and checks every pixel outside the paper. Only the grey
// background and the black outline and shadow may appear there. At least one pixel inside the
// paper must not be white.
void PreviewTest::drawingStaysOnTheSheet() {
    QFETCH(bool, transferInPortrait);
    QFETCH(int, zoom);
    TPoczta transfer;
    transfer.CopyFormPicture();
    if (transferInPortrait)
        transfer.Report1.Page.setOrientation(report::poPortrait); // as chosen in Printer setup
    auto* w = openPreview(transfer.Report1, {900, 700});
    if (!transferInPortrait) {
        w->store().setPages({pageReachingPastItsPaper()});
        w->showPage(1);
    }
    QVERIFY(!w->store().page(1).landscape());
    if (zoom > 0)
        w->setZoomKind(ZoomKind::Fixed, zoom);
    else if (zoom < 0)
        w->ZoomToFitClick();
    QCoreApplication::processEvents();

    const QImage view = w->RpPreview->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = w->RpPreview->sheetOrigin();
    const QSize paper = w->RpPreview->sheetSize() - QSize(4, 4);
    // The outline around the paper, and the shadow along its right and bottom edges.
    const QRect outlined(origin, paper + QSize(2, 2));
    const QRect right(origin.x() + paper.width() + 2, origin.y() + 2, 2, paper.height() + 2);
    const QRect bottom(origin.x() + 2, origin.y() + paper.height() + 2, paper.width() + 2, 2);
    const QRect inside(origin + QPoint(1, 1), paper);
    int wrong = 0, inked = 0;
    QPoint first;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            const QPoint at(x, y);
            const QRgb pixel = view.pixel(at);
            QRgb expected = qRgb(0x80, 0x80, 0x80); // the view's background
            // Pixels on the paper are not compared; they only count as ink when not white.
            if (inside.contains(at)) {
                inked += pixel != qRgb(255, 255, 255);
                continue;
            }
            if (outlined.contains(at) || right.contains(at) || bottom.contains(at))
                expected = qRgb(0, 0, 0);
            // Every wrong pixel is counted, but only the first one is kept for the failure
            // message.
            if (pixel != expected && wrong++ == 0)
                first = at;
        }
    QVERIFY2(wrong == 0,
             qPrintable(QStringLiteral("%1 pixels off the sheet are drawn over, the first at %2, %3")
                            .arg(wrong)
                            .arg(first.x())
                            .arg(first.y())));
    QVERIFY(inked > 0); // the page itself is drawn
    delete w;
}

// Page numbers are 1-based within the three pages of threePages(). Ctrl with Page Up or Page Down
// jumps to the first or last page, but only when Ctrl is the sole modifier. The keypad flag does
// not count as another modifier. Any other combination acts as the plain key, and moves stop at
// the first and last pages.
void PreviewTest::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
              alt = Qt::AltModifier;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << none << 2 << 1;
    QTest::newRow("Page Up on page 1") << int(Qt::Key_PageUp) << none << 1 << 1;
    QTest::newRow("Ctrl+Page Up") << int(Qt::Key_PageUp) << ctrl << 3 << 1;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << none << 2 << 3;
    QTest::newRow("Page Down on the last page") << int(Qt::Key_PageDown) << none << 3 << 3;
    QTest::newRow("Ctrl+Page Down") << int(Qt::Key_PageDown) << ctrl << 1 << 3;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << 3 << 1;
    QTest::newRow("End") << int(Qt::Key_End) << none << 1 << 3;
    // Ctrl must be alone; with anything else the key is the plain one.
    QTest::newRow("Shift+Page Up") << int(Qt::Key_PageUp) << shift << 3 << 2;
    QTest::newRow("Ctrl+Shift+Page Up") << int(Qt::Key_PageUp) << (ctrl | shift) << 3 << 2;
    QTest::newRow("Ctrl+Alt+Page Down") << int(Qt::Key_PageDown) << (ctrl | alt) << 1 << 2;
    QTest::newRow("Alt+Page Down") << int(Qt::Key_PageDown) << alt << 1 << 2;
    QTest::newRow("Ctrl+keypad Page Down")
        << int(Qt::Key_PageDown) << (ctrl | int(Qt::KeypadModifier)) << 1 << 3;
}

// Each focus place starts again from `from`. Each one checks the current page, the status text and
// that the view shows the stored page itself.
void PreviewTest::keys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, from);
    QFETCH(int, to);
    TFormVat vat;
    auto* w = openPreview(vat.Report1);
    w->store().setPages(threePages());
    w->showPage(from);
    // The window sees the keys first, whichever of its controls has the focus: the page view,
    // the Close button, a button of the tool panel that F6 reached.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    const std::function<QWidget*()> places[] = {
        [w] { return static_cast<QWidget*>(w->RpPreview->viewport()); },
        [w] { return static_cast<QWidget*>(w->control<QPushButton>(QStringLiteral("Exit"))); },
        [w] {
            w->RpPreview->setFocus();
            QTest::keyClick(w->RpPreview, Qt::Key_F6);
            return QApplication::focusWidget();
        },
    };
    for (const auto& place : places) {
        w->showPage(from);
        QWidget* target = place();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w->currentPage(), to);
        QCOMPARE(w->statusText(), QStringLiteral("Page %1 of 3").arg(to));
        QCOMPARE(w->RpPreview->page(), &w->store().page(to));
    }
    delete w;
}

// With a single page, every navigation button and key, Ctrl+Page Up included, must leave page 1
// shown and the status unchanged.
void PreviewTest::onePageGoesNowhere() {
    TFormVat vat;
    auto* w = openPreview(vat.Report1);
    for (const char* button : {"NextPage", "LastPage", "PrevPage", "FirstPage"}) {
        w->control<QAbstractButton>(QString::fromLatin1(button))->click();
        QCOMPARE(w->currentPage(), 1);
    }
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_PageUp})
        QTest::keyClick(w->RpPreview->viewport(), key);
    QTest::keyClick(w->RpPreview->viewport(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(w->currentPage(), 1);
    QCOMPARE(w->statusText(), QStringLiteral("Page 1 of 1"));
    delete w;
}

void PreviewTest::accessibleNames() {
    TFormVat vat;
    auto* w = openPreview(vat.Report1);
    int buttons = 0;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        // Each button's accessible name is its tooltip. The only button without a tooltip is
        // expected to be named Close. There are 12 buttons in all.
        const QString expected = b->toolTip().isEmpty() ? QStringLiteral("Close") : b->toolTip();
        QCOMPARE(accessibleName(b), expected);
        ++buttons;
    }
    QCOMPARE(buttons, 12);
    // The status line reads as it shows, and follows the page.
    w->store().setPages(threePages());
    w->showPage(2);
    QCOMPARE(accessibleName(w->Status), QStringLiteral("Page 2 of 3"));
    // Alt+C and Esc close the window.
    QPointer<TRpStandardPreview> alive(w);
    QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!alive);
    w = openPreview(vat.Report1);
    alive = w;
    QTest::keyClick(w->RpPreview->viewport(), Qt::Key_Escape);
    QTRY_VERIFY(!alive);
}

// The focus starts in the page view. F6 moves it to the tool panel and arrow keys move it between
// buttons: Right goes from ZoomToFit to ZoomTo100, and Left from the first button wraps to Load.
// Return presses the focused button.
void PreviewTest::f6AndArrowsReachZoomTo100() {
    TFormVat vat;
    auto* w = openPreview(vat.Report1);
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), w->RpPreview);
    QVERIFY(w->zoom() != 100);
    auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    press(Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ZoomToFit"));
    press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ZoomTo100"));
    press(Qt::Key_Return);
    QCOMPARE(w->zoom(), 100);
    QCOMPARE(w->zoomKind(), ZoomKind::Fixed);
    QVERIFY(w->control<QAbstractButton>(QStringLiteral("ZoomTo100"))->isChecked());
    QVERIFY(!w->control<QAbstractButton>(QStringLiteral("ZoomToWidth"))->isChecked());
    // Left from the first button wraps to the panel's last, Load; Esc is still the Close button
    press(Qt::Key_Home); // the window's key: first page, the focus stays
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ZoomTo100"));
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Load"));
    // F6 again: back to the page view, which keeps its keys
    press(Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), w->RpPreview);
    QPointer<TRpStandardPreview> alive(w);
    // F6 moves the focus from the view back to the panel, so Esc is pressed in the panel and must
    // still close the window.
    press(Qt::Key_F6);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!alive);
}

// Each zoom button is driven through both the toggle and the press accessible actions.
void PreviewTest::readersZoomActionsZoom_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<ZoomKind>("kind");
    for (const QString& action :
         {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}) {
        QTest::newRow(qPrintable("fit, " + action)) << "ZoomToFit" << action << ZoomKind::Fit;
        QTest::newRow(qPrintable("100 %, " + action)) << "ZoomTo100" << action << ZoomKind::Fixed;
        QTest::newRow(qPrintable("width, " + action)) << "ZoomToWidth" << action << ZoomKind::Width;
    }
}

void PreviewTest::readersZoomActionsZoom() {
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(ZoomKind, kind);
    TFormVat vat;
    auto* w = openPreview(vat.Report1, {900, 500});
    // from another zoom than the button's
    kind == ZoomKind::Fit ? w->ZoomTo100Click() : w->ZoomToFitClick();
    const int before = w->zoom();
    auto* b = w->control<QAbstractButton>(button);
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(b)->actionInterface();
    QVERIFY(actions->actionNames().contains(action));
    actions->doAction(action);
    QCoreApplication::processEvents();
    // the zoom changes, not only the button's look
    QCOMPARE(w->zoomKind(), kind);
    QVERIFY(w->zoom() != before);
    if (kind == ZoomKind::Fixed)
        QCOMPARE(w->zoom(), 100);
    QVERIFY(b->isChecked());
    delete w;
}

void PreviewTest::statusIsAnnouncedWhenThePageChanges() {
    // Static so the captureless lambda passed as the announcement sink can write to it. It is
    // cleared first because it survives from earlier runs.
    static std::vector<std::pair<QAccessible::Role, QString>> heard;
    heard.clear();
    TFormVat vat;
    auto* w = openPreview(vat.Report1);
    w->store().setPages(threePages());
    w->showPage(1);
    // Only ObjectShow events that carry an accessible interface are recorded, as pairs of role and
    // name.
    kit::setAnnouncementSink([](QAccessibleEvent* event) {
        if (event->type() == QAccessible::ObjectShow)
            if (QAccessibleInterface* a = event->accessibleInterface())
                heard.emplace_back(a->role(), a->text(QAccessible::Name));
    });
    QTest::keyClick(w->RpPreview->viewport(), Qt::Key_PageDown);
    QTest::keyClick(w->RpPreview->viewport(), Qt::Key_End);
    // This press adds nothing to `heard`, so exactly three announcements are expected.
    QTest::keyClick(w->RpPreview->viewport(), Qt::Key_PageDown); // nowhere to go: nothing to tell
    w->control<QAbstractButton>(QStringLiteral("FirstPage"))->click();
    // The sink is removed before comparing, so no later announcement reaches `heard`.
    kit::setAnnouncementSink(nullptr);
    using Heard = std::vector<std::pair<QAccessible::Role, QString>>;
    QCOMPARE(heard, (Heard{{QAccessible::Notification, "Page 2 of 3"},
                           {QAccessible::Notification, "Page 3 of 3"},
                           {QAccessible::Notification, "Page 1 of 3"}}));
    delete w;
}

// Saving with filter 0 to a name without an extension must write `sheet.rpv`. Loading it into
// another window must replace that window's three pages with the saved page, show page 1, refresh
// the status and return to page-width zoom, all without a message box.
void PreviewTest::saveAndLoad() {
    TPoczta transfer;
    transfer.CopyFormPicture();
    QTemporaryDir dir;
    FileDialogStub dialogs;
    testing::MessageRecorder boxes;
    auto* w = openPreview(transfer.Report1);
    dialogs.saveAnswer = {dir.filePath(QStringLiteral("sheet")), 0};
    w->SaveClick();
    QCOMPARE(dialogs.offered, TRpStandardPreview::saveFilters);
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("sheet.rpv")))); // the type's extension added
    QVERIFY(boxes.boxes.empty());

    // Another preview with other pages loads them: page 1 shown, status refreshed.
    TFormVat vat;
    auto* other = openPreview(vat.Report1);
    other->store().setPages(threePages());
    other->showPage(3);
    dialogs.openAnswer = dir.filePath(QStringLiteral("sheet.rpv"));
    other->LoadClick();
    QCOMPARE(dialogs.offered, TRpStandardPreview::loadFilters);
    QVERIFY(boxes.boxes.empty());
    QVERIFY(other->store().samePages(w->store()));
    QCOMPARE(other->currentPage(), 1);
    QCOMPARE(other->statusText(), QStringLiteral("Page 1 of 1"));
    QCOMPARE(other->RpPreview->page(), &other->store().page(1));
    QCOMPARE(other->zoomKind(), ZoomKind::Width);
    delete other;
    delete w;
}

// Text export must equal exportText of the stored pages, and the report must be available
// afterwards. The PDF must declare PDF/A-1b, hold its images uncompressed rather than as JPEG, and
// store images shared by several picture ops once.
void PreviewTest::saveTypes() {
    TPoczta transfer;
    transfer.CopyFormPicture();
    QTemporaryDir dir;
    FileDialogStub dialogs;
    testing::MessageRecorder boxes;
    auto* w = openPreview(transfer.Report1);

    // Text: the report composed again into the file.
    dialogs.saveAnswer = {dir.filePath(QStringLiteral("sheet.txt")), 1};
    w->SaveClick();
    QFile text(dir.filePath(QStringLiteral("sheet.txt")));
    QVERIFY(text.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(text.readAll()), report::exportText(w->store()));
    QVERIFY(transfer.Report1.Available());

    // PDF: PDF/A-1b, fonts embedded, the form picture's copies stored once.
    dialogs.saveAnswer = {dir.filePath(QStringLiteral("sheet.pdf")), 2};
    w->SaveClick();
    QVERIFY(boxes.boxes.empty());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"),
               {QStringLiteral("-meta"), dir.filePath(QStringLiteral("sheet.pdf"))});
    QVERIFY(info.waitForFinished());
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(meta.contains(QStringLiteral("pdfaid:part=\"1\"")) &&
                 meta.contains(QStringLiteral("pdfaid:conformance=\"B\"")),
             qPrintable(meta));
    QProcess images;
    images.start(QStringLiteral("pdfimages"),
                 {QStringLiteral("-list"), dir.filePath(QStringLiteral("sheet.pdf"))});
    QVERIFY(images.waitForFinished());
    QSet<QString> objects;
    int drawn = 0;
    // pdfimages -list prints two header lines, skipped by mid(2). In each row, field 8 is the
    // encoding and field 10 the object number. Rows with fewer than 12 fields, such as the
    // trailing empty line, are skipped.
    for (const QString& line : QString::fromUtf8(images.readAllStandardOutput()).split(u'\n').mid(2)) {
        const QStringList f = line.simplified().split(u' ');
        if (f.size() < 12)
            continue;
        ++drawn;
        objects << f[10];
        QCOMPARE(f[8], QStringLiteral("image")); // not "jpeg": lossless
    }
    int pictures = 0;
    QSet<qint64> distinct;
    for (const report::DrawOp& op : w->store().page(1).ops)
        if (op.kind == report::DrawOp::Picture) {
            ++pictures;
            // QImage copies share a cacheKey, so `distinct` counts the different images behind the
            // picture ops.
            distinct << op.image.cacheKey();
        }
    QCOMPARE(drawn, pictures);
    QCOMPARE(objects.size(), distinct.size());
    // Fewer distinct images than picture ops, and as many PDF objects as distinct images, shows
    // that repeated pictures share one object.
    QVERIFY(distinct.size() < pictures);
    delete w;
}

void PreviewTest::failedSaveReports() {
    TFormVat vat;
    QTemporaryDir dir;
    FileDialogStub dialogs;
    testing::MessageRecorder boxes;
    auto* w = openPreview(vat.Report1);
    // An empty regular file named `plain` makes `plain/out.file` unwritable. The system error text
    // is therefore "Not a directory".
    QFile plain(dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Each of the three save types must report the failure in exactly one Stop box. The box names
    // the path, followed by a colon and the system's reason.
    for (int type : {0, 1, 2}) {
        const QString path =
            dir.filePath(QStringLiteral("plain/out.file")); // a file where a folder should be
        dialogs.saveAnswer = {path, type};
        boxes.boxes.clear();
        QTest::mouseClick(w->control<QAbstractButton>(QStringLiteral("Save")), Qt::LeftButton);
        QCOMPARE(boxes.boxes.size(), size_t(1));
        QCOMPARE(boxes.boxes[0].icon, platform::BoxIcon::Stop);
        QVERIFY2(boxes.boxes[0].text.startsWith(QStringLiteral("Cannot write file ") + path + u':'),
                 qPrintable(boxes.boxes[0].text));
        QVERIFY(boxes.boxes[0].text.contains(QStringLiteral("Not a directory")));
    }
    delete w;
}

void PreviewTest::loadMissingOrBrokenKeepsPages_data() {
    // An empty content means no file is created, so the dialog's answer names a missing file.
    QTest::addColumn<QByteArray>("content"); // empty: no such file
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << "File does not exist.";
    QTest::newRow("not a saved preview") << QByteArray("%PDF-1.4 not ours") << "Cannot read file ";
}

// A failed load must leave the pages, the current page and the status as they were, and show one
// box whose text starts with the row's message.
void PreviewTest::loadMissingOrBrokenKeepsPages() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TFormVat vat;
    QTemporaryDir dir;
    FileDialogStub dialogs;
    testing::MessageRecorder boxes;
    auto* w = openPreview(vat.Report1);
    w->store().setPages(threePages());
    w->showPage(2);
    const std::vector<report::StoredPage> before = w->store().pages();
    dialogs.openAnswer = dir.filePath(QStringLiteral("in.rpv"));
    if (!content.isEmpty()) {
        QFile f(dialogs.openAnswer);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QTest::mouseClick(w->control<QAbstractButton>(QStringLiteral("Load")), Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QVERIFY2(boxes.boxes[0].text.startsWith(message), qPrintable(boxes.boxes[0].text));
    QVERIFY(w->store().pages() == before);
    QCOMPARE(w->currentPage(), 2);
    QCOMPARE(w->statusText(), QStringLiteral("Page 2 of 3"));
    delete w;
}

void PreviewTest::loadTypedNameOfNoFileSaysTheFileDoesNotExist() {
    // The real dialog, in the working folder, where the name typed names no file.
    TFormVat vat;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString before = QDir::currentPath();
    // The working folder is switched to an empty temporary folder, so the typed name resolves
    // there and names no file. It is restored right after the click, which runs the dialog before
    // it returns.
    QDir::setCurrent(folder.path());
    testing::MessageRecorder boxes;
    auto* w = openPreview(vat.Report1);
    const std::vector<report::StoredPage> pages = w->store().pages();
    testing::FileDialogTyping user(QStringLiteral("brak.rpv"));
    QTest::mouseClick(w->control<QAbstractButton>(QStringLiteral("Load")), Qt::LeftButton);
    QDir::setCurrent(before);
    QVERIFY(user.typed());
    // An empty refusal and a single box with exactly this text mean the message came from the
    // preview, not from the dialog.
    QCOMPARE(user.refusal(), QString());
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("File does not exist."));
    QVERIFY(w->store().pages() == pages);
    QCOMPARE(w->statusText(), QStringLiteral("Page 1 of 1"));
    delete w;
}

void PreviewTest::noPrinterIsSilent() {
    // Counts calls and always accepts. setup.runs staying at 0 shows the setup dialog was never
    // reached.
    struct SetupSpy : report::PrintSetupDialog {
        int runs = 0;
        bool run(report::PrintSetupValues&) override { return ++runs, true; }
    } setup;
    report::setPrintSetupDialog(&setup);
    testing::MessageRecorder boxes;
    TFormVat vat;
    // With no printer, Print() returns NoPrinter. The Print and PrintSetup buttons must then do
    // nothing visible: no setup dialog, no message box and no shown progress window.
    QCOMPARE(report::Print(vat.Report1), report::PrintResult::NoPrinter);
    auto* w = openPreview(vat.Report1);
    QTest::mouseClick(w->control<QAbstractButton>(QStringLiteral("Print")), Qt::LeftButton);
    QTest::mouseClick(w->control<QAbstractButton>(QStringLiteral("PrintSetup")), Qt::LeftButton);
    QCOMPARE(setup.runs, 0);
    QVERIFY(boxes.boxes.empty());
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<report::TRpProgressForm*>(top) || !top->isVisible());
    report::setPrintSetupDialog(nullptr);
    delete w;
}

// The window has a fixed size of 147×84. The bar sits 10 px from each side: 147 − 2 × 10 = 127
// wide. The label shows the percentage followed by two spaces and "Completed".
void PreviewTest::progressWindow() {
    report::TRpProgressForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Printing progress"));
    QCOMPARE(form.size(), QSize(147, 84));
    QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(form.Info->text(), QString());
    form.setProgress(50);
    QCOMPARE(form.Info->text(), QStringLiteral("50%  Completed"));
    QCOMPARE(form.ProgressBar1->value(), 50);
    // 52 is not a multiple of 5, so both the label and the bar keep showing 50.
    form.setProgress(52); // only multiples of 5 move it
    QCOMPARE(form.Info->text(), QStringLiteral("50%  Completed"));
    QCOMPARE(form.ProgressBar1->value(), 50);
    QCOMPARE(form.ProgressBar1->geometry(), QRect(10, 10, 127, 15));
    QCOMPARE(accessibleName(form.CancelButton), QStringLiteral("Cancel"));
    QSignalSpy cancel(&form, &report::TRpProgressForm::cancelRequested);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Esc must emit cancelRequested exactly once and leave the form marked as cancelled.
    QTest::keyClick(&form, Qt::Key_Escape);
    QCOMPARE(cancel.size(), 1);
    QVERIFY(form.cancelled());
}

// The moc include that follows is needed because PreviewTest is declared with Q_OBJECT inside this
// .cpp file.
LEDGORA_TEST_MAIN(PreviewTest)
#include "tst_preview.moc"
