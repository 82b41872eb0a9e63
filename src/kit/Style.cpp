#include "kit/Style.h"
#include "kit/Controls.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionHeader>

namespace kit {
namespace {

class Style : public QProxyStyle {
public:
    Style()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 13;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 4;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    // A record grid's title row, indicator column and corner cell: flat in the fixed colour (the
    // palette's Button, also beyond the last cell), each cell closed by a dark line at its right
    // and foot, its title at the left in the header's own font and the title colour (ButtonText),
    // cut off where its cell ends. A style sheet would draw the same, but it costs more to set up
    // than the rest of a page and keeps the grid's font from the titles.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if ((element == CE_Header || element == CE_HeaderEmptyArea) && gridPart(widget)) {
            if (element == CE_HeaderEmptyArea) {
                painter->fillRect(option->rect, option->palette.button());
                return;
            }
            const QRect r = option->rect;
            painter->save();
            painter->fillRect(r, option->palette.button());
            painter->setPen(QColor(0x40, 0x40, 0x40));
            painter->drawLine(r.topRight(), r.bottomRight());
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
            if (header && !header->text.isEmpty()) {
                const QRect room = r.adjusted(2, 0, -1, -1);
                painter->setClipRect(room);
                painter->setFont(widget->font());
                painter->setPen(option->palette.buttonText().color());
                painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, header->text);
            }
            painter->restore();
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    // The grid's two headers and its corner button.
    static bool gridPart(const QWidget* widget) {
        return widget &&
               (qobject_cast<const QHeaderView*>(widget) || qobject_cast<const QAbstractButton*>(widget)) &&
               qobject_cast<const RecordGrid*>(widget->parentWidget());
    }
};

} // namespace

QStyle* makeStyle() {
    return new Style;
}

} // namespace kit
