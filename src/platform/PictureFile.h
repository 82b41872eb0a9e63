#pragma once
// Loading a picture file chosen by the user (the background tile): BMP, ICO, EMF or WMF, the
// kind following the file name's extension. Every file is treated as hostile: whatever its
// bytes, loading either gives a complete picture or raises platform::Error with the message
// the error box shows; it never hands back half a picture.
#include "platform/Picture.h"
#include "platform/PictureLimits.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// Loads the picture file at `path`. The extension, case ignored, chooses the kind: "bmp" a
// bitmap, "ico" an icon, "emf" and "wmf" a metafile. Raises platform::Error with
//   "Unknown picture file extension (.EXT)"  EXT as written in the name, checked first;
//   "Cannot open file PATH"                  PATH exactly as given (the dialog gives a full path);
//   "Bitmap image is not valid" / "Icon image is not valid" / "Metafile is not valid".
// A bitmap is plain pixels, each of the colour it stores (an alpha channel is not applied); of
// a bitmap larger than the pixel budget only its top-left corner is kept (kWidestKeptBitmap).
Picture loadPictureFile(const QString& path);

// The same from bytes already in memory; `extension` is without its dot, case ignored.
Picture loadPictureData(const QByteArray& data, const QString& extension);

// The picture drawn on white at its own size, scaled down (keeping its proportions) as far as
// needed to fit `room` and the pixel budget: the one way a picture becomes pixels, so that a
// large metafile is drawn at a bounded size. Null for an empty picture.
QImage renderPicture(const Picture& picture, QSize room);

} // namespace platform
