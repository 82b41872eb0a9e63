#include "kit/Layout.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QResource>
#include <QtEndian>
#include <cstring>

namespace kit {
namespace {

// The program's own bitmaps are plain Windows bitmaps of 4, 8 or 24 bits, stored bottom-up
// and uncompressed: read straight from the resource's bytes into the image Qt's reader would
// give (the same format, colour table and resolution). Null for anything else.
QImage plainBitmap(QByteArrayView d) {
    auto u16 = [&d](qsizetype at) { return qFromLittleEndian<quint16>(d.data() + at); };
    auto u32 = [&d](qsizetype at) { return qFromLittleEndian<quint32>(d.data() + at); };
    auto s32 = [&d](qsizetype at) { return qFromLittleEndian<qint32>(d.data() + at); };
    // file header, then a 40-byte information header
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M' || u32(14) != 40)
        return {};
    const qint32 width = s32(18), height = s32(22);
    const int bits = u16(28);
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || u16(26) != 1 || u32(30) != 0)
        return {};
    if (bits != 4 && bits != 8 && bits != 24)
        return {};
    const qsizetype colours = bits == 24 ? 0 : (u32(46) ? qsizetype(u32(46)) : qsizetype(1) << bits);
    if (colours > (qsizetype(1) << bits))
        return {};
    const qsizetype offset = u32(10);
    const qsizetype stride = (qsizetype(width) * bits + 31) / 32 * 4;
    if (offset < 54 + colours * 4 || offset + stride * height > d.size())
        return {};
    QImage image(width, height, bits == 24 ? QImage::Format_RGB32 : QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(d.data());
    if (colours > 0) {
        QList<QRgb> table(colours);
        for (qsizetype i = 0; i < colours; ++i) {
            const uchar* c = bytes + 54 + i * 4; // blue, green, red, unused
            table[i] = qRgb(c[2], c[1], c[0]);
        }
        image.setColorTable(table);
    }
    for (int y = 0; y < height; ++y) {
        const uchar* in = bytes + offset + stride * (height - 1 - y);
        uchar* out = image.scanLine(y);
        if (bits == 24) {
            auto* pixels = reinterpret_cast<QRgb*>(out);
            for (int x = 0; x < width; ++x, in += 3)
                pixels[x] = qRgb(in[2], in[1], in[0]);
        } else if (bits == 8) {
            std::memcpy(out, in, size_t(width));
        } else {
            for (int x = 0; x < width; ++x)
                out[x] = x % 2 ? in[x / 2] & 0x0f : in[x / 2] >> 4;
        }
    }
    image.setDotsPerMeterX(s32(38));
    image.setDotsPerMeterY(s32(42));
    return image;
}

QImage read(const QString& name) {
    if (const QResource resource(name);
        resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        if (QImage image = plainBitmap(QByteArrayView(resource.data(), resource.size())); !image.isNull())
            return image;
    }
    // Read by the reader its name's format names: asked to guess, Qt would first load every
    // image plug-in to ask each whether it reads that format.
    QImageReader reader(name, QFileInfo(name).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QImage loadResource(const char* path) {
    if (!path)
        return {};
    // The pages repeat the same glyphs: each picture is read once, and its pixels shared.
    static QHash<QString, QImage> loaded;
    const QString name = QString::fromLatin1(path);
    if (const auto it = loaded.constFind(name); it != loaded.constEnd())
        return *it;
    const QImage image = read(name);
    loaded.insert(name, image);
    return image;
}

} // namespace kit
