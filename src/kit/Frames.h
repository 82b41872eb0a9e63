#pragma once
// The classic framed containers: a group box with an etched frame through the middle of its
// caption, and a scroll box with a sunken edge two pixels wide.
#include <QGroupBox>
#include <QScrollArea>

namespace kit {

// The frame's top edge runs through the middle of the caption's line; the caption stands on
// the box's own colour at x = 8, so the frame is cut only where the caption is.
class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
    // Where the frame's top edge lies, and the caption's cell.
    int frameTop() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A sunken edge of two pixels: grey and dark at the top and left, white and light at the
// bottom and right. The rows naming the box stand in its inner area.
class ScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};

// The colours of the classic three-dimensional edges.
namespace edge {
inline constexpr QRgb highlight = 0xffffffff;
inline constexpr QRgb light = 0xffd4d0c8;
inline constexpr QRgb shadow = 0xff808080;
inline constexpr QRgb darkShadow = 0xff404040;
} // namespace edge

} // namespace kit
