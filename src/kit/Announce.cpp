/*
 * Sends accessibility events either to a sink that a test sets or to Qt. It also reads a
 * `LiveStatus` label as a notification named by its current text. `setStatus` announces a new text
 * by sending a show event, because readers speak a notification when it shows.
 */
#include "kit/Announce.h"

#include <QAccessibleWidget>

namespace kit {
namespace {

// While null, events go to Qt.
AnnouncementSink sink = nullptr;

class LiveStatusReading : public QAccessibleWidget {
public:
    explicit LiveStatusReading(LiveStatus* status)
        : QAccessibleWidget(status, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<LiveStatus*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* liveStatusFactory(const QString& className, QObject* object) {
    // The class name includes the namespace, as the meta-object gives it.
    if (className == QLatin1String("kit::LiveStatus") && object && object->isWidgetType())
        return new LiveStatusReading(static_cast<LiveStatus*>(object));
    return nullptr;
}

} // namespace

void setAnnouncementSink(AnnouncementSink s) {
    sink = s;
}

bool announcementsHeard() {
    return sink || QAccessible::isActive();
}

void announce(QAccessibleEvent* event) {
    if (sink)
        sink(event);
    else
        QAccessible::updateAccessibility(event);
}

LiveStatus::LiveStatus(QWidget* parent)
    : QLabel(parent) {
    // The first `LiveStatus` that is built installs its factory; later ones skip this through the
    // static.
    static const bool readable = (QAccessible::installFactory(liveStatusFactory), true);
    Q_UNUSED(readable);
}

void LiveStatus::setStatus(const QString& text) {
    // Unchanged text returns early, so a repeated status is neither set again nor spoken twice.
    if (text == this->text())
        return;
    setText(text);
    // A hidden line, or one that no one listens to, takes the text silently.
    if (!isVisible() || !announcementsHeard())
        return;
    // Readers speak a notification when it shows, not when its words change.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    announce(&shown);
}

} // namespace kit
