/*
 * Draws a bar of bands over a tiled picture, each band with an etched edge, a two-line gripper and
 * an optional line of text, and makes it readable to screen readers. A bar shows as a status bar
 * when at least one band holds non-blank text, and as a tool bar otherwise. Before addBand and
 * setBandText change a band, they take the joined words, so that a name-change event goes out only
 * when the spoken words really differ.
 */
#include "kit/CoolBar.h"
#include "kit/PixelArt.h"

#include "kit/Announce.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <algorithm>

namespace kit {
namespace {

// A status band is read by its words; a bar of buttons is a tool bar.
class CoolBarReading : public QAccessibleWidget {
public:
    // The role is read from the bands when this interface is made.
    explicit CoolBarReading(CoolBar* bar)
        : QAccessibleWidget(bar, bar->showsText() ? QAccessible::StatusBar : QAccessible::ToolBar) {}
    QString text(QAccessible::Text t) const override {
        auto* bar = static_cast<CoolBar*>(widget());
        if (t == QAccessible::Name && bar->showsText())
            return bar->words();
        return QAccessibleWidget::text(t);
    }
};

// Answers only for kit::CoolBar widgets; any other class gets nullptr.
QAccessibleInterface* coolBarFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("kit::CoolBar") || !object || !object->isWidgetType())
        return nullptr;
    return new CoolBarReading(static_cast<CoolBar*>(object));
}

} // namespace

CoolBar::CoolBar(QWidget* parent)
    : QWidget(parent) {
    // A function-local static, so the factory is installed once, by the first bar made; the comma
    // expression only gives the static a value to hold.
    static const bool installed = (QAccessible::installFactory(coolBarFactory), true);
    Q_UNUSED(installed);
    setAutoFillBackground(true);
}

bool CoolBar::showsText() const {
    return std::any_of(bands_.begin(), bands_.end(),
                       [](const Band& b) { return !b.text.trimmed().isEmpty(); });
}

// Only non-blank bands count, each kept untrimmed and joined by one space: bands "Ready", "  " and
// "Row 3" give "Ready Row 3".
QString CoolBar::words() const {
    QStringList words;
    for (const Band& band : bands_)
        if (!band.text.trimmed().isEmpty())
            words << band.text;
    return words.join(u' ');
}

// Setting a blank band to another blank leaves the words as they were, so no event goes out.
void CoolBar::updateName(const QString& before) {
    if (words() == before || !announcementsHeard())
        return;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    announce(&changed);
}

void CoolBar::setBitmap(const QImage& tile) {
    tile_ = QPixmap::fromImage(tile);
    update();
}

void CoolBar::addBand(Band band) {
    const QString before = words();
    bands_.append(std::move(band));
    updateName(before);
    update();
}

// An index outside the bands is ignored.
void CoolBar::setBandText(int index, const QString& text) {
    if (index < 0 || index >= bands_.size())
        return;
    const QString before = words();
    bands_[index].text = text;
    updateName(before);
    update();
}

void CoolBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!tile_.isNull())
        p.drawTiledPixmap(rect(), QPixmap::fromImage(forPainter(p, tile_.toImage())));

    // Bands are laid from x = 2 with a 2-pixel gap: widths 100 and 50 put the second band at x =
    // 104.
    int x = 2;
    for (const Band& band : bands_) {
        const QRect r(x, 1, band.width, height() - 2);
        // etched band edge and a two-line gripper at its left
        p.setPen(QColor(255, 255, 255, 150));
        p.drawLine(r.left() + 3, r.top() + 2, r.left() + 3, r.bottom() - 2);
        p.drawLine(r.left() + 6, r.top() + 2, r.left() + 6, r.bottom() - 2);
        p.setPen(QColor(0, 0, 0, 120));
        p.drawLine(r.left() + 4, r.top() + 2, r.left() + 4, r.bottom() - 2);
        p.drawLine(r.left() + 7, r.top() + 2, r.left() + 7, r.bottom() - 2);
        if (!band.text.trimmed().isEmpty()) { // a blank shows nothing, and its face need not be loaded
            p.setPen(palette().windowText().color());
            p.setFont(font());
            p.drawText(r.adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, band.text);
        }
        x += band.width + 2;
    }
}

} // namespace kit
