// Bitmaps and icons, read by Qt's image reader once their bytes have been checked; and the
// checks of the bitmaps metafiles carry.
#include "platform/Error.h"
#include "platform/PictureFormats.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace platform::picturefile {
namespace {

enum Compression { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

// Run-length encoded pixels (8 or 4 bits a pixel), walked the way a decoder draws them on a
// width × height bitmap: whether they reach the end-of-bitmap mark, and whether every run
// stays on the bitmap. Decoders that trust the runs write as far as they say. When `into` is
// given, the pixels that fall on it (it covers the picture's top-left corner) are written
// there as colour indices; rows run up from the bottom, or down from the top if `topDown`.
enum class RunLengths { Ended, Unended, OffTheBitmap };
RunLengths walkRunLengths(const QByteArray& d, qint64 at, qint64 end, qint64 width, qint64 height,
                          bool nibbles, QImage* into = nullptr, bool topDown = false) {
    const auto line = [&](qint64 y) -> uchar* {
        const qint64 row = topDown ? y : height - 1 - y;
        return into && row >= 0 && row < into->height() ? into->scanLine(int(row)) : nullptr;
    };
    const auto drawn = [&](qint64 x, qint64 count) { // columns of a run that land on `into`
        return into ? std::clamp<qint64>(into->width() - x, 0, count) : 0;
    };
    qint64 x = 0, y = 0;
    while (end - at >= 2) {
        const int count = uchar(d[at]), code = uchar(d[at + 1]);
        at += 2;
        if (count != 0) { // `count` pixels of one value (of two alternating, for nibbles)
            if (y >= height || x + count > width)
                return RunLengths::OffTheBitmap;
            if (uchar* pixels = line(y))
                for (qint64 i = 0, n = drawn(x, count); i < n; ++i)
                    pixels[x + i] = uchar(nibbles ? (i % 2 ? code & 15 : code >> 4) : code);
            x += count;
        } else if (code == 0) { // end of line
            x = 0;
            ++y;
        } else if (code == 1) {
            return RunLengths::Ended;
        } else if (code == 2) { // move by (dx, dy)
            if (end - at < 2)
                return RunLengths::Unended;
            x += uchar(d[at]);
            y += uchar(d[at + 1]);
            at += 2;
            if (x > width || y > height)
                return RunLengths::OffTheBitmap;
        } else { // `code` pixels given one by one, padded to a whole word
            if (y >= height || x + code > width)
                return RunLengths::OffTheBitmap;
            const qint64 bytes = nibbles ? (code + 1) / 2 : code;
            if (uchar* pixels = line(y))
                for (qint64 i = 0, n = drawn(x, code); i < n; ++i) {
                    const qint64 byte = at + (nibbles ? i / 2 : i);
                    if (byte >= end)
                        break;
                    const int value = uchar(d[byte]);
                    pixels[x + i] = uchar(nibbles ? (i % 2 ? value & 15 : value >> 4) : value);
                }
            x += code;
            at += (bytes + 1) / 2 * 2;
        }
    }
    return RunLengths::Unended;
}

// What a bitmap file's headers say of its pixels.
struct BitmapLayout {
    qint64 infoSize = 0;
    qint64 width = 0;
    qint64 height = 0;    // rows
    bool topDown = false; // rows stored from the top (a negative height), as several programs write
    qint64 bits = 0;
    qint64 compression = Rgb;
    qint64 colours = 0; // entries of the colour table
    qint64 entryBytes = 4;
    qint64 start = 0; // where the pixels start
};

std::optional<BitmapLayout> bitmapLayout(const QByteArray& d) {
    const qint64 length = d.size();
    if (length < 14 + 12)
        return std::nullopt;
    BitmapLayout l;
    const qint64 offBits = u32At(d, 10);
    l.infoSize = u32At(d, 14);
    if (l.infoSize == 12) {
        l.width = u16At(d, 18);
        l.height = i16At(d, 20);
        l.bits = u16At(d, 24);
        l.entryBytes = 3;
    } else if (l.infoSize >= 40 && 14 + l.infoSize <= length) {
        l.width = i32At(d, 18);
        l.height = i32At(d, 22);
        l.bits = u16At(d, 28);
        l.compression = u32At(d, 30);
        l.colours = u32At(d, 46);
    } else {
        return std::nullopt;
    }
    l.topDown = l.height < 0;
    l.height = std::abs(l.height);
    if (l.width <= 0 || l.height <= 0 || l.bits == 0)
        return std::nullopt;
    // The pixels start at the stated offset, but never before the colour table's end: the
    // reader does not go back.
    if (l.bits > 8)
        l.colours = 0; // a table there is only a hint; the pixels are found by their offset
    else if (l.colours == 0)
        l.colours = qint64(1) << l.bits;
    l.colours = std::min<qint64>(l.colours, 1 << 16);
    const qint64 masks = l.infoSize == 40 && l.compression == BitFields ? 12 : 0;
    l.start = std::max(offBits, 14 + l.infoSize + masks + l.colours * l.entryBytes);
    if (l.start >= length)
        return std::nullopt;
    return l;
}

qint64 rowBytes(qint64 width, qint64 bits) {
    return (width * bits + 31) / 32 * 4;
}

// The bitmap reader gives back a picture partly filled when the pixel data runs out early;
// a cut file is refused here instead. True when the pixels the header describes are all in
// the file (for run-length data: the end-of-bitmap mark is reached inside the file).
bool bitmapDataComplete(const QByteArray& d, const BitmapLayout& l) {
    if (l.compression == Rgb || l.compression == BitFields || l.compression == AlphaBitFields)
        return l.height <= (d.size() - l.start) / rowBytes(l.width, l.bits);
    if (l.compression == Rle8 || l.compression == Rle4)
        return walkRunLengths(d, l.start, d.size(), l.width, l.height, l.compression == Rle4) ==
               RunLengths::Ended;
    return true; // other encodings: the reader refuses what it cannot decode
}

// How much of a bitmap is kept: all of it within the pixel budget. Of a larger one, only its
// top-left corner is ever shown (a picture box shows a large picture from its corner, the
// tile takes 100 × 100 of it), so that corner is kept, as large as the budget allows.
QSize keptPart(const BitmapLayout& l) {
    if (withinPixelBudget(double(l.width), double(l.height)))
        return QSize(int(l.width), int(l.height));
    const qint64 width = std::min(l.width, kWidestKeptBitmap);
    const qint64 height = std::min(l.height, kMaxPicturePixelBytes / 4 / width);
    return QSize(int(width), int(height));
}

// The top-left `part` of an uncompressed bitmap as a bitmap file of its own: the same
// headers and colour table, each kept row cut to its first columns.
QByteArray uncompressedPart(const QByteArray& d, const BitmapLayout& l, QSize part) {
    QByteArray out = d.left(l.start);
    const qint64 fullRow = rowBytes(l.width, l.bits), keptRow = rowBytes(part.width(), l.bits);
    const qint64 used = (part.width() * l.bits + 7) / 8;
    const qint64 height = l.topDown ? -qint64(part.height()) : part.height();
    qToLittleEndian(quint32(l.start), out.data() + 10);
    if (l.infoSize == 12) {
        qToLittleEndian(quint16(part.width()), out.data() + 18);
        qToLittleEndian(qint16(height), out.data() + 20);
    } else {
        qToLittleEndian(qint32(part.width()), out.data() + 18);
        qToLittleEndian(qint32(height), out.data() + 22);
        qToLittleEndian(quint32(keptRow * part.height()), out.data() + 34);
    }
    // Stored from the bottom, the picture's top rows are the file's last.
    const qint64 first = l.topDown ? 0 : l.height - part.height();
    out.reserve(out.size() + keptRow * part.height());
    for (qint64 row = first; row < first + part.height(); ++row) {
        out.append(d.constData() + l.start + row * fullRow, used);
        out.append(QByteArray(keptRow - used, '\0'));
    }
    qToLittleEndian(quint32(out.size()), out.data() + 2);
    return out;
}

// The top-left `part` of a run-length encoded bitmap, its runs drawn into colour indices.
QImage runLengthPart(const QByteArray& d, const BitmapLayout& l, QSize part) {
    QImage image(part, QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    image.fill(0);
    QList<QRgb> table;
    const qint64 colours = std::min<qint64>(l.colours, qint64(1) << l.bits);
    for (qint64 i = 0; i < colours; ++i) {
        const qint64 at = 14 + l.infoSize + i * l.entryBytes; // before the pixels: in the file
        table.append(qRgb(uchar(d[at + 2]), uchar(d[at + 1]), uchar(d[at])));
    }
    image.setColorTable(table);
    walkRunLengths(d, l.start, d.size(), l.width, l.height, l.compression == Rle4, &image, l.topDown);
    return image;
}

// Decodes a bitmap or icon file of the given format; null when the reader cannot.
QImage readImage(const QByteArray& data, const char* format) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The format follows the extension: a PNG renamed .bmp is not a valid bitmap.
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    // The reader's own limit is only a backstop: the budget decides, to the pixel.
    reader.setAllocationLimit(int(2 * kMaxPicturePixelBytes / (1024 * 1024)));
    if (!reader.canRead())
        return {};
    return reader.read();
}

// A file's colour table may be shorter than the indices its pixels use, and drawing such
// an image reads past the table. Indices beyond the file's colours are black.
void completeColourTable(QImage& image) {
    if (image.colorCount() > 0) {
        const qsizetype entries = image.depth() == 1 ? 2 : 256;
        if (image.colorCount() < entries) {
            QList<QRgb> table = image.colorTable();
            table.resize(entries, qRgb(0, 0, 0));
            image.setColorTable(table);
        }
    }
}

} // namespace

Picture loadBitmap(const QByteArray& data) {
    const std::optional<BitmapLayout> layout = bitmapLayout(data);
    if (!layout || !bitmapDataComplete(data, *layout))
        bitmapNotValid();
    const QSize part = keptPart(*layout);
    QImage image;
    if (part == QSize(int(layout->width), int(layout->height)))
        image = readImage(data, "bmp");
    else if ((layout->compression == Rle8 && layout->bits == 8) ||
             (layout->compression == Rle4 && layout->bits == 4))
        image = runLengthPart(data, *layout, part);
    else if (layout->compression == Rgb || layout->compression == BitFields ||
             layout->compression == AlphaBitFields)
        image = readImage(uncompressedPart(data, *layout, part), "bmp");
    if (image.isNull() || image.size() != part)
        bitmapNotValid();
    completeColourTable(image);
    // A bitmap is plain pixels: each shows the colour it stores, whatever an alpha channel
    // says, on the tile and in the picture box alike.
    if (image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32);
    return Picture::bitmap(std::move(image));
}

Picture loadIcon(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    reader.setDecideFormatFromContent(false);
    // Refuse before decoding anything when the header states an unreasonable size.
    const QSize stated = reader.canRead() ? reader.size() : QSize();
    if (!stated.isValid() || !withinPixelBudget(stated.width(), stated.height()))
        iconNotValid();
    QImage image = readImage(data, "ico");
    if (image.isNull() || !withinPixelBudget(image.width(), image.height()))
        iconNotValid();
    completeColourTable(image);
    return Picture::icon(std::move(image));
}

bool embeddedBitmapValid(const QByteArray& d, qint64 at, qint64 headerBytes, qint64 bitsAt,
                         qint64 bitsBytes) {
    if (headerBytes < 12)
        return false;
    const qint64 headerSize = u32At(d, at);
    qint64 width = 0, height = 0, bits = 0, compression = 0, colours = 0, entryBytes = 4;
    if (headerSize == 12) {
        width = u16At(d, at + 4);
        height = i16At(d, at + 6);
        bits = u16At(d, at + 10);
        entryBytes = 3;
    } else if (headerSize >= 40 && headerSize <= headerBytes) {
        width = i32At(d, at + 4);
        height = i32At(d, at + 8);
        bits = u16At(d, at + 14);
        compression = u32At(d, at + 16);
        colours = u32At(d, at + 32);
    } else {
        return false;
    }
    height = std::abs(height);
    if (width <= 0 || height <= 0 || width > kMaxEmbeddedPixelBytes / 4 / height)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (bits <= 8 && colours > (qint64(1) << bits))
        return false;
    if (bits <= 8 && colours == 0)
        colours = qint64(1) << bits;
    const qint64 tableBytes = colours * entryBytes + (compression == BitFields && headerSize == 40 ? 12 : 0);
    if (colours > 4096 || headerSize + tableBytes > headerBytes)
        return false;
    if (bitsAt < 0) {
        bitsAt = at + headerSize + tableBytes;
        bitsBytes = headerBytes - headerSize - tableBytes;
    }
    if (compression == Rgb || compression == BitFields)
        return (width * bits + 31) / 32 * 4 * height <= bitsBytes;
    if ((compression == Rle8 && bits == 8) || (compression == Rle4 && bits == 4))
        return walkRunLengths(d, bitsAt, bitsAt + bitsBytes, width, height, compression == Rle4) ==
               RunLengths::Ended;
    return false; // JPEG or PNG inside a metafile: not drawn by either converter
}

} // namespace platform::picturefile
