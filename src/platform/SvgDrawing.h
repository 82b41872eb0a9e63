#pragma once
// Drawings in SVG, as metafile pictures are held. Qt's SVG renderer is in a module of the
// program's own, opened with the first metafile: start-up does not load Qt's SVG library.
#include <QByteArray>
#include <QRectF>
#include <memory>

class QPainter;

namespace platform {

class SvgDrawing {
public:
    virtual ~SvgDrawing() = default;
    virtual bool isValid() const = 0;
    // The part of the drawing's user space that its bounds cover.
    virtual void setViewBox(const QRectF& box) = 0;
    virtual void render(QPainter& painter, const QRectF& bounds) = 0;
};

// The drawing `svg` describes. Throws Error when the module cannot be opened.
std::unique_ptr<SvgDrawing> openSvgDrawing(const QByteArray& svg);

} // namespace platform
