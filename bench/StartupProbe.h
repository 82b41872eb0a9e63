#pragma once
// Reports on standard output the first paint of a window ("painted"), then the first moment
// the event loop is about to wait for input with no start-up work left ("idle"), and closes
// the window.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>

class StartupProbe : public QObject {
public:
    // `busy` tells whether the program still has start-up work queued (pages to build).
    explicit StartupProbe(
        QString windowName, std::function<bool()> busy = [] { return false; })
        : name_(std::move(windowName))
        , busy_(std::move(busy)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (window_ || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window->objectName() != name_)
            return false;
        window_ = window;
        // after this paint has been handled
        QTimer::singleShot(0, this, [this] {
            say("painted");
            // for counting what the first paint costs (valgrind --tool=callgrind)
            if (qEnvironmentVariableIsSet("LEDGORA_PROBE_EXIT_AT_PAINT"))
                std::_Exit(0);
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                    &StartupProbe::aboutToBlock);
        });
        return false;
    }

private:
    void aboutToBlock() {
        if (idle_ || busy_())
            return;
        idle_ = true;
        say("idle");
        QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
    }

    static void say(const char* what) {
        std::printf("%s\n", what);
        std::fflush(stdout);
    }

    QString name_;
    std::function<bool()> busy_;
    QWidget* window_ = nullptr;
    bool idle_ = false;
};
