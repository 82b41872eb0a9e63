// Bitmaps and icons, read by Qt's image reader once their bytes have been checked; and the
// checks of the bitmaps metafiles carry.
#include "platform/Error.h"
#include "platform/PictureFormats.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>

namespace platform::picturefile {
namespace {

// Run-length encoded pixels (8 or 4 bits a pixel), walked the way a decoder draws them on a
// width × height bitmap: whether they reach the end-of-bitmap mark, and whether every run
// stays on the bitmap. Decoders that trust the runs write as far as they say.
enum class RunLengths { Ended, Unended, OffTheBitmap };
RunLengths walkRunLengths(const QByteArray& d, qint64 at, qint64 end, qint64 width, qint64 height,
                          bool nibbles) {
    qint64 x = 0, y = 0;
    while (end - at >= 2) {
        const int count = uchar(d[at]), code = uchar(d[at + 1]);
        at += 2;
        if (count != 0) { // `count` pixels of one value
            if (y >= height || x + count > width)
                return RunLengths::OffTheBitmap;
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
            x += code;
            const qint64 bytes = nibbles ? (code + 1) / 2 : code;
            at += (bytes + 1) / 2 * 2;
        }
    }
    return RunLengths::Unended;
}

// The bitmap reader gives back a picture partly filled when the pixel data runs out early;
// a cut file is refused here instead. True when the pixels the header describes are all in
// the file (for run-length data: the end-of-bitmap mark is reached inside the file).
bool bitmapDataComplete(const QByteArray& d) {
    const qint64 length = d.size();
    if (length < 14 + 12)
        return false;
    const qint64 offBits = u32At(d, 10);
    const qint64 infoSize = u32At(d, 14);
    qint64 width = 0, height = 0, bits = 0, compression = 0, colours = 0, entryBytes = 4;
    if (infoSize == 12) {
        width = u16At(d, 18);
        height = i16At(d, 20);
        bits = u16At(d, 24);
        entryBytes = 3;
    } else if (infoSize >= 40 && 14 + infoSize <= length) {
        width = i32At(d, 18);
        height = i32At(d, 22);
        bits = u16At(d, 28);
        compression = u32At(d, 30);
        colours = u32At(d, 46);
    } else {
        return false;
    }
    height = std::abs(height);
    if (width <= 0 || height <= 0 || width > (1 << 24) || height > (1 << 24))
        return false;

    enum { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };
    // The pixels start at the stated offset, but never before the colour table's end: the
    // reader does not go back.
    if (bits > 8)
        colours = 0; // a table there is only a hint; the pixels are found by their offset
    else if (colours == 0)
        colours = qint64(1) << bits;
    const qint64 masks = infoSize == 40 && compression == BitFields ? 12 : 0;
    const qint64 start =
        std::max(offBits, 14 + infoSize + masks + std::min<qint64>(colours, 1 << 16) * entryBytes);
    if (start >= length)
        return false;
    if (compression == Rgb || compression == BitFields || compression == AlphaBitFields) {
        const qint64 rowBytes = (width * bits + 31) / 32 * 4;
        return rowBytes * height <= length - start;
    }
    if (compression == Rle8 || compression == Rle4)
        return walkRunLengths(d, start, length, width, height, compression == Rle4) == RunLengths::Ended;
    return true; // other encodings: the reader refuses what it cannot decode
}

Picture loadRaster(const QByteArray& data, bool icon) {
    const auto notValid = [icon] {
        if (icon)
            iconNotValid();
        bitmapNotValid();
    };
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The format follows the extension: a PNG renamed .bmp is not a valid bitmap.
    QImageReader reader(&buffer, icon ? "ico" : "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    // The reader's own limit is only a backstop: the budget below decides, to the pixel.
    reader.setAllocationLimit(int(2 * kMaxPicturePixelBytes / (1024 * 1024)));
    if (!reader.canRead())
        notValid();
    // Refuse before decoding anything when the header states an unreasonable size.
    const QSize stated = reader.size();
    if (!stated.isValid() || !withinPixelBudget(stated.width(), stated.height()))
        notValid();
    if (!icon && !bitmapDataComplete(data))
        notValid();
    QImage image = reader.read();
    if (image.isNull() || !withinPixelBudget(image.width(), image.height()))
        notValid();
    // A file's colour table may be shorter than the indices its pixels use, and drawing such
    // an image reads past the table. Indices beyond the file's colours are black.
    if (image.colorCount() > 0) {
        const qsizetype entries = image.depth() == 1 ? 2 : 256;
        if (image.colorCount() < entries) {
            QList<QRgb> table = image.colorTable();
            table.resize(entries, qRgb(0, 0, 0));
            image.setColorTable(table);
        }
    }
    return icon ? Picture::icon(std::move(image)) : Picture::bitmap(std::move(image));
}

} // namespace

Picture loadBitmap(const QByteArray& data) {
    return loadRaster(data, false);
}

Picture loadIcon(const QByteArray& data) {
    return loadRaster(data, true);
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
    enum { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };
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
