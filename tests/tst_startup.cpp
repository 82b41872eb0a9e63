// Start-up: the seven windows in order, hidden states, the event loop and the exit code.
#include "Support.h"
#include "app/Startup.h"
#include "app/Unit1.h"
#include "dialogs/Unit13.h"
#include "dialogs/Unit14.h"
#include "platform/Error.h"
#include "platform/Fonts.h"
#include "templates/Unit2.h"
#include "templates/Unit3.h"
#include "templates/Unit4.h"
#include "templates/Unit9.h"

#include <QDir>
#include <QFontInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

// Checks the start-up path end to end. `createWindows` builds the seven windows in a fixed order,
// names each to an optional callback, and publishes them through `ledgora::windows()` until its
// owner is reset. `run` does the same building, then runs the event loop and returns the exit
// code. In-process tests queue their actions with `QTimer::singleShot(0, …)`, so the actions run
// inside `run()`'s loop after the windows exist. The remaining tests start the built program or
// the snapshot tool as a child process and judge them by exit code, output and the files they
// leave.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void windowsAreCreatedOnceInOrderAndHidden();
    void vatInvoiceReadsTheInvoicePagesCorrectionTitle();
    void onlyTheMainWindowIsMadeInItsOwnFont();
    void runEndsWithZeroWhenTheMainWindowCloses();
    void closingTheMainWindowEndsTheProgramWithSmallWindowsOpen();
    void errorDuringStartUpIsShownAndEndsWithZero();
    void programWithoutDisplaySaysSoAndFails();
    void snapshotHelpPrintsItsUsage_data();
    void snapshotHelpPrintsItsUsage();
    void programStartsAndClosesUnderOffscreen();
};

void StartupTest::windowsAreCreatedOnceInOrderAndHidden() {
    testing::SoundRecorder sound;
    QStringList order;
    // The callback gets each window's name as it is made, so `order` records the creation sequence
    // and shows that each window is made once.
    auto windows = ledgora::createWindows([&](const QString& name) { order << name; });
    QCOMPARE(order,
             (QStringList{"Form1", "FormRachunek", "Faktura_RR", "FormVat", "Poczta", "Form13", "Form5"}));
    QCOMPARE(ledgora::windows(), windows.get());
    const QList<QWidget*> all{windows->Form1.get(),   windows->FormRachunek.get(), windows->Faktura_RR.get(),
                              windows->FormVat.get(), windows->Poczta.get(),       windows->Form13.get(),
                              windows->Form5.get()};
    for (QWidget* w : all)
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    // building the main window is not a change of page
    QVERIFY(sound.played.isEmpty());
    QCOMPARE(windows->Form1->statusText(), QStringLiteral("Wystawianie faktur, drukowanie"));
    // Destroying the owner must also clear the global pointer, or later tests would reach freed
    // windows through `ledgora::windows()`.
    windows.reset();
    QCOMPARE(ledgora::windows(), nullptr);
}

void StartupTest::vatInvoiceReadsTheInvoicePagesCorrectionTitle() {
    auto windows = ledgora::createWindows();
    report::PageStore store;
    // The title is read only after `Compose` has run on an empty store, so the check covers the
    // value the composed report leaves.
    QVERIFY(windows->FormVat->Report1.Compose(store));
    QCOMPARE(windows->FormVat->correctionTitle(), QStringLiteral("Tytuł KOrekty"));
}

void StartupTest::onlyTheMainWindowIsMadeInItsOwnFont() {
    // This is captured before any window exists, so the comparisons below prove the main window's
    // font was not left as the application default.
    const QFont desktop = QApplication::font();
    auto windows = ledgora::createWindows();
    // The desktop's font is the application's again: boxes and dialogs are made in it, as are
    // the windows made after the main one.
    QCOMPARE(QApplication::font(), desktop);
    QCOMPARE(windows->FormVat->font(), desktop);
    QCOMPARE(QMessageBox().font(), QApplication::font("QMessageBox"));
    // and the main window's line edits draw in the window's face
    const QString windowFace = QFontInfo(platform::windowFont()).family();
    for (const char* edit : {"Edit1", "Edit14"})
        QCOMPARE(QFontInfo(windows->Form1->control(QString::fromLatin1(edit))->font()).family(), windowFace);
}

void StartupTest::runEndsWithZeroWhenTheMainWindowCloses() {
    bool shown = false;
    // A zero timeout fires on the first turn of `run()`'s event loop, when the main window should
    // already be shown; closing it must then end the loop with 0.
    QTimer::singleShot(0, [&] {
        shown = ledgora::windows()->Form1->isVisible();
        ledgora::windows()->Form1->close();
    });
    QCOMPARE(ledgora::run(), 0);
    QVERIFY(shown);
    QCOMPARE(ledgora::windows(), nullptr);
}

void StartupTest::closingTheMainWindowEndsTheProgramWithSmallWindowsOpen() {
    QTimer::singleShot(0, [] {
        ledgora::windows()->Form13->show();
        ledgora::windows()->Form5->show();
        // The close is queued one more turn, so the two small windows are really open when the
        // main window goes.
        QTimer::singleShot(0, [] { ledgora::windows()->Form1->close(); });
    });
    QCOMPARE(ledgora::run(), 0);
    QCOMPARE(ledgora::windows(), nullptr);
}

void StartupTest::errorDuringStartUpIsShownAndEndsWithZero() {
    testing::MessageRecorder boxes;
    QStringList made;
    // Throwing at "FormVat", the fourth name in the creation order, stops creation there. `made`
    // then holds four names, one stop box shows the message, and `run` still returns 0 with the
    // windows released.
    const int rc = ledgora::run([&](const QString& name) {
        made << name;
        if (name == u"FormVat")
            throw platform::Error(QStringLiteral("Cannot create the VAT invoice window"));
    });
    QCOMPARE(rc, 0);
    QCOMPARE(made.size(), 4);
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("tst_startup")); // this program's file
    // The box adds a full stop to the error's message.
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Cannot create the VAT invoice window."));
    QCOMPARE(boxes.boxes[0].icon, platform::BoxIcon::Stop);
    QCOMPARE(ledgora::windows(), nullptr);
}

void StartupTest::programWithoutDisplaySaysSoAndFails() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With all three variables gone no platform can be chosen. The program must end normally with
    // code 1 and a single stderr line saying "no display".
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(LEDGORA_BINARY), {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1); // it could not do what it was started for
    const QString err = QString::fromLocal8Bit(program.readAllStandardError()).trimmed();
    QVERIFY2(err.contains(u"no display") && !err.contains(u'\n'), qPrintable(err));
}

void StartupTest::snapshotHelpPrintsItsUsage_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("onStandardOutput");
    QTest::newRow("--help") << "--help" << 0 << true;
    QTest::newRow("-h") << "-h" << 0 << true;
    // Asking for help prints the usage on standard output and ends with 0. An unknown option
    // prints the same usage on standard error and ends with 2.
    QTest::newRow("an unknown option") << "--out" << 2 << false;
}

void StartupTest::snapshotHelpPrintsItsUsage() {
    QFETCH(QString, argument);
    QFETCH(int, exitCode);
    QFETCH(bool, onStandardOutput);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess snapshot;
    // A fresh empty working folder lets the final check see that nothing, such as a folder named
    // after the option, was created.
    snapshot.setWorkingDirectory(dir.path());
    snapshot.start(QStringLiteral(LEDGORA_SNAPSHOT), {argument});
    QVERIFY(snapshot.waitForFinished(60000));
    QCOMPARE(snapshot.exitCode(), exitCode);
    const QByteArray usage =
        onStandardOutput ? snapshot.readAllStandardOutput() : snapshot.readAllStandardError();
    QVERIFY2(usage.startsWith("usage: ledgora-snapshot OUTDIR"), usage.constData());
    // nothing written: no folder named after the option
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void StartupTest::programStartsAndClosesUnderOffscreen() {
    // Command-line options are not the program's: Qt must not take "-platform xcb" from it.
    QProcess program;
    // If Qt took these arguments, the xcb platform would be forced. The program must instead keep
    // running for 1500 ms, and is then terminated.
    program.start(QStringLiteral(LEDGORA_BINARY), {"-platform", "xcb"});
    QVERIFY(program.waitForStarted());
    QVERIFY2(!program.waitForFinished(1500), program.readAllStandardError().constData());
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

LEDGORA_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
