// The report engine on small hand-built reports: composition, text layout, shapes, pictures,
// frames, the cancel mark and the renderers.
#include "report/Report.h"
#include "report/TextMetrics.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace report;

namespace {

// A band filled with its own colour, so that its place on the page can be found.
TRpBand& addBand(TReport& r, TRpBandType type, double height, QRgb color) {
    // The report takes ownership of the band. The returned reference lets a test set flags such as
    // ForceNewPage, or link group bands to a sub-detail, after adding it.
    auto band = std::make_unique<TRpBand>(type);
    band->Height = height;
    band->Color = color;
    return r.addBand(std::move(band));
}

// Sub-details are bound to the report as their master. PrintIfEmpty is switched on so that they
// print in these reports, which have no data behind them; printIfEmptyOff turns it off to check
// the other case. PrintBefore decides whether the band comes ahead of the detail band or after it
// (see bandOrderAndPositions).
TRpSubDetail& addSubDetail(TReport& r, double height, QRgb color, bool printBefore) {
    auto sub = std::make_unique<TRpSubDetail>();
    sub->Master = &r;
    sub->Height = height;
    sub->Color = color;
    sub->PrintBefore = printBefore;
    sub->PrintIfEmpty = true;
    return r.addBand(std::move(sub));
}

// The caption is set after the bounds because, with AutoSize on, setCaption resizes the element
// from its current edges (see autoSizeKeepsEdge). The bounds are in screen pixels and become
// tenths of a millimetre.
TRpLabel& addLabel(TRpBand& band, const QString& text, QRectF pixels, bool autoSize = true) {
    auto label = std::make_unique<TRpLabel>(QStringLiteral("L"));
    label->AutoSize = autoSize;
    label->setPixelBounds(pixels.x(), pixels.y(), pixels.width(), pixels.height());
    label->setCaption(text);
    return band.add(std::move(label));
}

// (page, top) of every fill in `color`, in drawing order.
QList<QPair<int, double>> placesOf(const PageStore& store, QRgb color) {
    // Pages are numbered from 1. Bands are told apart only by their fill colour, so two bands
    // sharing a colour would both show up here.
    QList<QPair<int, double>> out;
    for (int n = 1; n <= store.pageCount(); ++n)
        for (const DrawOp& op : store.page(n).ops)
            if (op.kind == DrawOp::FillRect && op.color == color)
                out << qMakePair(n, op.rect.top());
    return out;
}

QList<const DrawOp*> textOps(const StoredPage& page) {
    // The pointers point into the page's own op list, so the page must outlive the returned list.
    QList<const DrawOp*> out;
    for (const DrawOp& op : page.ops)
        if (op.kind == DrawOp::Text)
            out << &op;
    return out;
}

// Distinct opaque colours, one per band in a test, so that placesOf can find each band's fill.
constexpr QRgb c1 = 0xff000001, c2 = 0xff000002, c3 = 0xff000003, c4 = 0xff000004, c5 = 0xff000005,
               c6 = 0xff000006, c7 = 0xff000007, c8 = 0xff000008;

// This is the text font of a default TRpFont. The tests measure with it because the labels and
// memos they build leave their Font unchanged.
TextFont times10() {
    return textFont(TRpFont{});
}

} // namespace

// QtTest runs each private slot as a test. A slot named X_data fills the table of rows that X
// reads through QFETCH, and X runs once per row.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    void bandOrderAndPositions();
    void pageFooterEndsAtBottomMargin();
    void orientationTurnsTheSheet();
    void pageHeaderAndFooterOptions_data();
    void pageHeaderAndFooterOptions();
    void printIfEmptyOff_data();
    void printIfEmptyOff();
    void pageHeaderForceNewPageAddsNoPage();
    void bandThatDoesNotFitStartsNewPage_data();
    void bandThatDoesNotFitStartsNewPage();
    void forceNewPageOnBodyBands();
    void bandTallerThanPageDoesNotLoop();
    void alignToBottom();
    void roundingHalfToEven_data();
    void roundingHalfToEven();
    void autoSizeKeepsEdge_data();
    void autoSizeKeepsEdge();
    void wordWrap_data();
    void wordWrap();
    void linesBeyondHeight_data();
    void linesBeyondHeight();
    void italicRightAlignedShift();
    void shapes();
    void framesAreStripesOfDevicePixels_data();
    void framesAreStripesOfDevicePixels();
    void pictures();
    void cancelMark();
    void composeWhileComposingIsIgnored();
    void rendererOffset();
    void runSeenInPartShowsAsWhole_data();
    void runSeenInPartShowsAsWhole();
    void runPastThePaperWritesWhatIsOnIt();
    void textExport();
};

void TestReport::bandOrderAndPositions() {
    TReport r;
    addBand(r, rbPageHeader, 50, c1);
    addBand(r, rbTitle, 60, c2);
    addBand(r, rbDetail, 70, c3);
    addBand(r, rbSummary, 80, c4);
    // In bandOrderAndPositions, both sub-details are 'after' and 'before' only through
    // PrintBefore. The order in which they are added does not place them.
    auto& after = addSubDetail(r, 90, c5, false);
    auto& before = addSubDetail(r, 20, c6, true);
    // A sub-detail's group header and footer are separate bands, linked by pointer. They print
    // around their sub-detail, not where they were added to the report.
    after.HeaderBand = &addBand(r, rbGroupHeader, 30, c7);
    after.FooterBand = &addBand(r, rbGroupFooter, 40, c8);
    PageStore store;
    QVERIFY(r.Compose(store));
    // Everything fits on one page, so that page is both the last finished one and the only one.
    // The store is marked finished.
    QCOMPARE(store.pageCount(), 1);
    QCOMPARE(store.lastFinishedPage(), 1);
    QVERIFY(store.finished());
    // page header, title, before-list, detail, after-list (header, itself, footer), summary
    const QList<QPair<QRgb, double>> expected = {{c1, 100}, {c2, 150}, {c6, 210}, {c3, 230},
                                                 {c7, 300}, {c5, 330}, {c8, 420}, {c4, 460}};
    // Tops are traced from the top margin of 100 by each band's height: 100+50=150, 150+60=210,
    // 210+20=230, 230+70=300, 300+30=330, 330+90=420, 420+40=460.
    for (const auto& [color, top] : expected) {
        const auto places = placesOf(store, color);
        QCOMPARE(places.size(), 1);
        QCOMPARE(places[0].second, top);
    }
    // Bands span the margins.
    for (const DrawOp& op : store.page(1).ops)
        if (op.kind == DrawOp::FillRect && op.color == c3)
            QCOMPARE(op.rect, QRectF(100, 230, 1900, 70));
}

void TestReport::pageFooterEndsAtBottomMargin() {
    // The footer is 16 px, or 42.33 tenths, so its top is 2970 − 100 − 42.33 = 2827.67, which
    // rounds to 2828. This holds with no body, a short body or a tall one.
    for (double body : {0.0, 300.0, 1700.0}) {
        TReport r;
        addBand(r, rbPageFooter, pxToTenths(16), c1);
        if (body > 0)
            addBand(r, rbTitle, body, c2);
        PageStore store;
        r.Compose(store);
        QCOMPARE(placesOf(store, c1), (QList<QPair<int, double>>{{1, 2828.0}}));
    }
}

void TestReport::orientationTurnsTheSheet() {
    TReport r;
    addBand(r, rbPageFooter, pxToTenths(16), c1);
    addBand(r, rbTitle, 100, c2);
    // Landscape swaps the sheet's two sides: 2100 and 2970 trade places in Values(). The band
    // width becomes 2970 − 2·100 = 2770.
    r.Page.setOrientation(poLandscape);
    QCOMPARE(r.Page.Values(), (std::array<double, 7>{100, 2100, 100, 2970, 100, 100, 0}));
    QCOMPARE(r.bandWidth(), 2770.0);
    PageStore store;
    r.Compose(store);
    QVERIFY(store.page(1).landscape());
    QCOMPARE(placesOf(store, c1), (QList<QPair<int, double>>{{1, 1958.0}})); // 2100 − 100 − 42.33
    // Composing again into the same store replaces the earlier pages: only one footer place is
    // found, now back at the portrait position.
    r.Page.setOrientation(poPortrait);
    r.Compose(store);
    QVERIFY(!store.page(1).landscape());
    QCOMPARE(placesOf(store, c1), (QList<QPair<int, double>>{{1, 2828.0}}));
}

void TestReport::pageHeaderAndFooterOptions_data() {
    QTest::addColumn<bool>("firstPageHeader");
    QTest::addColumn<bool>("lastPageFooter");
    QTest::newRow("both") << true << true;
    QTest::newRow("no first header") << false << true;
    QTest::newRow("no last footer") << true << false;
    QTest::newRow("neither") << false << false;
}

void TestReport::pageHeaderAndFooterOptions() {
    QFETCH(bool, firstPageHeader);
    QFETCH(bool, lastPageFooter);
    TReport r;
    // FirstPageHeader only governs page 1, and LastPageFooter only governs the last page.
    r.Options.FirstPageHeader = firstPageHeader;
    r.Options.LastPageFooter = lastPageFooter;
    addBand(r, rbPageHeader, 100, c1);
    addBand(r, rbPageFooter, 100, c2);
    addBand(r, rbTitle, 100, c3);
    PageStore store;
    r.Compose(store);
    QCOMPARE(store.pageCount(), 1);
    QCOMPARE(placesOf(store, c1).size(), firstPageHeader ? 1 : 0);
    QCOMPARE(placesOf(store, c2).size(), lastPageFooter ? 1 : 0);
    // Without the page header the title takes the top margin.
    QCOMPARE(placesOf(store, c3)[0].second, firstPageHeader ? 200.0 : 100.0);

    // On a two-page report only page 1 and the last page are concerned.
    addBand(r, rbDetail, 2600, c4);
    // The 2600-tenth detail cannot share page 1 with the title, so a second page starts. On it, a
    // header left out of page 1 still prints, and a footer left out of the last page still prints
    // on page 1.
    r.Compose(store);
    QCOMPARE(store.pageCount(), 2);
    QCOMPARE(placesOf(store, c1).size(), firstPageHeader ? 2 : 1);
    QCOMPARE(placesOf(store, c2).size(), lastPageFooter ? 2 : 1);
}

void TestReport::printIfEmptyOff_data() {
    QTest::addColumn<bool>("reportPrints");
    QTest::addColumn<bool>("subDetailPrints");
    QTest::newRow("report") << false << true;
    QTest::newRow("sub-detail") << true << false;
}

void TestReport::printIfEmptyOff() {
    QFETCH(bool, reportPrints);
    QFETCH(bool, subDetailPrints);
    TReport r;
    // Either the whole report or only its sub-detail has PrintIfEmpty off; the data table sets one
    // of the two false.
    r.PrintIfEmpty = reportPrints;
    addBand(r, rbPageHeader, 100, c1);
    addBand(r, rbTitle, 100, c2);
    auto& sub = addSubDetail(r, 100, c3, false);
    sub.PrintIfEmpty = subDetailPrints;
    sub.HeaderBand = &addBand(r, rbGroupHeader, 100, c5);
    sub.FooterBand = &addBand(r, rbGroupFooter, 100, c6);
    addBand(r, rbSummary, 100, c7);
    addBand(r, rbPageFooter, 100, c4);
    auto shape = std::make_unique<TRpShape>(QStringLiteral("OnPage"));
    // A printable added to the report itself rather than to a band. Nothing here sets its bounds.
    r.addPrintable(std::move(shape));
    PageStore store;
    r.Compose(store);
    QCOMPARE(store.pageCount(), 1);
    // Page header and footer print in both cases, even when the report's own bands are left out.
    QCOMPARE(placesOf(store, c1).size(), 1);
    QCOMPARE(placesOf(store, c4).size(), 1);
    QCOMPARE(placesOf(store, c2).size(), reportPrints ? 1 : 0);
    // Neither way prints the sub-detail, its header or its footer, nor leaves room for them:
    // the summary follows the title directly.
    QCOMPARE(placesOf(store, c3).size(), 0);
    QCOMPARE(placesOf(store, c5).size(), 0);
    QCOMPARE(placesOf(store, c6).size(), 0);
    QCOMPARE(placesOf(store, c7).size(), reportPrints ? 1 : 0);
    if (reportPrints)
        QCOMPARE(placesOf(store, c7)[0].second, 300.0);
    // The page-level shape is drawn after the footer, from the paper's corner.
    const DrawOp& last = store.page(1).ops.back();
    QCOMPARE(last.kind, DrawOp::Rectangle);
    QCOMPARE(last.rect.topLeft(), QPointF(0, 0));
}

void TestReport::pageHeaderForceNewPageAddsNoPage() {
    TReport r;
    // A 1000-tenth header ends at 1100.
    auto& header = addBand(r, rbPageHeader, 1000, c1);
    // These flags would open a page or column each time the header prints. The single page
    // expected below shows they are not acted on for a page header.
    header.ForceNewPage = true;
    header.ForceNewColumn = true;
    addBand(r, rbGroupFooter, 100, c2);
    auto& sub = addSubDetail(r, 300, c3, false);
    sub.ForceNewPage = false;
    addBand(r, rbPageFooter, 40, c4);
    PageStore store;
    r.Compose(store);
    QCOMPARE(store.pageCount(), 1);
    // 1100 = top margin 100 + header 1000. Nothing takes room between the header and the
    // sub-detail, not even the group footer added before it, which no sub-detail refers to.
    QCOMPARE(placesOf(store, c3), (QList<QPair<int, double>>{{1, 1100.0}}));
}

void TestReport::bandThatDoesNotFitStartsNewPage_data() {
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("page");
    // Below the title 2970 − 100 − 100 (footer) − (100 + 200 + 1500) = 970 tenths are left.
    QTest::newRow("far too tall") << 1000.0 << 2;
    QTest::newRow("a tenth too tall") << 971.0 << 2;
    // The fit test is inclusive: a band exactly as tall as the room left stays on page 1.
    QTest::newRow("exactly fills the room") << 970.0 << 1;
}

void TestReport::bandThatDoesNotFitStartsNewPage() {
    QFETCH(double, height);
    QFETCH(int, page);
    TReport r;
    addBand(r, rbPageHeader, 200, c1);
    addBand(r, rbPageFooter, 100, c2);
    addBand(r, rbTitle, 1500, c3);
    addSubDetail(r, height, c4, false);
    QList<int> startedPages;
    // The handler records the page number at each page start. Together with pageFinished, this
    // shows that every page is both started and finished, in order.
    r.OnStartPage = [&](TReport& sender) { startedPages << sender.PageNumber(); };
    PageStore store;
    QList<int> finished;
    store.pageFinished = [&](int n) { finished << n; };
    r.Compose(store);
    QCOMPARE(store.pageCount(), page);
    QList<int> pages;
    QList<QPair<int, double>> headers, footers;
    for (int n = 1; n <= page; ++n) {
        pages << n;
        headers << qMakePair(n, 100.0);
        // Footer top = 2970 − bottom margin 100 − footer height 100 = 2770, on every page.
        footers << qMakePair(n, 2770.0);
    }
    // A new page starts again with the page-start event and the page header.
    QCOMPARE(startedPages, pages);
    QCOMPARE(finished, pages);
    QCOMPARE(placesOf(store, c1), headers);
    QCOMPARE(placesOf(store, c2), footers);
    // On page 1 the sub-detail sits at 1800 = 100 + 200 (header) + 1500 (title). On page 2 it sits
    // at 300 = 100 + 200 (header), because the title prints only once.
    QCOMPARE(placesOf(store, c4), (QList<QPair<int, double>>{{page, page == 1 ? 1800.0 : 300.0}}));
    QCOMPARE(r.PageNumber(), page);
}

void TestReport::forceNewPageOnBodyBands() {
    TReport r;
    auto& first = addSubDetail(r, 100, c1, false);
    auto& second = addSubDetail(r, 100, c2, false);
    auto& column = addSubDetail(r, 100, c3, false);
    auto& column2 = addSubDetail(r, 100, c4, false);
    first.ForceNewPage = second.ForceNewPage = true;       // the first request on page 1 is ignored
    column.ForceNewColumn = column2.ForceNewColumn = true; // one column: a new column is a new page
    PageStore store;
    r.Compose(store);
    // c1 and c2 are split by a page break. c3 stays under c2 on page 2 at 100 + 100 = 200, even
    // though it asks for a new column. c4 opens page 3. That makes three pages in all.
    QCOMPARE(store.pageCount(), 3);
    QCOMPARE(placesOf(store, c1), (QList<QPair<int, double>>{{1, 100.0}}));
    QCOMPARE(placesOf(store, c2), (QList<QPair<int, double>>{{2, 100.0}}));
    QCOMPARE(placesOf(store, c3), (QList<QPair<int, double>>{{2, 200.0}}));
    QCOMPARE(placesOf(store, c4), (QList<QPair<int, double>>{{3, 100.0}}));
}

void TestReport::bandTallerThanPageDoesNotLoop() {
    TReport r;
    addBand(r, rbPageHeader, 100, c1);
    // Together with the header, the title takes the first 200 tenths, so a band opening any later
    // page also starts at 200.
    addBand(r, rbTitle, 100, c2);
    addSubDetail(r, 5000, c3, false);
    auto& late = addSubDetail(r, 3000, c4, false);
    late.ForceNewPage = true; // ignored as the first request; it still must not overflow page 2
    PageStore store;
    r.Compose(store);
    // A band too tall for any page goes to a page of its own once, then the next one follows.
    QCOMPARE(placesOf(store, c3), (QList<QPair<int, double>>{{2, 200.0}}));
    // The 3000-tenth band could not fit below the 5000-tenth one either; it gets page 3 at the
    // same top of 200.
    QCOMPARE(placesOf(store, c4), (QList<QPair<int, double>>{{3, 200.0}}));
    QCOMPARE(store.pageCount(), 3);
}

void TestReport::alignToBottom() {
    TReport r;
    addBand(r, rbPageFooter, pxToTenths(16), c1);
    // A non-integral height shows that the bottom-aligned top is rounded to whole tenths: 2627.27
    // becomes 2627.
    auto& band = addSubDetail(r, 200.4, c2, false);
    band.AlignToBottom = true;
    PageStore store;
    r.Compose(store);
    // 2970 − 100 − 200.4 − 42.33 = 2627.27
    QCOMPARE(placesOf(store, c2), (QList<QPair<int, double>>{{1, 2627.0}}));
}

// In every row the title starts at the top margin, so next = 100 + the title height rounded to
// whole tenths, with halves going to the even neighbour. For example, 100.5 → 100 → 200, 101.5 →
// 102 → 202 and 1002.77 → 1003 → 1103.
void TestReport::roundingHalfToEven_data() {
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("next");
    QTest::newRow("half down to even") << 100.5 << 200.0;
    QTest::newRow("half up to even") << 101.5 << 202.0;
    QTest::newRow("below half") << 238.125 << 338.0;
    QTest::newRow("above half") << 1002.77 << 1103.0;
}

void TestReport::roundingHalfToEven() {
    QFETCH(double, height);
    QFETCH(double, next);
    TReport r;
    addBand(r, rbTitle, height, c1);
    // The sub-detail only marks where the title ends.
    addSubDetail(r, 10, c2, false);
    PageStore store;
    r.Compose(store);
    QCOMPARE(placesOf(store, c2)[0].second, next);
}

void TestReport::autoSizeKeepsEdge_data() {
    QTest::addColumn<int>("alignment");
    QTest::newRow("left") << int(taLeftJustify);
    QTest::newRow("right") << int(taRightJustify);
    QTest::newRow("centre") << int(taCenter);
}

void TestReport::autoSizeKeepsEdge() {
    QFETCH(int, alignment);
    TRpLabel label;
    label.Alignment = TAlignment(alignment);
    // At 45 × 5 px the bounds are smaller than the caption set next, so AutoSize has to grow both
    // the width and the height.
    label.setPixelBounds(100, 10, 45, 5);
    // These edges are taken in tenths before the caption changes. Each alignment must keep its own
    // edge (left, right or centre) where it was.
    const double left = label.Left, right = label.Left + label.Width, centre = label.Left + label.Width / 2;
    label.setCaption(QStringLiteral("a much longer caption"));
    const TextFont font = times10();
    // The new width is the caption's pixel width plus one pixel, converted to tenths.
    QCOMPARE(label.Width, pxToTenths(metrics::width(font, label.Caption()) + 1));
    // Raised to one line of text plus a pixel.
    QCOMPARE(label.Height, pxToTenths(metrics::lineHeight(font) + 1));
    switch (label.Alignment) {
    case taLeftJustify:
        QCOMPARE(label.Left, left);
        break;
    case taRightJustify:
        QCOMPARE(label.Left + label.Width, right);
        break;
    case taCenter:
        QCOMPARE(label.Left + label.Width / 2, centre);
        break;
    }
    // Lines end at carriage returns; the widest counts, line feeds are dropped.
    label.setCaption(QStringLiteral("x\r\nwider line"));
    QCOMPARE(label.textLines(), (QStringList{QStringLiteral("x"), QStringLiteral("wider line")}));
    QCOMPARE(label.Width, pxToTenths(metrics::width(font, QStringLiteral("wider line")) + 1));
}

void TestReport::wordWrap_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fits"); // the element is exactly as wide as this
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("two words a line") << "alpha beta gamma"
                                      << "alpha beta " << QStringList{"alpha beta ", "gamma"};
    // The hyphen stays at the end of the first line, and the break comes after it.
    QTest::newRow("hyphen stays with its word") << "ab-cd-ef"
                                                << "ab-cd-" << QStringList{"ab-cd-", "ef"};
    // A word wider than the element is cut to what fits on a line of its own. The rest of that
    // word is not printed, and the next word starts a new line.
    QTest::newRow("long word cut, rest dropped") << "ab abcdefghijkl cd"
                                                 << "abcdef" << QStringList{"ab ", "abcdef", "cd"};
    QTest::newRow("everything fits") << "one two"
                                     << "one two" << QStringList{"one two"};
    // A carriage return breaks the line even though the element is wide enough for both words.
    QTest::newRow("carriage return") << "one\rtwo"
                                     << "one two" << QStringList{"one", "two"};
}

void TestReport::wordWrap() {
    QFETCH(QString, text);
    QFETCH(QString, fits);
    QFETCH(QStringList, lines);
    const TextFont font = times10();
    // The width is in screen pixels. The label gets it as pixel bounds, with AutoSize off, so
    // wrapping happens exactly at the width of `fits`.
    const double width = metrics::width(font, fits);
    TReport r;
    TRpBand& band = addBand(r, rbTitle, 500, c1);
    TRpLabel& label = addLabel(band, text, QRectF(0, 0, width, 200), false);
    QCOMPARE(label.Width, pxToTenths(width));
    PageStore store;
    r.Compose(store);
    QStringList printed;
    // Each printed line is a separate Text draw op, in order.
    for (const DrawOp* op : textOps(store.page(1)))
        printed << op->text;
    QCOMPARE(printed, lines);
}

void TestReport::linesBeyondHeight_data() {
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<double>("topFrame"); // its width in points; 0: no top frame line
    QTest::addColumn<int>("lines");
    // Band and memo are both 2.5 lines tall. Without stretching, only the two whole lines print;
    // the part-visible third line and the fourth are dropped.
    QTest::newRow("dropped") << false << 0.0 << 2;
    QTest::newRow("stretching") << true << 0.0 << 4;
    // A top frame line moves the text down by its width taken as pixels, and the stretched
    // height makes that much room: counted as tenths, the room would fall short of the last
    // line, which would then be dropped.
    QTest::newRow("stretching below a top frame") << true << 1.0 << 4;
    QTest::newRow("stretching below a wide top frame") << true << 3.0 << 4;
}

void TestReport::linesBeyondHeight() {
    QFETCH(bool, stretch);
    QFETCH(double, topFrame);
    QFETCH(int, lines);
    const TextFont font = times10();
    const double lineHeight = metrics::lineHeight(font);
    TReport r;
    // The band is 2.5 line heights, converted from pixels to tenths.
    TRpBand& band = addBand(r, rbTitle, pxToTenths(2.5 * lineHeight), c1);
    auto memo = std::make_unique<TRpMemo>();
    memo->AutoSize = false;
    memo->AutoStretch = stretch;
    memo->Frame.DrawTop = topFrame > 0;
    memo->Frame.Width = topFrame;
    memo->Lines = QStringList{"one", "two", "three", "four"};
    memo->setPixelBounds(0, 0, 200, 2.5 * lineHeight);
    band.add(std::move(memo));
    // The sub-detail's top shows where the memo's band ended.
    addSubDetail(r, 10, c2, false);
    PageStore store;
    r.Compose(store);
    const auto texts = textOps(store.page(1));
    QCOMPARE(texts.size(), lines);
    // A top frame of w points moves the text down by w taken as pixels, then converted to tenths.
    const double below = topFrame > 0 ? pxToTenths(topFrame) : 0;
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(texts[i]->pos.y(), 100 + below + i * pxToTenths(lineHeight));
    // A stretching element takes its band down with it.
    const double bandHeight = stretch ? pxToTenths(4 * lineHeight) + below : pxToTenths(2.5 * lineHeight);
    // The band's height is rounded to whole tenths before the next band is placed.
    QCOMPARE(placesOf(store, c2)[0].second, 100.0 + roundTenths(bandHeight));
}

void TestReport::italicRightAlignedShift() {
    TReport r;
    TRpBand& band = addBand(r, rbTitle, 200, c1);
    TRpLabel& upright = addLabel(band, QStringLiteral("480,36 zł"), QRectF(0, 0, 136, 20), false);
    upright.Alignment = taRightJustify;
    TRpLabel& italic = addLabel(band, QStringLiteral("480,36 zł"), QRectF(0, 30, 136, 20), false);
    italic.Alignment = taRightJustify;
    italic.Font.Italic = true;
    PageStore store;
    r.Compose(store);
    const auto texts = textOps(store.page(1));
    QCOMPARE(texts.size(), 2);
    // The right edge is the left margin of 100 plus the 136-px width in tenths. The upright label
    // ends exactly there.
    const double right = 100 + pxToTenths(136);
    QCOMPARE(texts[0]->pos.x() + texts[0]->textWidth, right);
    // Short of the edge by a space and one, in screen pixels counted as tenths.
    const double space = metrics::width(texts[1]->font, QStringLiteral(" "));
    QCOMPARE(texts[1]->pos.x() + texts[1]->textWidth, right - (space + 1));
}

void TestReport::shapes() {
    TReport r;
    TRpBand& band = addBand(r, rbTitle, pxToTenths(100), clWhite);
    // The pen width defaults to 1. Bounds are in screen pixels.
    auto add = [&](TShapeType kind, QRectF px, int pen = 1) -> TRpShape& {
        auto shape = std::make_unique<TRpShape>();
        shape->Shape = kind;
        shape->Pen.Width = pen;
        shape->setPixelBounds(px.x(), px.y(), px.width(), px.height());
        return band.add(std::move(shape));
    };
    add(shHorLine, QRectF(10, 0, 100, 9));      // line 4.5 px below its top
    add(shRectangle, QRectF(10, 30, 100, 1));   // a 1-pixel-high box: a line
    add(shVertLine, QRectF(200, 0, 1, 50), 2);  // line at the horizontal middle
    add(shHorLine, QRectF(10, 60, 100, 10), 2); // a signature rule
    // 254 tenths is one inch, or 96 px at 96 dpi. So on the rendered page, pixel = 96 + the
    // element's pixel, in both directions.
    r.Page.TopMargin = r.Page.LeftMargin = 254; // one inch: whole pixels of the 96 dpi grid
    PageStore store;
    r.Compose(store);
    QList<const DrawOp*> shapes;
    for (const DrawOp& op : store.page(1).ops)
        if (op.kind == DrawOp::Line || op.kind == DrawOp::Rectangle)
            shapes << &op;
    QCOMPARE(shapes.size(), 4);
    // The horizontal line's two ends share one y.
    QCOMPARE(shapes[0]->kind, DrawOp::Line);
    QCOMPARE(shapes[0]->p1.y(), shapes[0]->p2.y());
    // That y is 96 + 4.5: the middle of the line's 9-px-high bounds.
    QVERIFY(qFuzzyCompare(shapes[0]->p1.y(), pxToTenths(96 + 4.5)));
    QCOMPARE(shapes[1]->kind, DrawOp::Rectangle);
    QCOMPARE(shapes[2]->penWidth, 2);
    // The vertical line's x is 96 + 200.5: the middle of its 1-px-wide bounds.
    QVERIFY(qFuzzyCompare(shapes[2]->p1.x(), pxToTenths(96 + 200.5)));

    // At 96 dpi the 1-pixel box is one black row, nothing above or below it.
    const QImage image = renderImage(store.page(1), 96);
    // x 156 is 96 + 60 px, inside every horizontal shape. Row 126 is 96 + 30, the 1-px box's row.
    QCOMPARE(image.pixel(156, 126), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(156, 125), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(156, 127), qRgb(255, 255, 255));
    // The horizontal line: one row, half way down its 9 pixels.
    QCOMPARE(image.pixel(156, 101), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(156, 100), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(156, 102), qRgb(255, 255, 255));
    // A 2-pixel pen draws two device pixels across the line, whichever way it runs.
    int black = 0;
    // Row 130 (96 + 34) crosses the 2-px vertical line near x 296. The scan of x 290–304 must find
    // exactly two black pixels.
    for (int x = 290; x < 305; ++x)
        black += image.pixel(x, 130) == qRgb(0, 0, 0);
    QCOMPARE(black, 2);
    black = 0;
    // Column 156 crosses the 2-px signature rule, whose middle is at 96 + 60 + 5 = 161. The scan
    // of rows 150–169 must find exactly two black pixels.
    for (int y = 150; y < 170; ++y)
        black += image.pixel(156, y) == qRgb(0, 0, 0);
    QCOMPARE(black, 2);
}

void TestReport::framesAreStripesOfDevicePixels_data() {
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("lines");
    QTest::newRow("1 pt at 96 dpi") << 96.0 << 1.0 << 1;
    QTest::newRow("1 pt at 300 dpi") << 300.0 << 1.0 << 4;
    QTest::newRow("3 pt at 96 dpi") << 96.0 << 3.0 << 4;
    // A negative width still draws a one-pixel line.
    QTest::newRow("-1 still one line") << 96.0 << -1.0 << 1;
}

void TestReport::framesAreStripesOfDevicePixels() {
    QFETCH(double, dpi);
    QFETCH(double, points);
    QFETCH(int, lines);
    TReport r;
    TRpBand& band = addBand(r, rbTitle, 500, clWhite);
    band.Frame.DrawTop = true;
    band.Frame.DrawLeft = true;
    band.Frame.Width = points;
    // The page is composed inside the lambda and returned as its value, so the image is built from
    // that page alone.
    const QImage image = renderImage(
        [&] {
            PageStore store;
            r.Compose(store);
            return store.page(1);
        }(),
        dpi);
    // The band's top-left corner in device pixels is the 100-tenth margin at this dpi. At 96 dpi,
    // 37.8 rounds to 38; at 300 dpi, 118.11 rounds to 118.
    const int top = int(std::lround(100 * dpi / 254)), left = top;
    // Counts black pixels from (x, y), stepping by (dx, dy) until the first pixel that is not
    // black. So the count stops at a stripe's far side.
    auto countDark = [&](int x, int y, int dx, int dy) {
        int n = 0;
        while (image.pixel(x, y) == qRgb(0, 0, 0)) {
            ++n;
            x += dx;
            y += dy;
        }
        return n;
    };
    // Fifty pixels in from the corner, each count meets only the stripe of the edge being
    // measured, not the other edge's stripe.
    QCOMPARE(countDark(left + 50, top, 0, 1), lines); // going down from the top edge
    QCOMPARE(countDark(left, top + 50, 1, 0), lines); // going right from the left edge
    // The stripe grows inward from the band's edge: the row just above the top edge stays white.
    QCOMPARE(image.pixel(left + 50, top - 1), qRgb(255, 255, 255));
}

void TestReport::pictures() {
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    TReport r;
    // A 10-px margin on top and left, so isRed adds 10 to element pixels.
    r.Page.TopMargin = r.Page.LeftMargin = pxToTenths(10);
    TRpBand& band = addBand(r, rbTitle, pxToTenths(200), clWhite);
    auto add = [&](QRectF px, bool stretch, bool center, QImage picture) {
        auto image = std::make_unique<TRpImage>();
        image->setPixelBounds(px.x(), px.y(), px.width(), px.height());
        image->Stretch = stretch;
        image->Center = center;
        image->Picture = picture;
        band.add(std::move(image));
    };
    add(QRectF(0, 0, 100, 100), false, false, QImage()); // empty: draws nothing
    // A stretched 40 × 20 picture becomes red over all 100 × 50 px.
    add(QRectF(0, 0, 100, 50), true, false, red);        // stretched over the element
    add(QRectF(200, 0, 100, 60), false, true, red);      // natural size, centred
    add(QRectF(400, 0, 30, 10), false, false, red);      // natural size, clipped to the element
    PageStore store;
    r.Compose(store);
    QList<const DrawOp*> pictures;
    for (const DrawOp& op : store.page(1).ops)
        if (op.kind == DrawOp::Picture)
            pictures << &op;
    // The empty picture produces no draw op, so three of the four elements draw.
    QCOMPARE(pictures.size(), 3);
    const QImage image = renderImage(store.page(1), 96);
    auto isRed = [&](int x, int y) { return image.pixel(10 + x, 10 + y) == qRgb(255, 0, 0); };
    // The stretched picture covers x 0–99 and y 0–49 exactly.
    QVERIFY(isRed(0, 0) && isRed(99, 49) && !isRed(100, 25) && !isRed(50, 50));
    // Centred, the 40 × 20 picture in a 100 × 60 element at x 200 is offset by (100−40)/2 = 30 and
    // (60−20)/2 = 20. That gives x 230–269 and y 20–39.
    QVERIFY(isRed(230, 20) && isRed(269, 39) && !isRed(229, 30) && !isRed(270, 30) && !isRed(250, 19));
    // Clipped, only the picture's first 30 × 10 px show, at x 400–429 and y 0–9.
    QVERIFY(isRed(400, 0) && isRed(429, 9) && !isRed(430, 5) && !isRed(410, 10));
}

void TestReport::cancelMark() {
    TReport r;
    addBand(r, rbPageFooter, 100, c1);
    // The first 2000-tenth band fills page 1. The second cannot fit, so it needs page 2.
    addSubDetail(r, 2000, c2, false);
    addSubDetail(r, 2000, c3, false);
    PageStore store;
    // Cancelled while the run was going: the page being drawn is not finished or kept.
    store.pageFinished = [&](int) { store.cancel = true; };
    r.Compose(store);
    QVERIFY(store.abandoned());
    QVERIFY(!store.finished());
    // Page 2 had started when the mark was seen, but it is dropped, so one page remains.
    QCOMPARE(store.pageCount(), 1);
    QCOMPARE(store.lastFinishedPage(), 1);
    QCOMPARE(placesOf(store, c3).size(), 0);
    // A later run starts afresh when the mark is cleared.
    store.cancel = false;
    // The callback is removed so that the second run is not cancelled again.
    store.pageFinished = nullptr;
    r.Compose(store);
    QVERIFY(store.finished());
    QCOMPARE(store.pageCount(), 2);
}

void TestReport::composeWhileComposingIsIgnored() {
    TReport r;
    addBand(r, rbTitle, 100, c1);
    bool inner = true;
    PageStore other;
    // This handler runs during the outer Compose and tries a second Compose into another store.
    r.OnStartPage = [&](TReport& sender) { inner = sender.Compose(other); };
    PageStore store;
    QVERIFY(r.Available());
    QVERIFY(r.Compose(store));
    // The nested call returns false and writes no page into `other`. The outer run still succeeds.
    QVERIFY(!inner);
    QCOMPARE(other.pageCount(), 0);
    QVERIFY(r.Available());
    // A handler that throws leaves the report available again.
    r.OnStartPage = [](TReport&) { throw std::runtime_error("handler failed"); };
    // The exception comes out of Compose.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, r.Compose(store));
    QVERIFY(r.Available());
}

void TestReport::rendererOffset() {
    StoredPage page;
    DrawOp op;
    op.kind = DrawOp::FillRect;
    op.rect = QRectF(254, 508, 254, 254); // one inch from the left, two from the top
    op.color = 0xff0000ff;
    page.ops.push_back(op);
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // 100 dpi, with unprintable margins of 0.5 in and 1 in taken off.
        renderPage(painter, page, 100, 100, QPointF(127, 254));
    }
    // Corners just inside and just outside the shifted box.
    QCOMPARE(image.pixel(50, 100), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(149, 199), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(49, 100), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(150, 150), qRgb(255, 255, 255));
}

void TestReport::runSeenInPartShowsAsWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("styled"); // italic and underlined
    QTest::newRow("plain") << QStringLiteral("Ledgora faktura Wąż źdźbło, ").repeated(12) << false;
    QTest::newRow("italic, underlined")
        << QStringLiteral("Ledgora faktura Wąż źdźbło, ").repeated(12) << true;
    QTest::newRow("right to left") << QStringLiteral("שלום עולם, مرحبا بالعالم ").repeated(14) << false;
}

void TestReport::runSeenInPartShowsAsWhole() {
    QFETCH(QString, text);
    QFETCH(bool, styled);
    // A run on wide paper: drawn whole when all of it can show, glyph by glyph when only part of
    // it can (a view of the page enlarged); the part must look the same either way.
    StoredPage page;
    // The page is far wider than any part view, so the run lies on the paper.
    page.width = 9000;
    page.length = 300;
    DrawOp op;
    op.kind = DrawOp::Text;
    op.pos = QPointF(50, 40);
    op.text = text;
    op.font = {QStringLiteral("DejaVu Sans"), 13, false, styled, styled};
    // The text width is the run's pixel width from the metrics, converted to tenths.
    op.textWidth = pxToTenths(metrics::width(op.font, text));
    // The clip is exactly the run's box, and it must end before the paper's right edge.
    op.clip = QRectF(op.pos, QSizeF(op.textWidth, 100));
    QVERIFY(op.clip.right() < page.width);
    page.ops.push_back(op);
    const double dpi = 250;
    const QImage whole = renderImage(page, dpi);
    // Three view positions, one of them non-integral in tenths.
    for (const double left : {700.0, 2345.6, 5000.0}) {
        const QRectF view(left, 0, 800, 300);
        QImage part(whole.size(), QImage::Format_RGB32);
        part.fill(Qt::white);
        // The view is converted to device pixels. For example, left 700 → 700·250/254 = 688.98,
        // and width 800 → 787.4; toRect rounds these.
        const QRect shown =
            QRectF(view.left() * dpi / 254, 0, view.width() * dpi / 254, whole.height()).toRect();
        {
            QPainter painter(&part);
            painter.setClipRect(shown);
            // Only the part of the page inside the view is rendered, into a painter already
            // clipped to the same strip.
            renderPage(painter, page, dpi, dpi, {}, view);
        }
        const QRect inside = shown.adjusted(1, 0, -1, 0);
        // Inside the strip, with one column trimmed at each side, the part view must match the
        // whole render pixel for pixel.
        QCOMPARE(part.copy(inside), whole.copy(inside));
        QImage blank(inside.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        QVERIFY(part.copy(inside) != blank); // something shows
    }
}

void TestReport::runPastThePaperWritesWhatIsOnIt() {
    // The test needs pdftotext to read the text back out of the PDF.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // A long run starting near the paper's right edge: a PDF of the page holds the letters on
    // the paper, not the thousands past its edge.
    StoredPage page;
    DrawOp op;
    op.kind = DrawOp::Text;
    op.pos = QPointF(1800, 500);
    // 500 repetitions of an 8-character word make 4000 characters.
    op.text = QStringLiteral("Ledgora ").repeated(500);
    op.font = times10();
    op.textWidth = pxToTenths(metrics::width(op.font, op.text));
    op.clip = QRectF(op.pos, QSizeF(op.textWidth, 100));
    page.ops.push_back(op);
    PageStore store;
    store.setPages({page});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QVERIFY(writePdf(store, pdf));
    QProcess text;
    // All the text the file holds, off the page too.
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"), QStringLiteral("0"),
                QStringLiteral("-W"), QStringLiteral("100000"), QStringLiteral("-H"),
                QStringLiteral("100000"), pdf, QStringLiteral("-")});
    // Waits up to 30 seconds for pdftotext to exit.
    QVERIFY(text.waitForFinished(30000));
    // simplified() folds runs of whitespace, including line breaks, into single spaces.
    const QString written = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY2(written.startsWith(QStringLiteral("Ledgora Ledgora")), qPrintable(written));
    // Fewer than 100 characters come back out of the 4000, so the run past the paper is not
    // written out.
    QVERIFY2(written.size() < 100, qPrintable(QString::number(written.size())));
}

void TestReport::textExport() {
    TReport r;
    TRpBand& band = addBand(r, rbTitle, 600, clWhite);
    addLabel(band, QStringLiteral("Left"), QRectF(0, 0, 10, 10));
    addLabel(band, QStringLiteral("Right"), QRectF(400, 2, 10, 10));
    addLabel(band, QStringLiteral("Below"), QRectF(0, 60, 10, 10));
    addLabel(band, QStringLiteral("Crowded"), QRectF(10, 60, 10, 10)); // would overwrite "Below"
    PageStore store;
    // `store` is composed before the detail band is added, so it holds one page.
    r.Compose(store);
    addBand(r, rbDetail, 2800, clWhite);
    PageStore two;
    // With the 2800-tenth detail added, the same report needs two pages.
    r.Compose(two);
    QCOMPARE(two.pageCount(), 2);

    const QStringList lines = exportText(store).split(QLatin1Char('\n'));
    int left = -1, below = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QLatin1String("Left")))
            left = i;
        if (lines[i].contains(QLatin1String("Below")))
            below = i;
    }
    // The two rows come out in page order: the label at px 60 is on a later line than the ones at
    // px 0 and 2.
    QVERIFY(left >= 0 && below > left);
    // Same line, in their order, near their columns (12 to the inch; 400 px is 50 columns).
    QVERIFY(lines[left].indexOf(QLatin1String("Right")) >= 45);
    // A label placed where it would overwrite an earlier one is written after it, separated by one
    // space.
    QVERIFY(lines[below].contains(QLatin1String("Below Crowded")));
    // Column 5 comes from the 100-tenth margin: 100/254 in × 12 = 4.72, which rounds to 5.
    QCOMPARE(lines[left].indexOf(QLatin1String("Left")), 5); // the 10 mm margin
    // Pages are separated by form feeds, so a two-page export holds exactly one.
    QCOMPARE(exportText(two).count(QLatin1Char('\f')), 1);
}

// QTEST_MAIN supplies main() and runs the test class. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
