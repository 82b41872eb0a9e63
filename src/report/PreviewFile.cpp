/*
 * Reads and writes the saved preview file: a fixed header, a table of PNG pictures, then each
 * page's paper size and drawings, all in big-endian order with doubles at full precision. Writing
 * runs every check that reading runs, charges the same memory budget and estimates the file's size
 * before its first byte, so that a file it writes can be loaded again. Reading weighs each count
 * against the bytes left and its limit before anything is reserved, and vets a PNG's chunk list
 * before the decoder sees it. It refuses trailing bytes and pictures that no drawing uses. Every
 * refusal is thrown as a platform::Error whose message gives the reason, and loadPreviewFile adds
 * the file name in front.
 */
#include "report/PreviewFile.h"

#include "platform/Error.h"
#include "platform/PictureFile.h"
#include "platform/SaveFile.h"
#include "report/Model.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

namespace report {

namespace {

// The first bytes of every file; readPreview compares them before reading anything else.
constexpr char kMagic[8] = {'L', 'G', 'R', 'P', 'V', '\r', '\n', '\x1a'};
// The magic, then the format version, the page count and the picture count, as 32-bit values.
constexpr qint64 kHeaderBytes = 8 + 4 + 4 + 4;
// The fewest bytes a picture entry, a page and a drawing take: counts are weighed against
// the bytes left before anything is reserved for them.
constexpr qint64 kPictureFixedBytes = 4 * 4;
// A page's paper width and length as doubles, then its drawing count.
constexpr qint64 kPageFixedBytes = 8 + 8 + 4;
// The kind byte, fourteen doubles (rect, clip, p1, p2, pos), the two colours, the brush byte, the
// pen width, the frame width as a double and the side byte: 139 bytes.
constexpr qint64 kOpFixedBytes = 1 + 14 * 8 + 4 + 4 + 1 + 4 + 8 + 1;
// A text adds its two string lengths, the font height, the style byte and the text width; the
// characters themselves are counted apart.
constexpr qint64 kTextExtraBytes = 4 + 4 + 4 + 1 + 8;
// A picture drawing adds only its index into the picture table.
constexpr qint64 kPictureExtraBytes = 4;
constexpr qint64 kStringOverhead = 32; // a QString's own allocation, roughly
// The bits of a text's style byte; reading refuses a byte with any other bit set.
constexpr quint8 kStyleBold = 1, kStyleItalic = 2, kStyleUnderline = 4;

// Every refusal leaves the reading or writing by throwing, so nothing partial is returned.
[[noreturn]] void refuse(const QString& reason) {
    throw platform::Error(reason);
}

[[noreturn]] void refuseFile(const char* doing, const QString& fileName, const QString& reason) {
    refuse(QStringLiteral("Cannot %1 file %2: %3").arg(QLatin1String(doing), fileName, reason));
}

// Indices are zero-based and shown from one: page 0, drawing 4 reads "page 1, drawing 5: …".
[[noreturn]] void refuseAt(size_t page, size_t op, const QString& reason) {
    refuse(QStringLiteral("page %1, drawing %2: %3").arg(page + 1).arg(op + 1).arg(reason));
}

// Whole MiB, rounded down: 1.5 MiB shows as "1".
QString mib(qint64 bytes) {
    return QString::number(bytes / (1024 * 1024));
}

// Formats whose pixels come back exactly from PNG once converted back to the format. Pictures
// in the others (floating point, premultiplied 16-bit) are stored as 16-bit RGBA.
bool storable(quint32 format) {
    // Any value at or past NImageFormats, such as an unknown number read from a file, is refused
    // by the default branch.
    switch (format) {
    case QImage::Format_Invalid:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBX32FPx4:
    case QImage::Format_RGBA32FPx4:
    case QImage::Format_RGBA32FPx4_Premultiplied:
        return false;
    default:
        return format < QImage::NImageFormats;
    }
}

// The pixel memory a picture states it needs: at least 4 bytes a pixel, as the picture
// loader counts, or its format's own rows if they are larger.
qint64 pictureBytes(quint32 width, quint32 height, QImage::Format format) {
    // With width 10: a 1-bit format has rows of (10 + 31) / 32 * 4 = 4 bytes, so the 40 bytes a
    // row of 4 per pixel wins; a 64-bit format has rows of (640 + 31) / 32 * 4 = 80 bytes, which
    // win.
    const qint64 bits = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 row = (qint64(width) * bits + 31) / 32 * 4;
    return std::max(qint64(width) * height * 4, row * height);
}

QString checkPicture(quint32 width, quint32 height, QImage::Format format) {
    // A side of zero is refused as well as one over kMaxPictureSide.
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return QStringLiteral("has an invalid size of %1 × %2 pixels").arg(width).arg(height);
    if (pictureBytes(width, height, format) > platform::kMaxPicturePixelBytes)
        return QStringLiteral("of %1 × %2 pixels needs more than %3 MiB")
            .arg(width)
            .arg(height)
            .arg(mib(platform::kMaxPicturePixelBytes));
    return {};
}

QString checkPaper(double width, double length) {
    auto fits = [](double v) { return v >= kMinPaperTenths && v <= kMaxPaperTenths; }; // NaN fails
    if (fits(width) && fits(length))
        return {};
    return QStringLiteral("a paper size of %1 × %2 tenths of a millimetre, outside %3 to %4")
        .arg(width)
        .arg(length)
        .arg(kMinPaperTenths)
        .arg(kMaxPaperTenths);
}

// The longest row of characters that do not move the pen on: each is drawn over the one
// before it.
int stackedMarks(const QString& text) {
    int longest = 0, row = 0;
    // toUcs4 makes a surrogate pair one character. "e" followed by two combining marks gives 2;
    // any character of another category ends the row.
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Format:
            longest = std::max(longest, ++row);
            break;
        default:
            row = 0;
            break;
        }
    }
    return longest;
}

// What a drawing holds, checked the same way when it is written and when it is read, so that
// whatever is saved can be loaded again. Empty when it is fine.
QString checkOp(const DrawOp& op) {
    // Kind and side are checked here again for drawings built in memory; readOp already refuses
    // them while reading.
    if (op.kind > DrawOp::Picture)
        return QStringLiteral("unknown drawing kind %1").arg(int(op.kind));
    const double values[] = {op.rect.x(), op.rect.y(), op.rect.width(), op.rect.height(),
                             op.clip.x(), op.clip.y(), op.clip.width(), op.clip.height(),
                             op.p1.x(),   op.p1.y(),   op.p2.x(),       op.p2.y(),
                             op.pos.x(),  op.pos.y(),  op.frameWidth,   op.textWidth};
    // Finiteness is checked first because std::abs of a NaN compares false against the range and
    // would pass the next loop.
    for (double v : values)
        if (!std::isfinite(v))
            return QStringLiteral("a position or size is not a finite number");
    for (double v : values)
        if (std::abs(v) > kMaxCoordinateTenths)
            return QStringLiteral("a position or size is out of range");
    if (op.penWidth < 0 || op.penWidth > int(kMaxPenWidth))
        return QStringLiteral("pen width %1 is outside 0 to %2").arg(op.penWidth).arg(kMaxPenWidth);
    if (op.frameWidth < 0 || op.frameWidth > kMaxFrameWidthPoints)
        return QStringLiteral("frame width %1 is outside 0 to %2")
            .arg(op.frameWidth)
            .arg(kMaxFrameWidthPoints);
    if (op.side > DrawOp::Right)
        return QStringLiteral("unknown frame side %1").arg(int(op.side));
    // Only texts carry strings and a font, so only they are checked for them.
    if (op.kind == DrawOp::Text) {
        if (quint64(op.text.size()) > kMaxTextLength)
            return QStringLiteral("a text of %1 characters is too long").arg(op.text.size());
        if (quint64(op.font.family.size()) > kMaxFontFamilyLength)
            return QStringLiteral("a font name of %1 characters is too long").arg(op.font.family.size());
        if (op.font.pixelHeight < 1 || op.font.pixelHeight > int(kMaxFontPixelHeight))
            return QStringLiteral("font height %1 is outside 1 to %2")
                .arg(op.font.pixelHeight)
                .arg(kMaxFontPixelHeight);
        if (op.textWidth < 0)
            return QStringLiteral("a position or size is out of range");
        if (stackedMarks(op.text) > kMaxStackedMarks)
            return QStringLiteral("a text has more than %1 marks on one letter").arg(kMaxStackedMarks);
    }
    return {};
}

// What a drawing may ink, in tenths: a pen taken at 96 dpi, where its pixels are widest of
// the resolutions a page is looked at closely.
QRectF reach(const DrawOp& op) {
    // A pen width of 0 is taken as 1 pixel; half the width is added on each side because the pen
    // straddles the outline.
    const double pen = pxToTenths(std::max(1, op.penWidth)) / 2;
    switch (op.kind) {
    case DrawOp::Line:
        return QRectF(op.p1, op.p2).normalized().adjusted(-pen, -pen, pen, pen);
    case DrawOp::Rectangle:
    case DrawOp::Ellipse:
        return op.rect.normalized().adjusted(-pen, -pen, pen, pen);
    case DrawOp::Text:
        // A text can ink only inside its clip, whatever its position.
        return op.clip.normalized();
    case DrawOp::Picture:
        return op.rect.normalized().intersected(op.clip.normalized());
    default:
        return op.rect.normalized();
    }
}

// Counts, along y, how many boxes cover each stretch between the boxes' edges: adds to a
// range of stretches, tells the largest count.
class Cover {
public:
    // At least one stretch, so that the tree is valid on a page with no boxes. The tree is rooted
    // at node 1 with children 2n and 2n+1, so 4n nodes cover any n.
    explicit Cover(size_t stretches)
        : n_(std::max<size_t>(1, stretches))
        , most_(4 * n_)
        , added_(4 * n_) {}
    void add(size_t from, size_t to, int delta) { add(1, 0, n_, from, to, delta); }
    int most() const { return most_[1]; }

private:
    // added_[node] holds the deltas given to the node's whole range and is never pushed down;
    // most_[node] is the largest count in the range including them, so most_[1] is the largest
    // count of all.
    void add(size_t node, size_t lo, size_t hi, size_t from, size_t to, int delta) {
        // Ranges are half open: stretch indices from `from` up to but not including `to`.
        if (to <= lo || hi <= from)
            return;
        if (from <= lo && hi <= to) {
            most_[node] += delta;
            added_[node] += delta;
            return;
        }
        const size_t mid = (lo + hi) / 2;
        add(2 * node, lo, mid, from, to, delta);
        add(2 * node + 1, mid, hi, from, to, delta);
        // After a partial update the node recomputes its largest count from its children plus its
        // own whole-range adds.
        most_[node] = added_[node] + std::max(most_[2 * node], most_[2 * node + 1]);
    }
    size_t n_;
    std::vector<int> most_, added_;
};

// How many times a drawing counts where it lies over others, by what each of its pixels costs
// to draw: twice a text or a picture (smoothed edges, scaled pixels), and a text that for each
// glyph it may stack on one place (a letter and its marks); four times an ellipse.
int weight(const DrawOp& op) {
    // A text of plain letters weighs 2; one whose letters carry at most one stacked mark weighs 4.
    switch (op.kind) {
    case DrawOp::Text:
        return 2 * (1 + stackedMarks(op.text));
    case DrawOp::Picture:
        return 2;
    case DrawOp::Ellipse:
        return 4;
    default:
        return 1;
    }
}

// The most drawings that may ink one point of the paper, each counted by its weight();
// counting stops past `limit`.
int deepestOverlap(const StoredPage& page, int limit) {
    // Boxes are cut to the paper, so ink off the page adds nothing.
    const QRectF paper(0, 0, page.width, page.length);
    std::vector<std::pair<QRectF, int>> boxes;
    std::vector<double> ys;
    for (const DrawOp& op : page.ops) {
        const QRectF box = reach(op).intersected(paper);
        // A box with no width or height covers no area and is skipped.
        if (box.isEmpty())
            continue;
        boxes.emplace_back(box, weight(op));
        ys.push_back(box.top());
        ys.push_back(box.bottom());
    }
    // The sorted distinct y edges bound the stretches: a box from top to bottom covers the
    // stretches from at(top) to at(bottom), the last one excluded.
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    auto at = [&](double y) { return size_t(std::lower_bound(ys.begin(), ys.end(), y) - ys.begin()); };
    struct Edge {
        double x;
        int delta; // a box's right edge (< 0) comes before another's left edge (> 0) at the same x
        size_t from, to;
    };
    std::vector<Edge> edges;
    edges.reserve(2 * boxes.size());
    for (const auto& [box, counted] : boxes) {
        edges.push_back({box.left(), +counted, at(box.top()), at(box.bottom())});
        edges.push_back({box.right(), -counted, at(box.top()), at(box.bottom())});
    }
    // With right edges first at an equal x, boxes that only touch side by side are never counted
    // as overlapping.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) {
        return a.x != b.x ? a.x < b.x : (a.delta < 0) > (b.delta < 0);
    });
    // n distinct y edges bound n - 1 stretches.
    Cover cover(ys.size() - (ys.empty() ? 0 : 1));
    int deepest = 0;
    // Sweeping along x, each left edge adds the box's weight over its stretches and each right
    // edge takes it away; two plain texts and a rectangle over one spot reach 2 + 2 + 1 = 5.
    for (const Edge& edge : edges) {
        cover.add(edge.from, edge.to, edge.delta);
        deepest = std::max(deepest, cover.most());
        // Once past the limit the answer is already a refusal, so the sweep stops early.
        if (deepest > limit)
            break;
    }
    return deepest;
}

// What a page holds as a whole, checked the same way when it is written and when it is read,
// once each of its drawings has passed checkOp().
QString checkPage(const StoredPage& page) {
    // The characters of all texts on the page, summed in 64 bits.
    qint64 text = 0;
    for (const DrawOp& op : page.ops)
        if (op.kind == DrawOp::Text)
            text += op.text.size();
    if (text > kMaxPageTextLength)
        return QStringLiteral("holds %1 characters of text (at most %2)").arg(text).arg(kMaxPageTextLength);
    // The limit is passed as the cut-off, so the sweep stops as soon as the page is known to be
    // too deep.
    if (const int deep = deepestOverlap(page, kMaxPreviewOverlap); deep > kMaxPreviewOverlap)
        return QStringLiteral("has more than %1 drawings over one place").arg(kMaxPreviewOverlap);
    return {};
}

// The memory the pages will hold, counted as they are read (and as they are written, so that
// a saved file can be loaded again).
class Budget {
public:
    // A running total; the first charge that takes it past the limit throws, ending the whole read
    // or write.
    void charge(qint64 bytes) {
        used_ += bytes;
        if (used_ > kMaxPreviewMemoryBytes)
            refuse(
                QStringLiteral("the pages need more than %1 MiB of memory").arg(mib(kMaxPreviewMemoryBytes)));
    }
    // A text of 100 units is charged 32 + 200 = 232 bytes.
    void chargeString(qint64 units) { charge(kStringOverhead + units * 2); }

private:
    qint64 used_ = 0;
};

// --- reading ---

class Reader {
public:
    // Only a reference is held: the bytes must outlive the Reader and every view it hands out.
    explicit Reader(const QByteArray& bytes)
        : bytes_(bytes)
        , in_(bytes) {
        // The same version, byte order and precision that writePreview sets, so both sides agree
        // on every value's layout.
        in_.setVersion(QDataStream::Qt_6_0);
        in_.setByteOrder(QDataStream::BigEndian);
        in_.setFloatingPointPrecision(QDataStream::DoublePrecision);
    }

    qint64 left() const { return bytes_.size() - in_.device()->pos(); }
    qint64 pos() const { return in_.device()->pos(); }
    // Throws rather than let a stated length run past the end of the data.
    void need(qint64 bytes) const {
        if (bytes > left())
            cutShort();
    }
    [[noreturn]] static void cutShort() { refuse(QStringLiteral("it is cut short")); }

    // Reading past the end leaves the stream's status not Ok, which is refused as a cut-short
    // file.
    template <typename T> T get() {
        T value{};
        in_ >> value;
        if (in_.status() != QDataStream::Ok)
            cutShort();
        return value;
    }
    quint8 u8() { return get<quint8>(); }
    quint32 u32() { return get<quint32>(); }
    double real() { return get<double>(); }
    QRectF rect() {
        const double x = real(), y = real(), w = real(), h = real();
        return QRectF(x, y, w, h);
    }
    QPointF point() {
        const double x = real(), y = real();
        return QPointF(x, y);
    }

    // `count` bytes as a view into the file's bytes, which outlive the reading.
    QByteArray view(qint64 count) {
        need(count);
        // fromRawData does not copy: the view shares the memory of the file's bytes.
        const QByteArray out = QByteArray::fromRawData(bytes_.constData() + pos(), count);
        if (in_.skipRawData(int(count)) != count)
            cutShort();
        return out;
    }

    // The length is checked against its limit and the bytes left before anything is allocated.
    QString string(quint32 limit, const QString& what, size_t page, size_t op, Budget& budget) {
        // The length is checked against its limit, then against the bytes left, then charged, and
        // only then allocated, so a huge length in a short file fails without allocating.
        const quint32 units = u32();
        if (units > limit)
            refuseAt(page, op, QStringLiteral("a %1 of %2 characters is too long").arg(what).arg(units));
        need(qint64(units) * 2);
        budget.chargeString(units);
        QString s(qsizetype(units), Qt::Uninitialized);
        if (in_.readRawData(reinterpret_cast<char*>(s.data()), int(units * 2)) != int(units * 2))
            cutShort();
        // Turns the file's big-endian units into native order in place.
        qFromBigEndian<char16_t>(s.data(), units, s.data());
        return s;
    }

private:
    const QByteArray& bytes_;
    QDataStream in_;
};

quint32 be32(const char* p) {
    return qFromBigEndian<quint32>(p);
}

// The chunks of an embedded PNG before the decoder sees them: only the ones a picture's
// pixels and colours need (nothing like text chunks, which may inflate to megabytes), the
// header first and stating the entry's size, the end last.
QString checkPng(const QByteArray& png, quint32 width, quint32 height) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    const QString invalid = QStringLiteral("is not a valid PNG picture");
    if (png.size() < 8 || std::memcmp(png.constData(), signature, 8) != 0)
        return invalid;
    static const char* const allowed[] = {"IHDR", "PLTE", "tRNS", "IDAT", "IEND",
                                          "gAMA", "cHRM", "sRGB", "iCCP", "pHYs"};
    // After the signature each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC:
    // 12 + length bytes.
    qint64 pos = 8;
    for (bool first = true;; first = false) {
        if (png.size() - pos < 12)
            return invalid;
        const char* chunk = png.constData() + pos;
        const qint64 length = be32(chunk);
        // Compared against what is left minus 12, so the stated length cannot push the position
        // past the end.
        if (length > png.size() - pos - 12)
            return invalid;
        const char* type = chunk + 4;
        auto is = [&](const char* name) { return std::memcmp(type, name, 4) == 0; };
        // The header must be the first chunk and only the first.
        if (first != is("IHDR"))
            return invalid;
        // The header's data starts after the length and the type, so its width is at byte 8 and
        // its height at byte 12 of the chunk.
        if (first && (length != 13 || be32(chunk + 8) != width || be32(chunk + 12) != height))
            return QStringLiteral("does not match its stated size");
        if (std::none_of(std::begin(allowed), std::end(allowed), is))
            return invalid;
        pos += 12 + length;
        // The loop ends only at IEND, which must close the data exactly; a chunk after it is
        // refused.
        if (is("IEND"))
            return pos == png.size() ? QString() : invalid;
    }
}

QImage readPicture(Reader& in, quint32 index, Budget& budget) {
    auto fail = [&](const QString& reason) {
        refuse(QStringLiteral("picture %1 %2").arg(index + 1).arg(reason));
    };
    const quint32 width = in.u32(), height = in.u32(), formatValue = in.u32(), pngBytes = in.u32();
    if (!storable(formatValue))
        fail(QStringLiteral("has an unknown format (%1)").arg(formatValue));
    const auto format = QImage::Format(formatValue);
    if (const QString reason = checkPicture(width, height, format); !reason.isEmpty())
        fail(reason);
    // view checks that the PNG's bytes are there, and the decoded pixels are charged before any
    // decoding.
    const QByteArray png = in.view(pngBytes);
    budget.charge(pictureBytes(width, height, format));
    if (const QString reason = checkPng(png, width, height); !reason.isEmpty())
        fail(reason);

    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false); // the PNG decoder and no other
    // setAllocationLimit takes whole MiB, hence the division.
    reader.setAllocationLimit(int(platform::kMaxPicturePixelBytes / (1024 * 1024)));
    QImage image;
    if (!reader.read(&image))
        fail(QStringLiteral("is not a valid PNG picture"));
    if (image.size() != QSize(int(width), int(height)))
        fail(QStringLiteral("does not match its stated size"));
    // The decoder may return another format; the picture is turned back into the one stated.
    if (image.format() != format)
        image = image.convertToFormat(format);
    if (image.isNull())
        fail(QStringLiteral("is not a valid PNG picture"));
    return drawable(image); // as the pages we compose hold their pictures
}

DrawOp readOp(Reader& in, size_t page, size_t number, const std::vector<QImage>& pictures,
              std::vector<bool>& used, Budget& budget) {
    DrawOp op;
    const quint8 kind = in.u8();
    if (kind > DrawOp::Picture)
        refuseAt(page, number, QStringLiteral("unknown drawing kind %1").arg(kind));
    op.kind = DrawOp::Kind(kind);
    op.rect = in.rect();
    op.clip = in.rect();
    op.p1 = in.point();
    op.p2 = in.point();
    op.pos = in.point();
    op.color = in.u32();
    op.brushColor = in.u32();
    const quint8 solid = in.u8();
    if (solid > 1)
        refuseAt(page, number, QStringLiteral("the brush style %1 is unknown").arg(solid));
    op.brushSolid = solid == 1;
    // Out-of-range values were read above without a check, since checkOp refuses them with the
    // rest.
    op.penWidth = int(in.u32()); // out of range shows as negative, refused below
    op.frameWidth = in.real();
    const quint8 side = in.u8();
    if (side > DrawOp::Right)
        refuseAt(page, number, QStringLiteral("unknown frame side %1").arg(side));
    op.side = DrawOp::Side(side);
    if (op.kind == DrawOp::Text) {
        // The fixed part of a text must be left before its strings are read.
        in.need(kTextExtraBytes);
        op.text = in.string(kMaxTextLength, QStringLiteral("text"), page, number, budget);
        op.font.family = in.string(kMaxFontFamilyLength, QStringLiteral("font name"), page, number, budget);
        op.font.pixelHeight = int(in.u32());
        const quint8 style = in.u8();
        if (style & ~(kStyleBold | kStyleItalic | kStyleUnderline))
            refuseAt(page, number, QStringLiteral("unknown font style %1").arg(style));
        op.font.bold = style & kStyleBold;
        op.font.italic = style & kStyleItalic;
        op.font.underline = style & kStyleUnderline;
        op.textWidth = in.real();
    } else if (op.kind == DrawOp::Picture) {
        const quint32 index = in.u32();
        // The index must name a picture read above; `used` lets readPreview refuse pictures no
        // drawing uses.
        if (index >= pictures.size())
            refuseAt(page, number, QStringLiteral("picture %1 does not exist").arg(quint64(index) + 1));
        op.image = pictures[index];
        used[index] = true;
    }
    // The same checks writePreview applies before saving.
    if (const QString reason = checkOp(op); !reason.isEmpty())
        refuseAt(page, number, reason);
    return op;
}

// --- writing ---

// The distinct pictures of the pages, each numbered once: the same QImage by its cache key,
// an equal one (size, format, pixels) by comparison with those of its size and format.
class PictureTable {
public:
    // Copies of one QImage that share their data share a cache key, so they are found without
    // comparing pixels.
    quint32 index(const QImage& image) {
        if (const auto it = byKey_.find(image.cacheKey()); it != byKey_.end())
            return it->second;
        // Pixels are compared only against earlier pictures of the same width, height and format.
        const auto shape = std::make_tuple(image.width(), image.height(), int(image.format()));
        auto found = quint32(images_.size());
        for (auto [it, end] = byShape_.equal_range(shape); it != end; ++it)
            if (images_[it->second] == image) {
                found = it->second;
                break;
            }
        // A picture with no equal gets the next number, so numbers follow first use.
        if (found == images_.size()) {
            images_.push_back(image);
            byShape_.emplace(shape, found);
        }
        // Recording the key makes a later call with the same image return the same number;
        // writePreview relies on this when it writes the indices.
        byKey_.emplace(image.cacheKey(), found);
        return found;
    }
    const std::vector<QImage>& images() const { return images_; }

private:
    std::vector<QImage> images_;
    std::unordered_map<qint64, quint32> byKey_;
    std::multimap<std::tuple<int, int, int>, quint32> byShape_;
};

// The picture as PNG, with its pixels, colours and colour space only (a picture's text
// would become chunks that reading refuses).
QByteArray encodePicture(const QImage& picture, QImage::Format format) {
    const QImage converted = picture.format() == format ? picture : picture.convertToFormat(format);
    // A fresh image over the converted pixels, without copying them, carries none of the picture's
    // text; `converted` lives until the end of the function, so the memory stays valid.
    QImage bare(converted.constBits(), converted.width(), converted.height(), converted.bytesPerLine(),
                converted.format());
    bare.setColorTable(converted.colorTable());
    bare.setColorSpace(converted.colorSpace());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(bare))
        refuse(QStringLiteral("a picture cannot be stored: %1").arg(writer.errorString()));
    return png;
}

void writeString(QDataStream& out, const QString& s) {
    // The UTF-16 unit count, then the units in big-endian order, as Reader::string reads them.
    out << quint32(s.size());
    QByteArray units(s.size() * 2, Qt::Uninitialized);
    qToBigEndian<char16_t>(s.constData(), s.size(), units.data());
    out.writeRawData(units.constData(), int(units.size()));
}

} // namespace

std::vector<StoredPage> readPreview(const QByteArray& bytes) {
    // The size limit is checked before anything else is looked at.
    if (bytes.size() > kMaxPreviewFileBytes)
        refuse(QStringLiteral("it is larger than %1 MiB").arg(mib(kMaxPreviewFileBytes)));
    if (bytes.size() < qsizetype(sizeof kMagic) || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0)
        refuse(QStringLiteral("it is not a saved preview"));
    Reader in(bytes);
    // Skips the magic, already compared above.
    in.view(sizeof kMagic);
    const quint32 version = in.u32();
    // A newer version and an unknown older one are refused with different messages.
    if (version > kPreviewFileVersion)
        refuse(QStringLiteral("it was saved by a newer version of the program (format %1; this one reads %2)")
                   .arg(version)
                   .arg(kPreviewFileVersion));
    if (version != kPreviewFileVersion)
        refuse(QStringLiteral("its format version %1 is unknown").arg(version));

    const quint32 pageCount = in.u32();
    if (pageCount == 0)
        refuse(QStringLiteral("it holds no pages"));
    if (pageCount > kMaxPreviewPages)
        refuse(
            QStringLiteral("it holds too many pages (%1; at most %2)").arg(pageCount).arg(kMaxPreviewPages));
    const quint32 pictureCount = in.u32();
    if (pictureCount > kMaxPreviewPictures)
        refuse(QStringLiteral("it holds too many pictures (%1; at most %2)")
                   .arg(pictureCount)
                   .arg(kMaxPreviewPictures));
    // Every picture entry and page takes at least its fixed bytes, so counts the file cannot hold
    // fail here before anything is reserved.
    in.need(pictureCount * kPictureFixedBytes + pageCount * kPageFixedBytes);

    Budget budget;
    // The same charges writePreview makes, so a file it writes stays within this budget.
    budget.charge(qint64(pictureCount) * qint64(sizeof(QImage)) +
                  qint64(pageCount) * qint64(sizeof(StoredPage)));
    std::vector<QImage> pictures;
    pictures.reserve(pictureCount);
    for (quint32 i = 0; i < pictureCount; ++i)
        pictures.push_back(readPicture(in, i, budget));

    // One flag per picture, set by readOp when a drawing uses it.
    std::vector<bool> used(pictureCount);
    std::vector<StoredPage> pages(pageCount);
    for (size_t p = 0; p < pages.size(); ++p) {
        StoredPage& page = pages[p];
        page.width = in.real();
        page.length = in.real();
        if (const QString reason = checkPaper(page.width, page.length); !reason.isEmpty())
            refuse(QStringLiteral("page %1 has %2").arg(p + 1).arg(reason));
        const quint32 opCount = in.u32();
        if (opCount > kMaxPreviewOpsPerPage)
            refuse(QStringLiteral("page %1 holds too many drawings (%2; at most %3)")
                       .arg(p + 1)
                       .arg(opCount)
                       .arg(kMaxPreviewOpsPerPage));
        // Each drawing's fixed bytes must be left before the page's drawings are reserved and
        // charged.
        in.need(opCount * kOpFixedBytes);
        budget.charge(qint64(opCount) * qint64(sizeof(DrawOp)));
        page.ops.reserve(opCount);
        for (quint32 i = 0; i < opCount; ++i)
            page.ops.push_back(readOp(in, p, i, pictures, used, budget));
        // The whole-page checks run once all of the page's drawings have passed checkOp.
        if (const QString reason = checkPage(page); !reason.isEmpty())
            refuse(QStringLiteral("page %1 %2").arg(p + 1).arg(reason));
    }
    if (in.left() != 0)
        refuse(QStringLiteral("it has unexpected data after its last page"));
    // The writer numbers only pictures that drawings use, so a file it writes passes this.
    for (quint32 i = 0; i < pictureCount; ++i)
        if (!used[i])
            refuse(QStringLiteral("picture %1 is not drawn on any page").arg(i + 1));
    return pages;
}

void writePreview(const PageStore& store, QIODevice& device) {
    const std::vector<StoredPage>& pages = store.pages();
    if (pages.empty())
        refuse(QStringLiteral("there are no pages"));
    if (pages.size() > kMaxPreviewPages)
        refuse(QStringLiteral("there are too many pages (%1; at most %2)")
                   .arg(pages.size())
                   .arg(kMaxPreviewPages));

    // Everything is checked, and the pictures numbered, before the first byte is written.
    Budget budget;
    // A running estimate of the file's size: the header and each page's fixed part, then each
    // drawing and picture as they are met.
    qint64 fileBytes = kHeaderBytes + qint64(pages.size()) * kPageFixedBytes;
    PictureTable table;
    for (size_t p = 0; p < pages.size(); ++p) {
        const StoredPage& page = pages[p];
        if (const QString reason = checkPaper(page.width, page.length); !reason.isEmpty())
            refuse(QStringLiteral("page %1 has %2").arg(p + 1).arg(reason));
        if (page.ops.size() > kMaxPreviewOpsPerPage)
            refuse(QStringLiteral("page %1 holds too many drawings (%2; at most %3)")
                       .arg(p + 1)
                       .arg(page.ops.size())
                       .arg(kMaxPreviewOpsPerPage));
        // The same amount readPreview charges for a page's drawings.
        budget.charge(qint64(page.ops.size()) * qint64(sizeof(DrawOp)));
        fileBytes += qint64(page.ops.size()) * kOpFixedBytes;
        for (size_t i = 0; i < page.ops.size(); ++i) {
            const DrawOp& op = page.ops[i];
            if (const QString reason = checkOp(op); !reason.isEmpty())
                refuseAt(p, i, reason);
            if (op.kind == DrawOp::Text) {
                budget.chargeString(op.text.size());
                budget.chargeString(op.font.family.size());
                fileBytes += kTextExtraBytes + 2 * (op.text.size() + op.font.family.size());
            } else if (op.kind == DrawOp::Picture) {
                // A null image is refused here, since reading never yields one.
                if (op.image.isNull())
                    refuseAt(p, i, QStringLiteral("the picture is empty"));
                // Only numbered now; the number written later comes from the same table.
                table.index(op.image);
                fileBytes += kPictureExtraBytes;
            }
        }
        if (const QString reason = checkPage(page); !reason.isEmpty())
            refuse(QStringLiteral("page %1 %2").arg(p + 1).arg(reason));
    }
    const std::vector<QImage>& pictures = table.images();
    if (pictures.size() > kMaxPreviewPictures)
        refuse(QStringLiteral("there are too many pictures (%1; at most %2)")
                   .arg(pictures.size())
                   .arg(kMaxPreviewPictures));
    budget.charge(qint64(pictures.size()) * qint64(sizeof(QImage)) +
                  qint64(pages.size()) * qint64(sizeof(StoredPage)));
    std::vector<QImage::Format> formats;
    std::vector<QByteArray> pngs;
    for (const QImage& picture : pictures) {
        // A picture in a format that does not come back exactly from PNG is stored as 16-bit RGBA,
        // which storable accepts, so reading accepts the stored format.
        const QImage::Format format = storable(picture.format()) ? picture.format() : QImage::Format_RGBA64;
        const auto width = quint32(picture.width()), height = quint32(picture.height());
        if (const QString reason = checkPicture(width, height, format); !reason.isEmpty())
            refuse(QStringLiteral("a picture ") + reason);
        budget.charge(pictureBytes(width, height, format));
        formats.push_back(format);
        pngs.push_back(encodePicture(picture, format));
        fileBytes += kPictureFixedBytes + pngs.back().size();
    }
    // The estimate covers every byte to be written, so the size limit reading applies is checked
    // before writing starts.
    if (fileBytes > kMaxPreviewFileBytes)
        refuse(QStringLiteral("the file would be larger than %1 MiB").arg(mib(kMaxPreviewFileBytes)));

    // The same stream settings as Reader's, so every value is read back as written.
    QDataStream out(&device);
    out.setVersion(QDataStream::Qt_6_0);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out.writeRawData(kMagic, sizeof kMagic);
    out << kPreviewFileVersion << quint32(pages.size()) << quint32(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        out << quint32(pictures[i].width()) << quint32(pictures[i].height()) << quint32(formats[i])
            << quint32(pngs[i].size());
        out.writeRawData(pngs[i].constData(), int(pngs[i].size()));
    }
    auto rect = [&](const QRectF& r) { out << r.x() << r.y() << r.width() << r.height(); };
    auto point = [&](const QPointF& pt) { out << pt.x() << pt.y(); };
    for (const StoredPage& page : pages) {
        out << page.width << page.length << quint32(page.ops.size());
        for (const DrawOp& op : page.ops) {
            out << quint8(op.kind);
            rect(op.rect);
            rect(op.clip);
            point(op.p1);
            point(op.p2);
            point(op.pos);
            out << quint32(op.color) << quint32(op.brushColor) << quint8(op.brushSolid ? 1 : 0)
                << quint32(op.penWidth) << op.frameWidth << quint8(op.side);
            if (op.kind == DrawOp::Text) {
                writeString(out, op.text);
                writeString(out, op.font.family);
                out << quint32(op.font.pixelHeight)
                    << quint8((op.font.bold ? kStyleBold : 0) | (op.font.italic ? kStyleItalic : 0) |
                              (op.font.underline ? kStyleUnderline : 0))
                    << op.textWidth;
            } else if (op.kind == DrawOp::Picture) {
                // The second lookup of the image finds its key and returns the number given while
                // checking.
                out << table.index(op.image);
            }
        }
    }
    // Failed writes show in the stream's status at the end; the device's own error text becomes
    // the reason.
    if (out.status() != QDataStream::Ok)
        refuse(device.errorString());
}

void savePreviewFile(const PageStore& store, const QString& fileName) {
    // Any refusal from writePreview leaves through this callback as a thrown error.
    platform::saveFile(fileName, [&store](QIODevice& device) {
        writePreview(store, device);
        return true;
    });
}

std::vector<StoredPage> loadPreviewFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        refuseFile("read", fileName, file.errorString());
    const QString tooLarge = QStringLiteral("it is larger than %1 MiB").arg(mib(kMaxPreviewFileBytes));
    // A device that knows its size is refused up front, before anything is read.
    if (!file.isSequential() && file.size() > kMaxPreviewFileBytes)
        refuseFile("read", fileName, tooLarge);
    // In pieces, so that a device that does not know its size cannot make it grow past the limit.
    QByteArray bytes;
    if (!file.isSequential())
        bytes.reserve(file.size());
    // Read in 64 KiB pieces.
    char piece[65536];
    for (;;) {
        const qint64 n = file.read(piece, sizeof piece);
        if (n < 0)
            refuseFile("read", fileName, file.errorString());
        if (n == 0)
            break;
        // Checked before appending, so the bytes never grow past the limit.
        if (bytes.size() + n > kMaxPreviewFileBytes)
            refuseFile("read", fileName, tooLarge);
        bytes.append(piece, n);
    }
    // A refusal from readPreview is thrown again with the file name in front of its reason.
    try {
        return readPreview(bytes);
    } catch (const platform::Error& e) {
        refuseFile("read", fileName, e.message());
    }
}

} // namespace report
