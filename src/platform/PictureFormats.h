#pragma once
// The picture file formats behind loadPictureData, one file each: each checks its bytes and
// gives a complete picture, or raises platform::Error with its kind's message. Only the
// loader includes this.
#include "platform/Picture.h"
#include "platform/PictureLimits.h"
#include "platform/SvgDrawing.h"

#include <QByteArray>

#include <memory>

namespace platform::picturefile {

// The messages of a file that is not a valid picture of its kind.
[[noreturn]] void bitmapNotValid();
[[noreturn]] void iconNotValid();
[[noreturn]] void metafileNotValid();

Picture loadBitmap(const QByteArray& data); // BitmapFile.cpp
Picture loadIcon(const QByteArray& data);   // BitmapFile.cpp
Picture loadEmf(const QByteArray& data);    // EmfFile.cpp
Picture loadWmf(const QByteArray& data);    // WmfFile.cpp

// A device-independent bitmap inside a metafile record at `at`: header and colour table
// within `headerBytes`; the pixels `bitsBytes` from `bitsAt`, or, when `bitsAt` is negative,
// right after the colour table up to the end of `headerBytes`. (BitmapFile.cpp)
bool embeddedBitmapValid(const QByteArray& d, qint64 at, qint64 headerBytes, qint64 bitsAt, qint64 bitsBytes);

// The drawing of the SVG a metafile converter produced, as it is shown: without the elements
// whose numbers are not finite. Null when it does not parse, or when leaving those out leaves
// nothing to draw. (MetafileSvg.cpp)
std::unique_ptr<SvgDrawing> checkedSvg(const QByteArray& svg);

// Little-endian fields of a buffer; callers check the bounds first.
inline quint16 u16At(const QByteArray& d, qint64 at) {
    const auto* p = reinterpret_cast<const uchar*>(d.constData()) + at;
    return quint16(p[0] | (p[1] << 8));
}
inline qint16 i16At(const QByteArray& d, qint64 at) {
    return qint16(u16At(d, at));
}
inline quint32 u32At(const QByteArray& d, qint64 at) {
    return quint32(u16At(d, at)) | (quint32(u16At(d, at + 2)) << 16);
}
inline qint32 i32At(const QByteArray& d, qint64 at) {
    return qint32(u32At(d, at));
}

} // namespace platform::picturefile
