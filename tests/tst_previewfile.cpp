// The saved preview file: the four documents come back exactly as they were saved, identical
// pictures are stored once and shared again when read, every kind of damaged or hostile file
// is refused with its own reason, and a failed save leaves the old file alone.
#include "platform/Error.h"
#include "report/PreviewFile.h"
#include "templates/Documents.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <limits>
#include <memory>
#include <optional>
#include <sys/resource.h>

using namespace report;

namespace {

// Composes a named document into a new store, doing for the transfer sheet's Report1 what the
// preview does first. Each call starts from an empty PageStore, so stores from earlier calls are
// never reused.
struct Documents : templates::Documents {
    PageStore compose(const QString& name) {
        // The pointer from byName is dereferenced without a check, so the name must be one of the
        // document names used in these tests.
        TReport& report = *byName(name);
        if (&report == &transfer.Report1)
            transfer.CopyFormPicture(); // as the main window does before every preview
        PageStore store;
        report.Compose(store);
        return store;
    }
};

// Created in initTestCase and released in cleanupTestCase, so every test function shares the same
// composed templates.
std::unique_ptr<Documents> documents;

// Serialises the store into memory with the same writer a save uses. roundTrip relies on these
// bytes equalling what savePreviewFile put on disk, so a file can be inspected and patched without
// touching the disk.
QByteArray bytesOf(const PageStore& store) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writePreview(store, buffer);
    return bytes;
}

// A file that cannot be opened yields a marker text rather than an empty array. A comparison with
// expected content then fails visibly instead of matching an empty expectation.
QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot open)");
}

// QVERIFY and QCOMPARE here return only from this helper, so the calling test goes on after a
// failed write, and its later checks report the failure.
void putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Pointers into the pages' drawings, in page then drawing order. They stay valid only while the
// vector they point into lives unchanged.
QList<const DrawOp*> pictureOps(const std::vector<StoredPage>& pages) {
    QList<const DrawOp*> out;
    for (const StoredPage& page : pages)
        for (const DrawOp& op : page.ops)
            if (op.kind == DrawOp::Picture)
                out << &op;
    return out;
}

// Counts, sizes and indexes are stored big-endian in four bytes, so patches built with this land
// exactly over one stored word.
QByteArray be32(quint32 v) {
    QByteArray b(4, Qt::Uninitialized);
    qToBigEndian(v, b.data());
    return b;
}
// The eight big-endian bytes of a double, both for writing coordinates into a file and for finding
// a known coordinate in one.
QByteArray beDouble(double v) {
    QByteArray b(8, Qt::Uninitialized);
    qToBigEndian(v, b.data());
    return b;
}
// Takes the bytes by value, so the caller's array is untouched. The replacement is the same length
// as `with`, so every later offset stays where it was.
QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray& with) {
    bytes.replace(at, with.size(), with);
    return bytes;
}

// A small page whose fields can be found in its file by their distinctive values: a text and
// a picture, on paper of 2099.75 × 2970.25 tenths.
constexpr double kPaperWidth = 2099.75, kTextLeft = 1234.5, kFrameWidth = 2.5;
// Text and family are searched for by their UTF-16 bytes, so they must not occur elsewhere in the
// file. fontHeight also derives its offset from their lengths: 7 and 11 characters.
const QString kText = QStringLiteral("Ledgora");
const QString kFamily = QStringLiteral("DejaVu Sans");

// A 7 × 5 picture whose pixels all differ, so its PNG is not trivial. The "0 × 5" and
// stated-width-8 cases below rest on these sizes. For example, pixel (6, 4) is qRgb(180, 200,
// 128).
QImage samplePicture() {
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.setPixel(x, y, qRgb(x * 30, y * 50, 128));
    return image;
}

// One run with one page, holding the text as drawing 1 and the picture as drawing 2. Error
// messages such as "drawing 2: picture 2 does not exist" count from these positions.
PageStore samplePage() {
    PageStore store;
    store.beginRun();
    store.beginPage(kPaperWidth, 2970.25);
    DrawOp text;
    text.kind = DrawOp::Text;
    text.rect = QRectF(kTextLeft, 40, 300, 60);
    text.clip = text.rect;
    text.pos = QPointF(kTextLeft, 41);
    text.text = kText;
    text.font.family = kFamily;
    text.font.bold = true;
    text.frameWidth = kFrameWidth;
    text.side = DrawOp::Left;
    text.textWidth = 180.25;
    store.add(text);
    DrawOp picture;
    picture.kind = DrawOp::Picture;
    picture.rect = QRectF(100, 200, 70, 50);
    picture.clip = picture.rect;
    picture.image = samplePicture();
    store.add(picture);
    store.finishPage();
    store.endRun();
    return store;
}

// One big-endian 16-bit unit per QChar, as texts lie in the file: "Ledgora" becomes 14 bytes. Used
// both to find a text and to write a replacement.
QByteArray utf16(const QString& s) {
    QByteArray b(s.size() * 2, Qt::Uninitialized);
    qToBigEndian<char16_t>(s.utf16(), s.size(), b.data());
    return b;
}

// Where the sample's fields lie in its file.
struct Layout {
    // Built once per Layout. Every offset below is either read from or searched in this same
    // array.
    QByteArray file = bytesOf(samplePage());
    // The offsets the tests patch put the version at 8, page count at 12, picture count at 16,
    // then width 20, height 24, format 28 and PNG size 32. The PNG therefore starts after these
    // seven words and the 8 bytes before the version.
    qsizetype png = 36; // the picture's PNG bytes
    // The word just before the PNG gives its length, so the offsets that follow track whatever
    // size the PNG encoder produces.
    qsizetype pngSize = qFromBigEndian<quint32>(file.constData() + 32);
    // With a single picture, the page begins right after its PNG: width at page, length at page +
    // 8, drawing count at page + 16.
    qsizetype page = png + pngSize;                         // paper width, length, drawing count
    // The first occurrence of 1234.5 is the text rectangle's left edge, which directly follows the
    // one-byte drawing kind. This holds only while that value appears nowhere earlier in the file.
    qsizetype text = file.indexOf(beDouble(kTextLeft)) - 1; // the text drawing's kind byte
    // The 2.5 frame width is preceded by the 4-byte pen width and followed by the frame side byte.
    // brokenFiles_data patches at frame - 4 and frame + 8 accordingly.
    qsizetype frame = file.indexOf(beDouble(kFrameWidth));  // pen width before, side after
    // Each text is stored as a 4-byte character count followed by its UTF-16 units.
    qsizetype textLength = file.indexOf(utf16(kText)) - 4;
    // Steps over text length, text, family length and family: textLength + 4 + 14 + 4 + 22 =
    // textLength + 44, where the font's pixel height word starts.
    qsizetype fontHeight = textLength + 4 + 2 * kText.size() + 4 + 2 * kFamily.size();
};

// The sample with another text in place of its own.
QByteArray withText(const QString& text) {
    // Splices a new count and new UTF-16 text over the old ones and keeps every other byte. The
    // result differs from the sample only in that text, whatever its length.
    const Layout at;
    return at.file.left(at.textLength) + be32(quint32(text.size())) + utf16(text) +
           at.file.mid(at.textLength + 4 + 2 * kText.size());
}

// A page of `fills` over the whole paper and one more off it, at (-77.25, -66.5): moved onto the
// paper, it lies over all the others.
constexpr double kOffLeft = -77.25;
// With kMaxPreviewOverlap fills the file is accepted. Moving the extra drawing onto the paper
// makes one place covered once more than allowed, which is exactly one over the limit.
QByteArray stackedFills(int fills) {
    // Default-constructed drawings, changed only in their rectangle, each covering the whole 2100
    // × 2970 paper.
    auto ops = std::vector<DrawOp>(size_t(fills));
    for (DrawOp& op : ops)
        op.rect = QRectF(0, 0, 2100, 2970);
    DrawOp off;
    // Spans x -77.25 to -65.5 and y -66.5 to -57, wholly outside the paper, so it overlaps none of
    // the fills until moved.
    off.rect = QRectF(kOffLeft, -66.5, 11.75, 9.5);
    ops.push_back(off);
    PageStore store;
    store.setPages({StoredPage{2100, 2970, ops}});
    return bytesOf(store);
}

// A page holding `total` characters of text in runs no longer than allowed, the last one of
// "Q"s; with `more`, that run is that many characters longer than the writer would take.
QByteArray textPage(qsizetype total, qsizetype more) {
    // Built through setPages rather than beginRun, so the page goes to the writer as given.
    std::vector<DrawOp> ops;
    for (qsizetype left = total; left > 0;) {
        DrawOp op;
        op.kind = DrawOp::Text;
        // Every run stays one under kMaxTextLength, so no single text trips the per-text check.
        // Only the page total can. For example, total = 2 × (kMaxTextLength - 1) + 5 gives two
        // runs of "x" and a last run of five "Q"s.
        const qsizetype length = std::min<qsizetype>(left, kMaxTextLength - 1);
        // Only the last run uses "Q", so its UTF-16 bytes are found without matching an earlier
        // run.
        op.text = QString(length, left == length ? QLatin1Char('Q') : QLatin1Char('x'));
        op.clip = QRectF(0, 100 * double(ops.size()), 2000, 90); // side by side, not over one another
        op.pos = op.clip.topLeft();
        ops.push_back(op);
        left -= length;
    }
    PageStore store;
    store.setPages({StoredPage{2100, 2970, ops}});
    QByteArray file = bytesOf(store);
    const QString last = ops.back().text;
    // The last run's 4-byte count sits just before its first unit.
    const qsizetype length = file.indexOf(utf16(last)) - 4;
    // Raising the count and inserting as many extra "Q"s keeps the file well-formed. The page then
    // holds `more` characters beyond `total`, and only the page total can be out of range.
    file.replace(length, 4, be32(quint32(last.size() + more)));
    file.insert(length + 4, utf16(QString(more, QLatin1Char('Q'))));
    return file;
}

// Five declared 4096 × 4096 one-bit pictures: 64 MiB each as counted, a few kilobytes as read.
QByteArray fivePictures(const QByteArray& header) {
    // Fill is all zero, so each PNG is a few kilobytes. Counted at 64 MiB a picture, five reach
    // 320 MiB, over the 256 MiB limit, where four would reach only 256.
    QImage big(4096, 4096, QImage::Format_Mono);
    big.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    big.save(&buffer, "png");
    // Keeps the first 12 bytes, magic and version, then states one page and five pictures. No page
    // follows, so the test expects refusal while the pictures are read.
    QByteArray file = header.left(12) + be32(1) + be32(5);
    for (int i = 0; i < 5; ++i)
        file += be32(4096) + be32(4096) + be32(QImage::Format_Mono) + be32(quint32(png.size())) + png;
    return file;
}

// While it lives, no file of the process can grow: a write fails as on a full disk, even
// for root.
class DiskFull {
public:
    // SIGXFSZ is ignored before the limit is lowered, so the first write past the limit fails with
    // EFBIG instead of ending the test process.
    DiskFull() {
        getrlimit(RLIMIT_FSIZE, &old_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN); // a failed write instead of a killed process
        rlimit none = old_;
        // Only the soft limit drops to zero. The hard limit is kept, so the destructor may raise
        // the soft limit back without privileges.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    // Restores the limit first and the handler second, the reverse of the constructor.
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    // The limit in force before construction, restored on destruction.
    rlimit old_{};
    // The SIGXFSZ disposition returned by std::signal, put back in the destructor.
    void (*handler_)(int) = nullptr;
};

} // namespace

// QtTest runs initTestCase, then each slot once per data row, then cleanupTestCase.
class TestPreviewFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { documents = std::make_unique<Documents>(); }
    void cleanupTestCase() { documents.reset(); }
    void roundTrip_data();
    void roundTrip();
    void identicalPicturesStoredOnce();
    void picturesComeBackDrawable_data();
    void picturesComeBackDrawable();
    void brokenFiles_data();
    void brokenFiles();
    void failedSave_data();
    void failedSave();

private:
    // One temporary folder for the whole object, removed with it. roundTrip and brokenFiles write
    // into it, while failedSave makes its own so it can count the files left.
    QTemporaryDir dir_;
};

void TestPreviewFile::roundTrip_data() {
    QTest::addColumn<QString>("document");
    for (const char* name : {"vat", "rr", "bill", "transfer"})
        QTest::newRow(name) << name;
}

// The file goes to disk and back through the file functions, not only through memory, so the open,
// write and read paths are all covered.
void TestPreviewFile::roundTrip() {
    QFETCH(QString, document);
    const PageStore original = documents->compose(document);
    const QString path = dir_.filePath(document + QStringLiteral(".rpv"));
    savePreviewFile(original, path);

    // The preview's store may hold an abandoned run when a file is loaded into it.
    PageStore loaded;
    // Leaves the store with an unfinished, abandoned run. setPages must drop it, so the later
    // checks see page counts and flags of a finished run.
    loaded.beginRun();
    loaded.beginPage(2100, 2970);
    loaded.abandon();
    loaded.setPages(loadPreviewFile(path));
    QVERIFY(loaded.samePages(original));
    QCOMPARE(loaded.pageCount(), original.pageCount());
    // After loading, every page counts as finished, as after a completed composition.
    QCOMPARE(loaded.lastFinishedPage(), original.pageCount());
    QVERIFY(loaded.finished());
    QVERIFY(!loaded.abandoned());

    // Saving what was loaded gives the same file.
    QCOMPARE(bytesOf(loaded), fileContent(path));
}

void TestPreviewFile::identicalPicturesStoredOnce() {
    // The transfer sheet with every picture a separate object: its four copies of the form
    // are then equal pictures that share nothing.
    std::vector<StoredPage> pages = documents->compose(QStringLiteral("transfer")).pages();
    // copy() gives each picture its own data. Equal pictures then share nothing, and the writer
    // can find them equal only by comparing pixels.
    for (StoredPage& page : pages)
        for (DrawOp& op : page.ops)
            if (op.kind == DrawOp::Picture)
                op.image = op.image.copy();
    PageStore original;
    original.setPages(pages);
    const auto before = pictureOps(original.pages());
    int distinct = 0;
    // A picture counts as distinct when none before it is equal, so n pictures need up to n² / 2
    // comparisons.
    for (int i = 0; i < before.size(); ++i)
        if (std::none_of(before.begin(), before.begin() + i,
                         [&](const DrawOp* op) { return op->image == before[i]->image; }))
            ++distinct;
    // Unless the sheet holds repeated pictures, the checks below could not show that equal ones
    // are merged.
    QVERIFY(distinct < before.size());

    const QByteArray file = bytesOf(original);
    QCOMPARE(qFromBigEndian<quint32>(file.constData() + 16), quint32(distinct)); // the picture count

    // Read back, equal pictures are one shared picture, and different ones stay apart.
    const std::vector<StoredPage> loaded = readPreview(file);
    const auto after = pictureOps(loaded);
    QCOMPARE(after.size(), before.size());
    // For every pair of drawings, the loaded pictures share a cache key exactly when the saved
    // ones were equal. This shows equal pictures merged and different ones kept apart.
    for (int i = 0; i < before.size(); ++i)
        for (int j = 0; j < before.size(); ++j)
            QCOMPARE(after[i]->image.cacheKey() == after[j]->image.cacheKey(),
                     before[i]->image == before[j]->image);
}

// Each row stores the picture in a different format, to check that reading converts it to one of
// the two forms asserted below.
void TestPreviewFile::picturesComeBackDrawable_data() {
    QTest::addColumn<int>("format"); // QImage::Format, as the file states it
    QTest::addColumn<bool>("transparent");
    QTest::newRow("palette") << int(QImage::Format_Indexed8) << false;
    QTest::newRow("one bit") << int(QImage::Format_Mono) << false;
    QTest::newRow("24-bit") << int(QImage::Format_RGB888) << false;
    QTest::newRow("see-through, not premultiplied") << int(QImage::Format_ARGB32) << true;
    QTest::newRow("16 bits a channel") << int(QImage::Format_RGBA64) << true;
}

void TestPreviewFile::picturesComeBackDrawable() {
    QFETCH(int, format);
    QFETCH(bool, transparent);
    // A 40 × 30 picture with varied pixels. When transparent, alpha runs from 40 at row 0 to 185
    // at row 29. For example, (3, 2) is qRgba(18, 16, 255, 50).
    QImage picture(40, 30, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y,
                             qRgba(x * 6, y * 8, (x + y) % 2 ? 255 : 0, transparent ? 40 + 5 * y : 255));
    // Threshold dithering makes conversion to the one-bit and palette formats deterministic, so
    // the read picture can be compared pixel for pixel.
    picture = picture.convertToFormat(QImage::Format(format), Qt::ThresholdDither);
    DrawOp op;
    op.kind = DrawOp::Picture;
    op.rect = op.clip = QRectF(100, 100, 400, 300);
    op.image = picture;
    PageStore store;
    store.setPages({StoredPage{2100, 2970, {op}}});
    const QImage read = readPreview(bytesOf(store)).at(0).ops.at(0).image;
    // In a form the painter draws without converting it on every repaint, with the same pixels.
    QCOMPARE(read.format(), transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // The expected pixels are the stored picture converted to the read format. Any loss from the
    // stored format is thus already included.
    QCOMPARE(read, picture.convertToFormat(read.format()));
    // The pages we compose hold their pictures the same way.
    PageStore composed;
    // Adding a drawing to an open run converts its picture too. Page numbers are 1-based, so
    // page(1) is the page just begun.
    composed.beginRun();
    composed.beginPage(2100, 2970);
    composed.add(op);
    QCOMPARE(composed.page(1).ops.at(0).image, read);
}

void TestPreviewFile::brokenFiles_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");

    // One Layout for all rows, so every patch uses offsets found in the same unmodified sample.
    const Layout at;
    const QByteArray& file = at.file;
    QVERIFY(readPreview(file).size() == 1); // the sample itself is fine
    // Pen width is the word before the frame width, and the side byte follows the 8-byte frame
    // width. The drawing count follows the page's two doubles.
    const qsizetype pen = at.frame - 4, side = at.frame + 8, opCount = at.page + 16;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("empty") << QByteArray() << "it is not a saved preview";
    QTest::newRow("wrong magic") << patched(file, 1, "X") << "it is not a saved preview";
    // Ten bytes stop inside the version word at 8 to 11.
    QTest::newRow("cut in the version") << file.left(10) << "it is cut short";
    QTest::newRow("cut in the picture") << file.left(at.png + at.pngSize / 2) << "it is cut short";
    QTest::newRow("cut in a drawing") << file.left(at.frame) << "it is cut short";
    // Dropping only the last byte checks that reading fails at the very end as well.
    QTest::newRow("cut before the last byte") << file.left(file.size() - 1) << "it is cut short";
    // A single extra zero byte after a complete file is enough to be refused.
    QTest::newRow("trailing garbage") << file + '\0' << "it has unexpected data after its last page";
    QTest::newRow("future version")
        << patched(file, 8, be32(kPreviewFileVersion + 1))
        << QStringLiteral("it was saved by a newer version of the program (format %1; this one reads %2)")
               .arg(kPreviewFileVersion + 1)
               .arg(kPreviewFileVersion);
    QTest::newRow("version 0") << patched(file, 8, be32(0)) << "its format version 0 is unknown";

    QTest::newRow("zero pages") << patched(file, 12, be32(0)) << "it holds no pages";
    // The count is checked against the limit before anything is read for the pages. The message
    // shows the full unsigned value.
    QTest::newRow("huge page count") << patched(file, 12, be32(0xffffffff))
                                     << "it holds too many pages (4294967295; at most 10000)";
    // A count within the limit, with bytes for only one page, fails as a short file instead.
    QTest::newRow("pages beyond the bytes") << patched(file, 12, be32(kMaxPreviewPages)) << "it is cut short";
    QTest::newRow("huge picture count")
        << patched(file, 16, be32(0xffffffff)) << "it holds too many pictures (4294967295; at most 4096)";
    QTest::newRow("huge drawing count")
        << patched(file, opCount, be32(0xffffffff))
        << QStringLiteral("page 1 holds too many drawings (4294967295; at most %1)")
               .arg(kMaxPreviewOpsPerPage);
    QTest::newRow("drawings beyond the bytes")
        << patched(file, opCount, be32(kMaxPreviewOpsPerPage)) << "it is cut short";
    QTest::newRow("huge text length") << patched(file, at.textLength, be32(0xffffffff))
                                      << "page 1, drawing 1: a text of 4294967295 characters is too long";
    QTest::newRow("text beyond the bytes")
        << patched(file, at.textLength, be32(kMaxTextLength)) << "it is cut short";

    // Overwrites both width and height: 4097 × 4096 pixels at 4 bytes a pixel is just over 64 MiB.
    QTest::newRow("picture above the cap") << patched(file, 20, be32(4097) + be32(4096))
                                           << "picture 1 of 4097 × 4096 pixels needs more than 64 MiB";
    QTest::newRow("picture of no width")
        << patched(file, 20, be32(0)) << "picture 1 has an invalid size of 0 × 5 pixels";
    // The PNG is 7 pixels wide, so a stated width of 8 disagrees with its data.
    QTest::newRow("picture not of its stated size")
        << patched(file, 20, be32(8)) << "picture 1 does not match its stated size";
    QTest::newRow("unknown picture format")
        << patched(file, 28, be32(99)) << "picture 1 has an unknown format (99)";
    // The page follows the PNG directly, so page - 20 lies inside the PNG data, near its end.
    QTest::newRow("damaged picture data")
        << patched(file, at.page - 20, "\xff\xff\xff\xff") << "picture 1 is not a valid PNG picture";
    QTest::newRow("pictures beyond the memory limit")
        << fivePictures(file) << "the pages need more than 256 MiB of memory";

    // The message prints NaN as "nan". The permitted paper range is 100 to 13000 tenths.
    QTest::newRow("NaN paper width") << patched(file, at.page, beDouble(nan))
                                     << "page 1 has a paper size of nan × 2970.25 tenths of a millimetre, "
                                        "outside 100 to 13000";
    // 99.5 is half a tenth below the smallest paper dimension accepted.
    QTest::newRow("paper too narrow") << patched(file, at.page, beDouble(99.5))
                                      << "page 1 has a paper size of 99.5 × 2970.25 tenths of a millimetre, "
                                         "outside 100 to 13000";
    // The double right after the kind byte is the text rectangle's left edge.
    QTest::newRow("NaN coordinate") << patched(file, at.text + 1, beDouble(nan))
                                    << "page 1, drawing 1: a position or size is not a finite number";
    QTest::newRow("infinite coordinate") << patched(file, at.text + 1, beDouble(-inf))
                                         << "page 1, drawing 1: a position or size is not a finite number";
    QTest::newRow("coordinate too far") << patched(file, at.text + 1, beDouble(kMaxCoordinateTenths + 1))
                                        << "page 1, drawing 1: a position or size is out of range";
    QTest::newRow("unknown drawing kind")
        << patched(file, at.text, "\x07") << "page 1, drawing 1: unknown drawing kind 7";
    QTest::newRow("unknown frame side")
        << patched(file, side, "\x04") << "page 1, drawing 1: unknown frame side 4";
    // Stored as four 0xff bytes, the pen width reads as a signed -1, which is the value named in
    // the message.
    QTest::newRow("huge pen width")
        << patched(file, pen, be32(0xffffffff))
        << QStringLiteral("page 1, drawing 1: pen width -1 is outside 0 to %1").arg(kMaxPenWidth);
    QTest::newRow("pen a pixel too wide")
        << patched(file, pen, be32(kMaxPenWidth + 1))
        << QStringLiteral("page 1, drawing 1: pen width %1 is outside 0 to %2")
               .arg(kMaxPenWidth + 1)
               .arg(kMaxPenWidth);
    QTest::newRow("frame a point too wide")
        << patched(file, at.frame, beDouble(kMaxFrameWidthPoints + 1))
        << QStringLiteral("page 1, drawing 1: frame width %1 is outside 0 to %2")
               .arg(kMaxFrameWidthPoints + 1)
               .arg(kMaxFrameWidthPoints);
    QTest::newRow("font a pixel too large")
        << patched(file, at.fontHeight, be32(kMaxFontPixelHeight + 1))
        << QStringLiteral("page 1, drawing 1: font height %1 is outside 1 to %2")
               .arg(kMaxFontPixelHeight + 1)
               .arg(kMaxFontPixelHeight);

    // What no page we compose holds, and would only make the preview slow.
    const QString marks(kMaxStackedMarks, QChar(0x0301));
    // The marks all sit on "W", and "ą" is a single precomposed letter, so "W" carries exactly the
    // limit and the file is accepted.
    QVERIFY(readPreview(withText(QStringLiteral("W") + marks + QStringLiteral("ą"))).size() == 1);
    // A combining ogonek (U+0328) after the marks puts one more on "W".
    QTest::newRow("a letter with too many marks")
        << withText(QStringLiteral("W") + marks + QChar(0x0328))
        << QStringLiteral("page 1, drawing 1: a text has more than %1 marks on one letter")
               .arg(kMaxStackedMarks);
    // A zero-width space is counted as a letter carrying marks, although nothing of it shows.
    QTest::newRow("marks on an invisible character")
        << withText(QChar(0x200b) + marks)
        << QStringLiteral("page 1, drawing 1: a text has more than %1 marks on one letter")
               .arg(kMaxStackedMarks);
    // Exactly kMaxPageTextLength characters on one page are accepted, so the next row is refused
    // by one character.
    QVERIFY(readPreview(textPage(kMaxPageTextLength, 0)).size() == 1);
    QTest::newRow("too much text on a page")
        << textPage(kMaxPageTextLength, 1)
        << QStringLiteral("page 1 holds %1 characters of text (at most %2)")
               .arg(kMaxPageTextLength + 1)
               .arg(kMaxPageTextLength);
    const QByteArray stacked = stackedFills(kMaxPreviewOverlap);
    QVERIFY(readPreview(stacked).size() == 1);
    // The extra drawing's left edge is the one place 8 bytes equal to -77.25. Its top edge follows
    // it directly.
    const qsizetype off = stacked.indexOf(beDouble(kOffLeft));
    QTest::newRow("drawings stacked too deep")
        << patched(patched(stacked, off, beDouble(100)), off + 8, beDouble(100))
        << QStringLiteral("page 1 has more than %1 drawings over one place").arg(kMaxPreviewOverlap);
    // The last word is the picture index in drawing 2. Index 1 is named in the message as picture
    // 2, and only one picture exists.
    QTest::newRow("bad picture index")
        << patched(file, file.size() - 4, be32(1)) << "page 1, drawing 2: picture 2 does not exist";
}

// Each row goes through loadPreviewFile, so the expected message carries the path as well as the
// reason.
void TestPreviewFile::brokenFiles() {
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const QString path = dir_.filePath(QStringLiteral("broken.rpv"));
    putFile(path, file);
    try {
        loadPreviewFile(path);
        // Reached only when loading throws nothing.
        QFAIL("the file was read");
    } catch (const platform::Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Cannot read file %1: %2").arg(path, reason));
    }
}

// Reasons are the system's error texts, as the save reports them.
void TestPreviewFile::failedSave_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unsavable"); // pages that a file cannot hold
    QTest::addColumn<bool>("diskFull");  // not a byte can be written
    QTest::addColumn<QString>("reason");
    // No folder is created, so there is no earlier file to keep.
    QTest::newRow("missing folder") << "missing/out.rpv" << false << false << "No such file or directory";
    // plain.txt is a file, so a path through it fails with ENOTDIR.
    QTest::newRow("file in place of a folder") << "plain.txt/out.rpv" << false << false << "Not a directory";
    // "File too large" is the EFBIG text, which a write past the zero size limit set by DiskFull
    // yields.
    QTest::newRow("disk full") << "existing.rpv" << false << true << "File too large";
    // The pages are refused before anything is written, with the same reason reading would give.
    QTest::newRow("pages out of range")
        << "existing.rpv" << true << false << "page 1, drawing 1: a position or size is not a finite number";
}

// Its own folder, so the final count covers only plain.txt and the previous save.
void TestPreviewFile::failedSave() {
    QFETCH(QString, name);
    QFETCH(bool, unsavable);
    QFETCH(bool, diskFull);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    putFile(dir.filePath(QStringLiteral("plain.txt")), "plain");
    const QString path = dir.filePath(name);
    const QByteArray old = "the previous save";
    // Only where the folder exists can a previous save be put in place and checked afterwards.
    if (QFileInfo(path).dir().exists())
        putFile(path, old);

    PageStore store = documents->compose(QStringLiteral("transfer"));
    if (unsavable) {
        std::vector<StoredPage> pages = store.pages();
        // A NaN left edge on the first drawing is enough to make the pages unsavable.
        pages[0].ops[0].rect.setLeft(std::numeric_limits<double>::quiet_NaN());
        store.setPages(pages);
    }
    try {
        // Lives inside the try block, so the exception destroys it before the catch runs. The
        // later file reads then happen with the size limit lifted.
        std::optional<DiskFull> full;
        if (diskFull)
            full.emplace();
        savePreviewFile(store, path);
        QFAIL("the file was written");
    } catch (const platform::Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Cannot write file %1: %2").arg(path, reason));
    }
    if (QFileInfo(path).dir().exists()) {
        QCOMPARE(fileContent(path), old);
        // Exactly two files, plain.txt and the previous save: the failed save left no other file
        // in the folder.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files).size(), 2); // no leftovers
    }
}

QTEST_MAIN(TestPreviewFile)
#include "tst_previewfile.moc"
