#include "kit/Frames.h"

#include <QEvent>
#include <QPainter>

namespace kit {

int GroupBox::frameTop() const {
    return fontMetrics().height() / 2 - 1;
}

QRect GroupBox::captionRect() const {
    if (title().isEmpty())
        return {};
    const QFontMetrics fm = fontMetrics();
    return {8, 0, fm.horizontalAdvance(title()), fm.height()};
}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Etched: a shadow line with a highlight line one pixel right of and below it. (An outline
    // drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and height.)
    const QRect frame(0, frameTop(), width() - 2, height() - frameTop() - 2);
    p.setPen(QColor(edge::highlight));
    p.drawRect(frame.translated(1, 1));
    p.setPen(QColor(edge::shadow));
    p.drawRect(frame);
    if (const QRect caption = captionRect(); caption.isValid()) {
        p.fillRect(caption, palette().window());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
    }
}

ScrollBox::ScrollBox(QWidget* parent)
    : QScrollArea(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

bool ScrollBox::event(QEvent* event) {
    const bool done = QScrollArea::event(event);
    if (event->type() == QEvent::Paint) {
        // Drawn over the style's frame, which takes the same two pixels.
        QPainter p(this);
        const QRect r = rect();
        auto edges = [&p](QRect r, QRgb topLeft, QRgb bottomRight) {
            p.setPen(QColor(topLeft));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(QColor(bottomRight));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        };
        edges(r, edge::shadow, edge::highlight);
        edges(r.adjusted(1, 1, -1, -1), edge::darkShadow, edge::light);
    }
    return done;
}

} // namespace kit
