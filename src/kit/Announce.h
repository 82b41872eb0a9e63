#pragma once
// Telling a screen reader that something it shows has changed. Qt passes the news on only
// while a reader listens; tests set a sink of their own to hear it.
#include <QAccessible>
#include <QLabel>

namespace kit {

using AnnouncementSink = void (*)(QAccessibleEvent* event);

void setAnnouncementSink(AnnouncementSink sink);
// Whether anyone hears announcements (a reader, or a sink).
bool announcementsHeard();
void announce(QAccessibleEvent* event);

// A line of status text that a screen reader speaks whenever it changes, wherever the focus
// stands: it reads as a notification that shows itself anew with each new text.
class LiveStatus : public QLabel {
    Q_OBJECT
public:
    explicit LiveStatus(QWidget* parent = nullptr);
    // Sets the text; a new text is announced while the line can be seen.
    void setStatus(const QString& text);
};

} // namespace kit
