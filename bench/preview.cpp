// Times the print preview and the files it writes, on the offscreen platform:
//  - from the preview request to the first page painted at page width (the real Preview(),
//    its window maximised), for each document;
//  - a repaint of the page view at 100 % and at 2000 % (scrolled to the middle of the page);
//  - saving and loading the saved preview (.rpv) of each document, and its size;
//  - the PDF bytes per page of each document;
//  - saved previews that the reader accepts but that are as heavy as we can make them (built
//    here at run time): loading, a repaint at 2 %, page width, 100 % and 2000 %, and the PDF.
// Run by hand: build/bin/ledgora-bench-preview
#include "report/Preview.h"
#include "Median.h"
#include "platform/Error.h"
#include "platform/PictureFile.h"
#include "report/PreviewFile.h"
#include "report/Render.h"
#include "templates/Documents.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace report;

namespace {

// Ends a preview as soon as its page view has painted a page, and notes when that was.
class PageShown : public QObject {
public:
    QElapsedTimer clock;
    double ms = -1;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && ms < 0)
            if (auto* view = qobject_cast<PageView*>(watched->parent()); view && view->page()) {
                // Measured once the paint has been handled.
                QTimer::singleShot(0, view, [this, view] {
                    if (ms < 0)
                        ms = clock.nsecsElapsed() / 1e6;
                    view->window()->close();
                });
            }
        return false;
    }
};

double firstPaint(TReport& report) {
    PageShown watch;
    qApp->installEventFilter(&watch);
    watch.clock.start();
    Preview(report);
    qApp->removeEventFilter(&watch);
    return watch.ms;
}

double repaint(TRpStandardPreview& w, int zoom) {
    w.RpPreview->setZoom(zoom);
    QScrollBar* h = w.RpPreview->horizontalScrollBar();
    QScrollBar* v = w.RpPreview->verticalScrollBar();
    h->setValue(h->maximum() / 2);
    v->setValue(v->maximum() / 2);
    return medianMs(21, [&] { w.RpPreview->viewport()->repaint(); });
}

void document(const char* name, TReport& report, const QString& dir) {
    std::vector<double> paints;
    const double cold = firstPaint(report);
    for (int i = 0; i < 11; ++i)
        paints.push_back(firstPaint(report));

    TRpStandardPreview w(report);
    w.resize(1024, 768);
    w.show();
    QCoreApplication::processEvents();
    w.compose();
    QCoreApplication::processEvents();
    const double at100 = repaint(w, 100);
    const double at2000 = repaint(w, 2000);

    const QString file = dir + QStringLiteral("/bench.rpv");
    const double save = medianMs(21, [&] { savePreviewFile(w.store(), file); });
    const double load = medianMs(21, [&] { loadPreviewFile(file); });
    const qint64 rpvBytes = QFileInfo(file).size();

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    writePdf(w.store(), pdf, {.title = QString::fromLatin1(name)});
    const double pdfPerPage = double(pdf.size()) / w.store().pageCount();

    std::printf("%-9s %9.1f %9.1f %9.2f %9.2f %9.2f %9.2f %9lld %10.0f\n", name, cold, median(paints), at100,
                at2000, save, load, rpvBytes, pdfPerPage);
}

// ---- saved previews that are valid but as heavy as we can make them ----

// One timing when it is slow, else the median of a few.
double timeMs(const std::function<void()>& work) {
    const double once = medianMs(1, work);
    return once > 300 ? once : medianMs(9, work);
}

const QRectF kPaper(0, 0, 2100, 2970);

StoredPage paper(std::vector<DrawOp> ops) {
    StoredPage page;
    page.ops = std::move(ops);
    return page;
}

DrawOp textRun(QPointF pos, QRectF clip, const QString& text, int pixelHeight) {
    DrawOp op;
    op.kind = DrawOp::Text;
    op.pos = pos;
    op.clip = clip;
    op.text = text;
    op.font = {QStringLiteral("DejaVu Sans"), pixelHeight};
    op.textWidth = std::min(kMaxCoordinateTenths, clip.width());
    return op;
}

// `count` boxes over the paper in `layers` layers, each layer a grid of boxes `gap` apart and
// shifted a little from the one below: no point lies under more than `layers` of them, as the
// reader allows, and every view of the page, however enlarged, has them all over it.
std::vector<QRectF> layered(int layers, int count, double gap) {
    gap = std::max(gap, 0.5); // neighbours must not touch, whatever the rounding
    // Boxes at least as large as the gaps between them.
    const int fit = int(kPaper.width() / (2 * gap)) * int(kPaper.height() / (2 * gap));
    const int perLayer = std::max(1, std::min(count / layers, fit));
    const int columns = std::max(1, int(std::lround(std::sqrt(perLayer * kPaper.width() / kPaper.height()))));
    const int rows = std::max(1, perLayer / columns);
    const double w = kPaper.width() / columns, h = kPaper.height() / rows;
    std::vector<QRectF> boxes;
    for (int layer = 0; layer < layers; ++layer)
        for (int i = 0; i < columns * rows; ++i) {
            const double shift = double(layer) / layers;
            boxes.emplace_back((i % columns + shift) * w + gap / 2, (i / columns + shift) * h + gap / 2,
                               w - gap, h - gap);
        }
    return boxes;
}

QRgb colour(quint32 i) {
    return 0xff000000 | (i * 2654435761u & 0xfefefe);
}

// The longest runs of the largest font, as many as a page's text allows, each across the page.
StoredPage longRuns() {
    const QString text = QStringLiteral("WąŻ").repeated(kMaxTextLength / 3);
    std::vector<DrawOp> ops;
    for (quint32 i = 0; i < kMaxPageTextLength / quint32(text.size()); ++i)
        ops.push_back(textRun(QPointF(-double(i % 8) * 2000, double(i % 4) * 600), kPaper, text,
                              int(kMaxFontPixelHeight)));
    return paper(std::move(ops));
}

// Letters with as many accents stacked on each as allowed, as long and large as runs may be,
// in the middle of the page.
StoredPage stackedMarks() {
    const QString letter = QStringLiteral("W") + QString(int(kMaxStackedMarks), QChar(0x0301));
    const QString text = letter.repeated(int(kMaxTextLength) / int(letter.size()));
    std::vector<DrawOp> ops;
    for (int i = 0; i < kMaxPreviewOverlap / (2 * int(letter.size())); ++i)
        ops.push_back(
            textRun(QPointF(900 + i * 7.0, 1200 + i * 9.0), kPaper, text, int(kMaxFontPixelHeight)));
    return paper(std::move(ops));
}

// What once kept the preview busy for seconds on every repaint: 200 runs of 32768 letters at
// a font height of 1000 pixels, across the page (now refused).
StoredPage longestRunsOnce() {
    const QString text = QString(32768, QLatin1Char('W'));
    std::vector<DrawOp> ops;
    for (int i = 0; i < 200; ++i)
        ops.push_back(textRun(QPointF(0, double(i % 13) * 200), kPaper, text, 1000));
    return paper(std::move(ops));
}

// Runs short enough to be drawn whole even when they only partly show, in the largest font, in
// as many layers as allowed.
StoredPage largeShortRuns() {
    const QString text = QString(32, QLatin1Char('W'));
    const int n = int(std::min(kMaxPreviewOpsPerPage, kMaxPageTextLength / quint32(text.size())));
    std::vector<DrawOp> ops;
    for (const QRectF& box : layered(kMaxPreviewOverlap / 2, n, 0))
        ops.push_back(textRun(box.topLeft(), box, text, int(kMaxFontPixelHeight)));
    return paper(std::move(ops));
}

// As much text as a page may hold in letters drawn as outlines at page width, every letter in
// view: runs across the page, each in a strip of its own.
StoredPage outlinedLetters() {
    const int height = 72;
    const QString text = QString(int(kMaxTextLength) / 4, QLatin1Char('W'));
    std::vector<DrawOp> ops;
    for (quint32 i = 0; i < kMaxPageTextLength / quint32(text.size()); ++i) {
        const QRectF strip(0, 100 + i * 170.0, kPaper.width(), 170);
        ops.push_back(textRun(strip.topLeft() - QPointF(double(i % 3) * 200, 0), strip, text, height));
    }
    return paper(std::move(ops));
}

// As many short runs as a page may hold, all over the paper.
StoredPage manyRuns() {
    const QString text = QStringLiteral("Wąż ok");
    const quint32 n = std::min(kMaxPreviewOpsPerPage, kMaxPageTextLength / quint32(text.size()));
    std::vector<DrawOp> ops;
    for (const QRectF& box : layered(1, int(n), 0))
        ops.push_back(textRun(box.topLeft(), box, text, 8));
    return paper(std::move(ops));
}

// Fills in as many layers as the reader allows, all over the page.
StoredPage layeredFills() {
    std::vector<DrawOp> ops;
    for (const QRectF& box : layered(kMaxPreviewOverlap, int(kMaxPreviewOpsPerPage), 0)) {
        DrawOp op;
        op.rect = box;
        op.color = colour(quint32(ops.size()));
        ops.push_back(op);
    }
    return paper(std::move(ops));
}

// Ink on the top half, then white fills on the bottom half: each fill is weighed against
// all the ink before it.
StoredPage whiteAfterInk() {
    const quint32 n = kMaxPreviewOpsPerPage;
    std::vector<DrawOp> ops;
    for (quint32 i = 0; i < n; ++i) {
        DrawOp op;
        if (i < n / 2) {
            op.kind = DrawOp::Line;
            op.p1 = QPointF(100 + i % 1900, 100 + i / 1900 * 20.0);
            op.p2 = op.p1 + QPointF(1, 0);
        } else {
            op.rect = QRectF(100 + i % 1900, 1600 + (i / 1900 % 60) * 20.0, 1, 1);
            op.color = clWhite;
        }
        ops.push_back(op);
    }
    return paper(std::move(ops));
}

// The largest picture the reader takes, stretched over boxes in as many layers as allowed
// (a picture counts twice).
StoredPage pictures() {
    const int side = int(std::sqrt(double(platform::kMaxPicturePixelBytes) / 4));
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(0x80336699);
    std::vector<DrawOp> ops;
    for (const QRectF& box : layered(kMaxPreviewOverlap / 2, int(kMaxPreviewOpsPerPage), 0)) {
        DrawOp op;
        op.kind = DrawOp::Picture;
        op.rect = op.clip = box;
        op.image = image;
        ops.push_back(op);
    }
    return paper(std::move(ops));
}

// Filled ellipses, see-through, in as many layers as allowed: each point blended again and
// again, and every edge smoothed.
StoredPage ellipses() {
    std::vector<DrawOp> ops;
    for (const QRectF& box : layered(kMaxPreviewOverlap / 4, int(kMaxPreviewOpsPerPage), pxToTenths(1) + 1)) {
        DrawOp op;
        op.kind = DrawOp::Ellipse;
        op.rect = box;
        op.color = colour(quint32(ops.size()));
        op.brushColor = colour(quint32(ops.size()) + 1) & 0x80ffffff;
        ops.push_back(op);
    }
    return paper(std::move(ops));
}

// The widest pens and frames in as many layers as allowed (an ellipse counts four times): a
// line across each box, an ellipse and a rectangle in it, frames along its sides.
StoredPage widePens() {
    const double reach = pxToTenths(kMaxPenWidth) + 1;
    std::vector<DrawOp> ops;
    for (const QRectF& box : layered(kMaxPreviewOverlap / 4, int(kMaxPreviewOpsPerPage), reach)) {
        DrawOp op;
        op.penWidth = int(kMaxPenWidth);
        op.color = colour(quint32(ops.size()));
        op.rect = box;
        op.brushSolid = false;
        switch (ops.size() % 4) {
        case 0:
            op.kind = DrawOp::Line;
            op.p1 = box.topLeft();
            op.p2 = box.bottomRight();
            break;
        case 1:
            op.kind = DrawOp::Ellipse;
            break;
        case 2:
            op.kind = DrawOp::Rectangle;
            break;
        default:
            op.kind = DrawOp::FrameStripe;
            op.frameWidth = kMaxFrameWidthPoints;
            op.side = DrawOp::Side(ops.size() / 4 % 4);
            break;
        }
        ops.push_back(op);
    }
    return paper(std::move(ops));
}

void heavy(const char* name, StoredPage page, TReport& report) {
    PageStore store;
    store.setPages({std::move(page)});
    QByteArray bytes;
    {
        QBuffer file(&bytes);
        file.open(QIODevice::WriteOnly);
        try {
            writePreview(store, file);
        } catch (const platform::Error& e) {
            std::printf("%-9s refused when written: %s\n", name, qPrintable(e.message()));
            return;
        }
    }
    const double load = timeMs([&] { readPreview(bytes); });

    TRpStandardPreview w(report);
    w.resize(1024, 768);
    w.show();
    QCoreApplication::processEvents();
    w.store().setPages(readPreview(bytes));
    w.showPage(1);
    QCoreApplication::processEvents();
    std::vector<double> repaints;
    for (const int zoom : {2, 0, 100, 2000}) {
        if (zoom == 0)
            w.setZoomKind(ZoomKind::Width);
        else
            w.setZoomKind(ZoomKind::Fixed, zoom);
        QScrollBar* h = w.RpPreview->horizontalScrollBar();
        QScrollBar* v = w.RpPreview->verticalScrollBar();
        h->setValue(h->maximum() / 2);
        v->setValue(v->maximum() / 2);
        repaints.push_back(timeMs([&] { w.RpPreview->viewport()->repaint(); }));
    }
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const double pdfMs = timeMs([&] {
        pdf.buffer().clear();
        pdf.seek(0);
        writePdf(w.store(), pdf, {});
    });
    std::printf("%-9s %9.1f %9.0f %9.1f %9.1f %9.1f %9.1f %9.1f %10lld\n", name, bytes.size() / 1048576.0,
                load, repaints[0], repaints[1], repaints[2], repaints[3], pdfMs, qint64(pdf.size()));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("times in ms (medians); first paint: request to the page painted at page width, maximised\n");
    std::printf("%-9s %9s %9s %9s %9s %9s %9s %9s %10s\n", "document", "paint1st", "paint", "rep100%",
                "rep2000%", "rpv save", "rpv load", "rpv B", "PDF B/pg");
    templates::Documents documents;
    documents.transfer.CopyFormPicture();
    for (const char* name : templates::Documents::names)
        document(name, *documents.byName(QString::fromLatin1(name)), dir.path());

    std::printf("\nheavy saved previews; times in ms (medians, or one run when slow)\n");
    std::printf("%-9s %9s %9s %9s %9s %9s %9s %9s %10s\n", "file", "MiB", "load", "rep2%", "repwidth",
                "rep100%", "rep2000%", "PDF", "PDF B");
    const std::pair<const char*, StoredPage (*)()> files[] = {
        {"oncelong", longestRunsOnce},
        {"longruns", longRuns},
        {"marks", stackedMarks},
        {"largeruns", largeShortRuns},
        {"outlined", outlinedLetters},
        {"manyruns", manyRuns},
        {"fills", layeredFills},
        {"whiteink", whiteAfterInk},
        {"pictures", pictures},
        {"ellipses", ellipses},
        {"pens", widePens},
    };
    for (const auto& [name, make] : files)
        if (argc < 2 || QString::fromLatin1(argv[1]).split(u',').contains(QLatin1String(name)))
            heavy(name, make(), documents.vat.Report1);
    return 0;
}
