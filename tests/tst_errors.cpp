// Errors escaping a handler: the stop-icon box with the application's title, the full-stop
// rule, and the program going on.
#include "Support.h"
#include "platform/Error.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// A window whose reaction to an event fails the way handlers do.
class Failing : public QWidget {
public:
    // The text each failing press throws as a platform::Error; the full-stop rows check how this
    // text comes back in the box.
    QString message;
    // When set, a press throws platform::SilentAbort instead of an Error, and `message` is not
    // used.
    bool silent = false;
    // Counts the User events that reached the handler, raised before the throw, so a test can tell
    // the handler ran even when no box shows.
    int presses = 0;

    // Sends a User event straight to this window through sendEvent, so the throw happens inside
    // the call; the tests read the recorded boxes as soon as press returns.
    void press() {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(this, &event);
    }

protected:
    // Only the User event fails; every other event goes on to QWidget, so the window can still be
    // shown, as errorFromAnEventIsShownAndTheLoopGoesOn needs.
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QWidget::event(e);
        ++presses;
        if (silent)
            throw platform::SilentAbort();
        throw platform::Error(message);
    }
};

} // namespace

class ErrorsTest : public QObject {
    Q_OBJECT
private slots:
    void fullStopRule_data();
    void fullStopRule();
    void errorFromAnEventIsShownAndTheLoopGoesOn();
    void errorFromAGuardedHandlerIsShown();
    void silentAbortShowsNothing();
    void titleIsTheProgramFilesName_data();
    void titleIsTheProgramFilesName();
    void copyOfTheProgramTitlesItsBoxesWithItsName();
    void boxTitledAsExpected();
};

// The rows give the rule as the box shows it: a full stop is added only when the last character
// sorts above '.'. "Why?" ends in '?', which is above '.', so it shows "Why?.". "a," ends in ',',
// which is below, so it is left alone. ')' , '!' and a blank are also below, so no stop is added.
// The empty message gets nothing.
void ErrorsTest::fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Can only modify an image if it contains a bitmap"
                            << "Can only modify an image if it contains a bitmap.";
    QTest::newRow("parenthesis") << "Unknown picture file extension (.xyz)"
                                 << "Unknown picture file extension (.xyz)";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("exclamation") << "Stop!"
                                 << "Stop!";
    QTest::newRow("question mark is above '.'") << "Why?"
                                                << "Why?.";
    QTest::newRow("digit") << "Error 42"
                           << "Error 42.";
    QTest::newRow("slash is above '.'") << "a/b/"
                                        << "a/b/.";
    QTest::newRow("comma is below '.'") << "a,"
                                        << "a,";
    QTest::newRow("blank") << "trailing "
                           << "trailing ";
    QTest::newRow("Polish letter") << "Błąd zapisu pliku ź"
                                   << "Błąd zapisu pliku ź.";
    QTest::newRow("empty") << ""
                           << "";
}

// One press must give exactly one box, with the message after the rule, the program's file name as
// its title and the stop icon.
void ErrorsTest::fullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    testing::MessageRecorder boxes;
    Failing w;
    w.message = message;
    w.press();
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text, shown);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("tst_errors")); // this program's file
    QCOMPARE(boxes.boxes[0].icon, platform::BoxIcon::Stop);
}

// The window is shown and pressed twice with a different message each time. Two presses and two
// boxes prove the first error did not end the event handling. The second box carrying "second."
// shows the text is read at each throw.
void ErrorsTest::errorFromAnEventIsShownAndTheLoopGoesOn() {
    testing::MessageRecorder boxes;
    Failing w;
    w.message = QStringLiteral("first");
    w.show();
    w.press();
    w.message = QStringLiteral("second");
    w.press();
    QCOMPARE(w.presses, 2);
    QCOMPARE(boxes.boxes.size(), size_t(2));
    QCOMPARE(boxes.boxes[1].text, QStringLiteral("second."));
}

// Here the failure is a std::runtime_error inside ledgora::guarded, not a platform::Error from an
// event. `after` reaching 1 shows guarded returned to the slot, which then ran on.
void ErrorsTest::errorFromAGuardedHandlerIsShown() {
    testing::MessageRecorder boxes;
    QPushButton button;
    int after = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ledgora::guarded([] { throw std::runtime_error("Cannot open file x.bmp"); });
        ++after; // the connection goes on after the handler failed
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(after, 1);
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Cannot open file x.bmp."));
}

// The handler ran once, as `presses` proves, yet the recorder holds no box.
void ErrorsTest::silentAbortShowsNothing() {
    testing::MessageRecorder boxes;
    Failing w;
    w.silent = true;
    w.press();
    QCOMPARE(w.presses, 1);
    QVERIFY(boxes.boxes.empty());
}

// The rows give the rule: the directory goes, then only the last extension. "./fakturka.v2.bin"
// becomes "fakturka.v2", and a bare name stays as it is.
void ErrorsTest::titleIsTheProgramFilesName_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed") << "/usr/bin/ledgora"
                               << "ledgora";
    QTest::newRow("a copy") << "/home/anna/fakturka"
                            << "fakturka";
    QTest::newRow("with an extension") << "/opt/faktury/fakturka.exe"
                                       << "fakturka";
    QTest::newRow("only the last extension goes") << "./fakturka.v2.bin"
                                                  << "fakturka.v2";
    QTest::newRow("a bare name") << "ledgora"
                                 << "ledgora";
}

void ErrorsTest::titleIsTheProgramFilesName() {
    QFETCH(QString, file);
    QFETCH(QString, title);
    QCOMPARE(ledgora::Application::titleOf(file), title);
}

// Copies this test program's own file into a temporary directory as "fakturka". It then runs
// boxTitledAsExpected from that copy, with LEDGORA_EXPECTED_TITLE set so that test does not skip.
// The check needs a non-empty result from passesInItsOwnProcess.
void ErrorsTest::copyOfTheProgramTitlesItsBoxesWithItsName() {
    // This very program, copied under another name, shows an error box.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("fakturka"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LEDGORA_EXPECTED_TITLE"), QStringLiteral("fakturka"));
    QVERIFY(!testing::passesInItsOwnProcess(QStringLiteral("boxTitledAsExpected"), env, copy).isEmpty());
}

// In an ordinary run the variable is unset and this test skips. It does its work only inside the
// copy started above, where the box title must be the copy's name.
void ErrorsTest::boxTitledAsExpected() {
    const QString expected = qEnvironmentVariable("LEDGORA_EXPECTED_TITLE");
    if (expected.isEmpty())
        QSKIP("run by copyOfTheProgramTitlesItsBoxesWithItsName, in a copy of this program");
    testing::MessageRecorder boxes;
    Failing w;
    w.message = QStringLiteral("Cannot open file brak.bmp");
    w.press();
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].title, expected);
}

LEDGORA_TEST_MAIN(ErrorsTest)
#include "tst_errors.moc"
