#pragma once
// Shared test support: recorders for the platform stand-ins and a main() that makes the
// program's own application object.
#include "app/Application.h"
#include "app/DocumentRequests.h"
#include "platform/MessageBox.h"
#include "platform/PictureDialog.h"
#include "platform/Programs.h"
#include "platform/Sound.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace testing {

struct SoundRecorder : platform::SoundSink {
    QStringList played;
    SoundRecorder() { platform::setSoundSink(this); }
    ~SoundRecorder() override { platform::setSoundSink(nullptr); }
    void play(const QString& path) override { played << path; }
};

struct MessageRecorder : platform::MessageSink {
    std::vector<platform::BoxRequest> boxes;
    MessageRecorder() { platform::setMessageSink(this); }
    ~MessageRecorder() override { platform::setMessageSink(nullptr); }
    void show(const platform::BoxRequest& request) override { boxes.push_back(request); }
};

struct ProgramRecorder : platform::ProgramStarter {
    QStringList started;
    ProgramRecorder() { platform::setProgramStarter(this); }
    ~ProgramRecorder() override { platform::setProgramStarter(nullptr); }
    void start(const QString& commandLine) override { started << commandLine; }
};

// Records the main window's preview and print requests: which report was asked for, and how.
// `during` runs inside each request, where the preview's own event loop would run; with
// `passThrough` the real preview or print follows.
struct DocumentRecorder : ledgora::DocumentRequests {
    enum class Operation { Preview, Print };
    struct Request {
        Operation operation;
        const report::TReport* report;
    };
    std::vector<Request> requests;
    std::function<void()> during;
    bool passThrough = false;
    DocumentRecorder() { ledgora::setDocumentRequests(this); }
    ~DocumentRecorder() override { ledgora::setDocumentRequests(nullptr); }
    void preview(report::TReport& report) override {
        requests.push_back({Operation::Preview, &report});
        if (during)
            during();
        if (passThrough)
            DocumentRequests::preview(report);
    }
    void print(report::TReport& report) override {
        requests.push_back({Operation::Print, &report});
        if (during)
            during();
        if (passThrough)
            DocumentRequests::print(report);
    }
};

// Answers the open-picture dialog with a path (empty: the user cancels).
struct PictureDialogStub : platform::PictureDialog {
    QString answer;
    QStringList filters;
    int runs = 0;
    PictureDialogStub() { platform::setPictureDialog(this); }
    ~PictureDialogStub() override { platform::setPictureDialog(nullptr); }
    QString run(const QStringList& nameFilters) override {
        ++runs;
        filters = nameFilters;
        return answer;
    }
};

// Types a file name into the next file dialog the program opens, key by key into the dialog's own
// name field, and presses Return, as a user would. A box the dialog then shows of its own (a
// refusal) is read and closed, and so is the dialog, so that a refusing dialog fails the test
// instead of holding it.
class FileDialogTyping {
public:
    explicit FileDialogTyping(const QString& name)
        : timer_(std::make_unique<QTimer>()) {
        QObject::connect(timer_.get(), &QTimer::timeout, [this, name] { step(name); });
        timer_->start(10);
    }
    bool typed() const { return typed_; }
    QString dialogTitle() const { return title_; }
    QString refusal() const { return refusal_; } // empty: the dialog took the name

private:
    void step(const QString& name) {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && typed_) {
            refusal_ = box->text();
            box->accept();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!typed_ && field && dialog->isVisible()) {
                typed_ = true;
                title_ = dialog->windowTitle();
                QTest::keyClicks(field, name);
                // Pressed from a call of its own: a box the dialog shows then waits in it.
                QTimer::singleShot(0, field, [field] { QTest::keyClick(field, Qt::Key_Return); });
            } else if (typed_) {
                dialog->reject(); // still open after Return: it would not take the name
            }
        }
    }

    std::unique_ptr<QTimer> timer_;
    bool typed_ = false;
    QString title_;
    QString refusal_;
};

// Runs `act` on the first top-level widget of type T that shows up within ten seconds, from the
// event loop (where a modal window's own loop runs it).
template <typename T> void whenOpen(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    auto deadline = std::make_shared<QDeadlineTimer>(10000);
    QObject::connect(timer, &QTimer::timeout, [=] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                timer->deleteLater();
                act(t);
                return;
            }
        if (deadline->hasExpired())
            timer->deleteLater();
    });
    timer->start(0);
}

// The named control that holds the focus (a combo box's own edit stands for its box).
inline QString focusedName() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
            return w->objectName();
    return QString();
}

// Presses a key given by its name ("F6", "Shift+F6", "Alt+Down"…) on `target`, as the keyboard
// does; to the active popup or window when `target` is null.
inline void clickKey(const QString& name, QWidget* target) {
    const QKeyCombination key = QKeySequence(name)[0];
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

// Runs one test function of a test program (by default this very one) in a process of its own,
// started in `env`: for what is settled as a program starts (its name, its language). Returns
// the run's output, empty where the function did not pass.
inline QByteArray passesInItsOwnProcess(const QString& function, const QProcessEnvironment& env,
                                        const QString& program = QCoreApplication::applicationFilePath()) {
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(program, {function});
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return {};
    const QByteArray output = run.readAllStandardOutput();
    // passed, not skipped
    for (const QByteArray& line : output.split('\n'))
        if (line.startsWith("PASS   : ") && line.endsWith("::" + function.toUtf8() + "()"))
            return output;
    return {};
}

} // namespace testing

#define LEDGORA_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char** argv) {                                                                        \
        ledgora::Application app(argv[0]);                                                                   \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
