// Enhanced metafiles: the records walked and checked here, then drawn by the EMF converter
// into SVG.
#include "platform/PictureFormats.h"
#include "platform/SharedLibrary.h"

#include <QtEndian>

#include <emf2svg.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace platform::picturefile {
namespace {

// The converter, opened on the first enhanced metafile.
decltype(&::emf2svg) emfConverter() {
    static const auto convert = [] {
        decltype(&::emf2svg) function = nullptr;
        resolveSymbol(function, "libemf2svg.so.1", "emf2svg", QStringLiteral("Metafile cannot be shown"));
        return function;
    }();
    return convert;
}

// EMF records that carry bitmaps, and where in them the (offBmi, cbBmi, offBits, cbBits)
// quadruples lie.
bool emfBitmapsValid(const QByteArray& d, qint64 at, quint32 type, qint64 size) {
    qint64 fields[2] = {-1, -1};
    switch (type) {
    case 76:  // EMR_BITBLT
    case 77:  // EMR_STRETCHBLT
    case 114: // EMR_ALPHABLEND
    case 116: // EMR_TRANSPARENTBLT
        fields[0] = 84;
        break;
    case 78: // EMR_MASKBLT: source and mask
        fields[0] = 84;
        fields[1] = 112;
        break;
    case 79: // EMR_PLGBLT: source and mask
        fields[0] = 96;
        fields[1] = 124;
        break;
    case 80: // EMR_SETDIBITSTODEVICE
    case 81: // EMR_STRETCHDIBITS
        fields[0] = 48;
        break;
    case 93: // EMR_CREATEMONOBRUSH
    case 94: // EMR_CREATEDIBPATTERNBRUSHPT
        fields[0] = 16;
        break;
    case 95: // EMR_EXTCREATEPEN: a pattern bitmap
        fields[0] = 12;
        break;
    default:
        return true;
    }
    for (qint64 field : fields) {
        if (field < 0)
            continue;
        if (field + 16 > size)
            return false;
        const qint64 offBmi = u32At(d, at + field), cbBmi = u32At(d, at + field + 4);
        const qint64 offBits = u32At(d, at + field + 8), cbBits = u32At(d, at + field + 12);
        if (cbBmi == 0 && cbBits == 0)
            continue; // no bitmap: a plain pattern or raster operation
        if (offBmi < 8 || offBmi + cbBmi > size || offBits < 8 || offBits + cbBits > size)
            return false;
        if (!embeddedBitmapValid(d, at + offBmi, cbBmi, at + offBits, cbBits))
            return false;
    }
    return true;
}

// A region (RGNDATA) of `bytes` bytes at `at`: a 32-byte header and its rectangles.
bool emfRegionValid(const QByteArray& d, qint64 at, qint64 bytes) {
    if (bytes < 32)
        return false;
    const qint64 count = u32At(d, at + 8);
    return 32 + 16 * count <= bytes;
}

// Records that hold counted arrays: the converter reads as many elements as the count says,
// so the count must agree with the record's size. (Records too short for their fixed fields
// only read into the zeros placed after the file; see loadEmf.)
bool emfCountsValid(const QByteArray& d, qint64 at, quint32 type, qint64 size) {
    auto fits = [&](qint64 fixed, qint64 countAt, qint64 elementBytes) {
        return size >= fixed && fixed + qint64(u32At(d, at + countAt)) * elementBytes <= size;
    };
    switch (type) {
    case 2: // EMR_POLYBEZIER, POLYGON, POLYLINE, POLYBEZIERTO, POLYLINETO: points of 8 bytes
    case 3:
    case 4:
    case 5:
    case 6:
        return fits(28, 24, 8);
    case 85: // the same with points of 4 bytes
    case 86:
    case 87:
    case 88:
    case 89:
        return fits(28, 24, 4);
    case 7: // EMR_POLYPOLYLINE, POLYPOLYGON: the polygons' point counts, then the points
    case 8:
    case 90: // the same with points of 4 bytes
    case 91: {
        if (size < 32)
            return false;
        const qint64 polygons = u32At(d, at + 24), points = u32At(d, at + 28);
        const qint64 pointBytes = type == 90 || type == 91 ? 4 : 8;
        if (32 + 4 * polygons + pointBytes * points > size)
            return false;
        qint64 total = 0; // the counts may not add up to more points than there are
        for (qint64 i = 0; i < polygons; ++i)
            total += u32At(d, at + 32 + 4 * i);
        return total <= points;
    }
    case 56: // EMR_POLYDRAW: points, then a type byte for each
        return fits(28, 24, 8 + 1);
    case 92: // EMR_POLYDRAW16
        return fits(28, 24, 4 + 1);
    case 83:   // EMR_EXTTEXTOUTA
    case 84: { // EMR_EXTTEXTOUTW
        if (size < 76)
            return false;
        const qint64 chars = u32At(d, at + 44), offString = u32At(d, at + 48);
        const quint32 options = u32At(d, at + 52);
        const qint64 offDx = u32At(d, at + 72);
        const qint64 charBytes = type == 84 ? 2 : 1;
        if (chars != 0 && (offString < 76 || offString + chars * charBytes > size))
            return false;
        const qint64 dxBytes = options & 0x2000 ? 8 : 4; // ETO_PDY: x and y advances
        return offDx == 0 || (offDx >= 76 && offDx + chars * dxBytes <= size);
    }
    case 49: // EMR_CREATEPALETTE: a 16-bit count of 4-byte entries
        return size >= 16 && 16 + qint64(u16At(d, at + 14)) * 4 <= size;
    case 50: // EMR_SETPALETTEENTRIES
        return fits(20, 16, 4);
    case 95: // EMR_EXTCREATEPEN: style entries
        return fits(52, 48, 4);
    case 70: // EMR_GDICOMMENT
        return fits(12, 8, 1);
    case 75: { // EMR_EXTSELECTCLIPRGN
        if (size < 16)
            return false;
        const qint64 bytes = u32At(d, at + 8);
        return 16 + bytes <= size && (bytes == 0 || emfRegionValid(d, at + 16, bytes));
    }
    case 71: // EMR_FILLRGN, FRAMERGN, INVERTRGN, PAINTRGN
    case 72:
    case 73:
    case 74: {
        const qint64 dataAt = type == 71 ? 32 : type == 72 ? 40 : 28;
        if (size < dataAt)
            return false;
        const qint64 bytes = u32At(d, at + 24);
        return dataAt + bytes <= size && emfRegionValid(d, at + dataAt, bytes);
    }
    case 118: { // EMR_GRADIENTFILL: vertices of 16 bytes, then rectangles or triangles
        if (size < 36)
            return false;
        const qint64 vertices = u32At(d, at + 24), shapes = u32At(d, at + 28);
        const qint64 shapeBytes = u32At(d, at + 32) == 2 ? 12 : 8;
        return 36 + 16 * vertices + shapeBytes * shapes <= size;
    }
    default:
        return true;
    }
}

constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmrEof = 14;
constexpr quint32 kEmfSignature = 0x464D4520; // " EMF"
constexpr qint64 kEmfHeaderSize = 88;
constexpr qsizetype kEmfSlack = 4096; // more than any record's fixed fields

struct EmfLayout {
    QSize size;     // pixels at 96 dpi
    QRectF viewBox; // the frame in the converter's SVG user space; invalid: the SVG's own
};

// The converter trusts every size, count and offset it reads, so nothing reaches it before
// the records have been walked here: a header with the signature, records of at least 8
// bytes, 4-byte aligned and within the file, the end-of-file record last, and the arrays,
// strings and bitmaps that records point to inside those records.
std::optional<EmfLayout> checkEmf(const QByteArray& d) {
    const qint64 length = d.size();
    if (length < kEmfHeaderSize || u32At(d, 0) != kEmrHeader || u32At(d, 40) != kEmfSignature)
        return std::nullopt;
    const qint64 headerSize = u32At(d, 4);
    if (headerSize < kEmfHeaderSize || headerSize % 4 != 0 || headerSize > length)
        return std::nullopt;
    // The description (UTF-16) and the pixel format, when present, lie inside the header.
    // (An offset with no length is read as a string up to its first nul, so it is refused.)
    const qint64 nDescription = u32At(d, 60), offDescription = u32At(d, 64);
    if ((nDescription != 0 || offDescription != 0) && (nDescription == 0 || offDescription < kEmfHeaderSize ||
                                                       offDescription + 2 * nDescription > headerSize))
        return std::nullopt;
    // The optional fields follow the base header only up to the description: a producer may
    // put the description right after the base header, and then there are none.
    const qint64 fixedEnd = nDescription != 0 ? std::min(headerSize, offDescription) : headerSize;
    if (fixedEnd >= 100) {
        const qint64 cbPixelFormat = u32At(d, 88), offPixelFormat = u32At(d, 92);
        if (cbPixelFormat != 0 &&
            (offPixelFormat < kEmfHeaderSize || offPixelFormat + cbPixelFormat > headerSize))
            return std::nullopt;
    }

    qint64 at = 0;
    quint32 lastType = 0;
    while (at < length) {
        if (length - at < 8)
            return std::nullopt;
        const quint32 type = u32At(d, at);
        const qint64 size = u32At(d, at + 4);
        if (size < 8 || size % 4 != 0 || size > length - at)
            return std::nullopt;
        if (type == kEmrHeader && at != 0)
            return std::nullopt;
        if (type == kEmrEof) {
            // nPalEntries, offPalEntries, the palette (from offset 16 on), nSizeLast; the
            // palette lies inside the record.
            if (size < 20)
                return std::nullopt;
            const qint64 nPal = u32At(d, at + 8), offPal = u32At(d, at + 12);
            if (nPal != 0 && (offPal < 16 || offPal + 4 * nPal > size))
                return std::nullopt;
        }
        if (!emfBitmapsValid(d, at, type, size) || !emfCountsValid(d, at, type, size))
            return std::nullopt;
        lastType = type;
        at += size;
        if (type == kEmrEof)
            break;
    }
    if (lastType != kEmrEof || at != length)
        return std::nullopt;

    // The picture is shown at its frame (hundredths of a millimetre) at 96 dpi, like a
    // metafile placed on a page; the drawing's device units map to the frame through the
    // reference device. Without a usable frame, the drawing's bounds in device pixels.
    const double boundsLeft = i32At(d, 8), boundsTop = i32At(d, 12);
    const double boundsRight = i32At(d, 16), boundsBottom = i32At(d, 20);
    const double frameLeft = i32At(d, 24), frameTop = i32At(d, 28);
    const double frameRight = i32At(d, 32), frameBottom = i32At(d, 36);
    const double deviceX = i32At(d, 72), deviceY = i32At(d, 76);
    const double mmX = i32At(d, 80), mmY = i32At(d, 84);

    EmfLayout layout;
    const double frameWidth = frameRight - frameLeft, frameHeight = frameBottom - frameTop;
    if (frameWidth > 0 && frameHeight > 0 && deviceX > 0 && deviceY > 0 && mmX > 0 && mmY > 0) {
        const double width = std::max(1.0, std::round(frameWidth * 96 / 2540));
        const double height = std::max(1.0, std::round(frameHeight * 96 / 2540));
        if (!metafileSizeValid(width, height))
            return std::nullopt;
        layout.size = QSize(int(width), int(height));
        // Device units per hundredth of a millimetre.
        const double sx = deviceX / (mmX * 100), sy = deviceY / (mmY * 100);
        layout.viewBox =
            QRectF(frameLeft * sx - boundsLeft, frameTop * sy - boundsTop, frameWidth * sx, frameHeight * sy);
        return layout;
    }
    const double width = boundsRight - boundsLeft, height = boundsBottom - boundsTop;
    if (!metafileSizeValid(width, height))
        return std::nullopt;
    layout.size = QSize(int(width), int(height));
    return layout;
}

// The drawing state starts with window and viewport extents of (1, 1), so that a file which
// chooses an anisotropic mapping and never sets them (as some converters write) draws one
// logical unit a device unit. The converter starts them at zero, which maps every point to a
// non-number: the defaults are set for it first, right after the header.
QByteArray withDefaultExtents(const QByteArray& d) {
    QByteArray extents;
    for (quint32 type : {9u, 11u}) { // EMR_SETWINDOWEXTEX, EMR_SETVIEWPORTEXTEX
        for (quint32 v : {type, 16u, 1u, 1u}) {
            const quint32 le = qToLittleEndian(v);
            extents.append(reinterpret_cast<const char*>(&le), 4);
        }
    }
    QByteArray out = d;
    out.insert(u32At(d, 4), extents);
    qToLittleEndian(quint32(out.size()), out.data() + 48); // nBytes
    qToLittleEndian(u32At(d, 52) + 2, out.data() + 52);    // nRecords
    return out;
}

} // namespace

Picture loadEmf(const QByteArray& data) {
    const std::optional<EmfLayout> layout = checkEmf(data);
    if (!layout)
        metafileNotValid();

    // The converter takes a writable buffer. It reads each record's fixed fields without
    // looking at the record's size, so zeros follow the file for it to read into.
    const QByteArray drawn = withDefaultExtents(data);
    QByteArray contents = drawn + QByteArray(kEmfSlack, '\0');
    char nameSpace[] = "";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.verbose = false;
    // EMF+ records are skipped: files carrying them also carry the plain drawing.
    options.emfplus = false;
    options.svgDelimiter = true;
    options.imgWidth = 0; // keep the drawing's own units; the view box places the frame
    options.imgHeight = 0;
    char* out = nullptr;
    size_t outLength = 0;
    const int ok = emfConverter()(contents.data(), size_t(drawn.size()), &out, &outLength, &options);
    const QByteArray svg = out ? QByteArray(out, qsizetype(outLength)) : QByteArray();
    std::free(out);
    std::unique_ptr<SvgDrawing> drawing = ok && !svg.isEmpty() ? checkedSvg(svg) : nullptr;
    if (!drawing)
        metafileNotValid();
    return Picture::metafile(std::move(drawing), layout->size, layout->viewBox);
}

} // namespace platform::picturefile
