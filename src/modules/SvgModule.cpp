// Qt's SVG renderer, in a module of its own: Qt's SVG library is loaded with the first metafile
// picture, not with the program.
#include "platform/SvgDrawing.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

class Drawing final : public platform::SvgDrawing {
public:
    explicit Drawing(const QByteArray& svg)
        : renderer_(svg) {}
    bool isValid() const override { return renderer_.isValid(); }
    void setViewBox(const QRectF& box) override { renderer_.setViewBox(box); }
    void render(QPainter& painter, const QRectF& bounds) override { renderer_.render(&painter, bounds); }

private:
    QSvgRenderer renderer_;
};

} // namespace

extern "C" Q_DECL_EXPORT platform::SvgDrawing* ledgora_open_svg(const QByteArray* svg) {
    return svg ? new Drawing(*svg) : nullptr;
}
