#include "kit/SpeedButton.h"
#include "kit/PixelArt.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace kit {

QImage withTransparentColour(const QImage& image, QRgb transparent) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent | 0xff000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xff000000u) == key)
                line[x] = 0;
    }
    return out;
}

namespace {

// Read as a button that the keyboard can reach; its press and toggle actions do what a click
// does, handler included. The click comes once control is back in the event loop: a handler
// may wait in a loop of its own (a preview, a message box), and the reader's call must not.
class SpeedButtonReading : public QAccessibleWidget {
public:
    explicit SpeedButtonReading(SpeedButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    SpeedButton* button() const { return static_cast<SpeedButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = button()->text().remove(u'&');
        return s;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names{pressAction()};
        if (button()->isCheckable())
            names.prepend(toggleAction());
        return names;
    }

    void doAction(const QString& action) override {
        if ((action != pressAction() && action != toggleAction()) || !button()->isEnabled())
            return;
        QMetaObject::invokeMethod(button(), &QAbstractButton::click, Qt::QueuedConnection);
    }
};

QAccessibleInterface* readingFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("kit::SpeedButton") && object && object->isWidgetType())
        return new SpeedButtonReading(static_cast<SpeedButton*>(object));
    return nullptr;
}

// A frame of black and white squares in a checker, two pixels wide, inside the button's edge:
// it shows on the dark teal toolbar as on the light page backgrounds. Pixels of the 96 dpi
// grid, so that a denser screen draws it as wide.
void drawFocusFrame(QPainter& p, const QRect& r) {
    p.setClipping(false);
    const QRect outer = r.adjusted(2, 2, -2, -2);
    const QRect inner = outer.adjusted(2, 2, -2, -2);
    if (inner.isEmpty())
        return;
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (!inner.contains(x, y))
                p.fillRect(QRect(x, y, 1, 1), (x + y) % 2 ? Qt::white : Qt::black);
}

} // namespace

SpeedButton::SpeedButton(QWidget* parent)
    : QAbstractButton(parent) {
    static const bool readable = (QAccessible::installFactory(readingFactory), true);
    Q_UNUSED(readable);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void SpeedButton::setGlyph(const QImage& strip, int count) {
    strip_ = strip;
    count_ = count < 1 ? 1 : count;
    update();
}

void SpeedButton::setFlat(bool flat) {
    flat_ = flat;
    update();
}

QImage SpeedButton::glyphImage(int state) const {
    if (strip_.isNull())
        return {};
    const int w = strip_.width() / count_;
    const int index = state < count_ ? state : 0;
    const QRgb transparent = strip_.pixel(0, strip_.height() - 1);
    return withTransparentColour(strip_.copy(index * w, 0, w, strip_.height()), transparent);
}

void SpeedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const bool down = isDown() || isChecked();
    if (!flat_)
        p.fillRect(r, palette().button());

    const bool border = !flat_ || (isEnabled() && (hovered_ || down));
    if (border) {
        const QColor light = down ? palette().shadow().color() : palette().light().color();
        const QColor dark = down ? palette().light().color() : palette().shadow().color();
        p.setPen(light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }

    int state = 0;
    if (!isEnabled())
        state = 1;
    else if (down && count_ > 2)
        state = 2;
    if (!text().isEmpty()) {
        p.setPen(palette().buttonText().color());
        p.setFont(font());
        p.drawText(r.translated(down ? QPoint(1, 1) : QPoint()), Qt::AlignCenter, text());
    }
    const QImage glyph = glyphImage(state);
    if (!glyph.isNull()) {
        // Centred, and cut off at the button's edges when larger than the button.
        QPoint at((r.width() - glyph.width()) / 2, (r.height() - glyph.height()) / 2);
        if (down)
            at += QPoint(1, 1);
        p.setClipRect(r);
        p.drawImage(at, forPainter(p, glyph));
    }
    if (hasFocus())
        drawFocusFrame(p, r);
}

void SpeedButton::enterEvent(QEnterEvent* e) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void SpeedButton::leaveEvent(QEvent* e) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

} // namespace kit
