/*
 * Builds bitmap, icon and metafile pictures through named constructors, and draws each stretched
 * into a target rectangle: bitmaps and icons as images, metafiles through their SVG drawing.
 */
#include "platform/Picture.h"
#include "platform/SvgDrawing.h"

#include <QPainter>

namespace platform {

Picture Picture::bitmap(QImage image) {
    Picture p;
    p.kind_ = Kind::Bitmap;
    p.size_ = image.size();
    p.image_ = std::move(image);
    return p;
}

Picture Picture::icon(QImage image) {
    // An icon is held exactly like a bitmap, image and size alike; only its kind differs.
    Picture p = bitmap(std::move(image));
    p.kind_ = Kind::Icon;
    return p;
}

Picture Picture::metafile(std::shared_ptr<SvgDrawing> drawing, QSize size, const QRectF& viewBox) {
    Picture p;
    p.kind_ = Kind::Metafile;
    p.svg_ = std::move(drawing);
    if (viewBox.isValid())
        p.svg_->setViewBox(viewBox);
    p.size_ = size;
    return p;
}

void Picture::draw(QPainter& painter, const QRectF& target) const {
    switch (kind_) {
    case Kind::Empty:
        return;
    case Kind::Bitmap:
    case Kind::Icon:
        painter.drawImage(target, image_);
        return;
    case Kind::Metafile:
        // A metafile without a valid drawing draws nothing.
        if (svg_ && svg_->isValid())
            svg_->render(painter, target);
        return;
    }
}

} // namespace platform
