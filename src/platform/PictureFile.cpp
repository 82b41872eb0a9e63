/*
 * Loads BMP, ICO, EMF and WMF pictures, choosing the format from the extension and handing the
 * bytes to that format's loader after a size check, and turns a picture into a bounded raster. The
 * path and the in-memory entry points share kindForExtension and loadKind, so both get the same
 * checks. Each failure they report raises Error with the message of its kind.
 */
#include "platform/PictureFile.h"

#include "platform/Error.h"
#include "platform/PictureFormats.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace picturefile {

void bitmapNotValid() {
    throw Error(QStringLiteral("Bitmap image is not valid"));
}

void iconNotValid() {
    throw Error(QStringLiteral("Icon image is not valid"));
}

void metafileNotValid() {
    throw Error(QStringLiteral("Metafile is not valid"));
}

} // namespace picturefile

namespace {

using namespace picturefile;

enum class FileKind { Bitmap, Icon, Emf, Wmf };

std::optional<FileKind> kindForExtension(const QString& extension) {
    const QString ext = extension.toLower();
    if (ext == u"bmp")
        return FileKind::Bitmap;
    if (ext == u"ico")
        return FileKind::Icon;
    if (ext == u"emf")
        return FileKind::Emf;
    if (ext == u"wmf")
        return FileKind::Wmf;
    return std::nullopt;
}

[[noreturn]] void unknownExtension(const QString& extension) {
    throw Error(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
}

// Bitmaps and icons have their own messages; both metafile kinds share one, and every branch
// throws.
[[noreturn]] void notValid(FileKind kind) {
    switch (kind) {
    case FileKind::Bitmap:
        bitmapNotValid();
    case FileKind::Icon:
        iconNotValid();
    case FileKind::Emf:
    case FileKind::Wmf:
        break;
    }
    metafileNotValid();
}

Picture loadKind(const QByteArray& data, FileKind kind) {
    // Checked here too, since bytes from loadPictureData never pass the file's size check.
    if (data.size() > kMaxPictureFileBytes)
        notValid(kind);
    switch (kind) {
    case FileKind::Bitmap:
        return loadBitmap(data);
    case FileKind::Icon:
        return loadIcon(data);
    case FileKind::Emf:
        return loadEmf(data);
    case FileKind::Wmf:
        return loadWmf(data);
    }
    notValid(kind);
}

} // namespace

Picture loadPictureData(const QByteArray& data, const QString& extension) {
    const std::optional<FileKind> kind = kindForExtension(extension);
    if (!kind)
        unknownExtension(extension);
    return loadKind(data, *kind);
}

QImage renderPicture(const Picture& picture, QSize room) {
    if (picture.isEmpty() || picture.size().isEmpty() || room.isEmpty())
        return {};
    QSizeF size = picture.size();
    // Only shrinks: a picture that fits stays at its own size, while 400 × 200 into a room of 100
    // × 100 becomes 100 × 50.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    // The pixel count is capped at a quarter of the byte budget, at 4 bytes a pixel; a larger area
    // is scaled by the square root of the ratio, so both sides shrink alike.
    const double most = double(kMaxPicturePixelBytes / 4);
    if (size.width() * size.height() > most)
        size *= std::sqrt(most / (size.width() * size.height()));
    QSize pixels(std::max(1, int(size.width())), std::max(1, int(size.height())));
    // Truncation and the 1-pixel minimum can leave the area just over; the longer side loses a
    // pixel at a time until it fits.
    while (qint64(pixels.width()) * pixels.height() * 4 > kMaxPicturePixelBytes) // rounding's last pixel
        pixels = pixels.width() >= pixels.height() ? QSize(pixels.width() - 1, pixels.height())
                                                   : QSize(pixels.width(), pixels.height() - 1);
    QImage image(pixels, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    // Transparent parts of a picture show as white.
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.draw(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

Picture loadPictureFile(const QString& path) {
    // The extension decides before the file is touched: an unknown one is reported even
    // for a file that does not exist.
    const QString extension = QFileInfo(path).suffix();
    const std::optional<FileKind> kind = kindForExtension(extension);
    if (!kind)
        unknownExtension(extension);

    const QString cannotOpen = QStringLiteral("Cannot open file %1").arg(path);
    // Only plain files: a directory or a device named like a picture cannot be opened as one.
    const QFileInfo info(path);
    if (!info.isFile())
        throw Error(cannotOpen);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(cannotOpen);
    // An oversized file is refused with its kind's message before it is read into memory.
    if (file.size() > kMaxPictureFileBytes)
        notValid(*kind);
    // Read once, and never more than the largest file we accept (one byte more tells).
    const QByteArray data = file.read(kMaxPictureFileBytes + 1);
    // A failed read is reported as a file that cannot be opened, not as an invalid picture.
    if (file.error() != QFileDevice::NoError)
        throw Error(cannotOpen);
    return loadKind(data, *kind);
}

} // namespace platform
