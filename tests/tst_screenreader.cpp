// The program under a real screen reader: Orca, on a private X display with a window manager,
// a private session bus and the accessibility bus, writes every phrase it speaks into its
// debug file. The program runs as a user starts it; the keys come from the X server (XTest,
// through xdotool), as a keyboard's would.
#include "X11Session.h"
#include "report/PageStore.h"
#include "report/PreviewFile.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

constexpr int kPatience = 15000; // ms for anything the reader or the program has to do

class ScreenReaderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void pageChangeAndToolbarAreSpoken();
    void previewSpeaksItsPageChange();

private:
    QProcessEnvironment environment() const;
    // Starts a process of the session, stopped again by its PID in cleanup.
    QProcess* launch(const QString& program, const QStringList& arguments);
    // Presses keys as the keyboard would; xdotool's key names ("ctrl+Tab", "F6").
    void press(const QStringList& keys) { xdotool(QStringList{"key", "--clearmodifiers"} + keys); }
    // One key at a time, so that the reader does not take the echoes for a flood to drop.
    void type(const QString& text) { xdotool({"type", "--delay", "20", text}); }
    void xdotool(const QStringList& arguments);
    // Waits until the reader has spoken a phrase matching `pattern` since the last phrase
    // found; false at the deadline. What it spoke meanwhile is kept for the failure message.
    bool spoken(const QString& pattern);
    QString heard() const { return heard_.join(QStringLiteral(" | ")); }

    testing::X11Session x11_;
    QTemporaryDir home_;
    QString bus_;
    QString speech_;    // Orca's debug file
    qint64 read_ = 0;   // how far the debug file has been read
    QByteArray unread_; // read, not yet looked at
    QStringList heard_;
    QList<QProcess*> session_; // bus, accessibility bus, reader
    QProcess* program_ = nullptr;
};

QProcessEnvironment ScreenReaderTest::environment() const {
    QProcessEnvironment env = x11_.environment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus_);
    env.insert("HOME", home_.path());
    env.insert("XDG_RUNTIME_DIR", home_.path() + "/run");
    env.insert("XDG_CONFIG_HOME", home_.path() + "/config");
    env.insert("XDG_DATA_HOME", home_.path() + "/data");
    env.insert("XDG_CACHE_HOME", home_.path() + "/cache");
    env.insert("GSETTINGS_BACKEND", "memory"); // no settings daemon woken on the private bus
    env.insert("LANG", "C.UTF-8");
    env.remove("AT_SPI_BUS_ADDRESS");
    return env;
}

QProcess* ScreenReaderTest::launch(const QString& program, const QStringList& arguments) {
    auto* p = new QProcess(this);
    p->setProcessEnvironment(environment());
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(program, arguments);
    return p;
}

void stop(QProcess* p) {
    testing::stopProcess(*p);
    p->deleteLater();
}

void ScreenReaderTest::initTestCase() {
    for (const char* tool : {"orca", "dbus-daemon", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/install-deps)").arg(tool)));
    const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
    if (!QFile::exists(launcher))
        QSKIP("the accessibility bus launcher is not installed (Debian package at-spi2-core)");
    if (!home_.isValid())
        QSKIP("no temporary folder for the reader's settings");
    for (const char* sub : {"run", "config", "data", "cache", "orca"})
        QDir(home_.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(home_.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!x11_.start())
        QSKIP(qPrintable(x11_.whyNot()));

    // The session bus prints its address once it listens.
    QProcess* bus = launch("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    session_ << bus;
    QByteArray address;
    const QDeadlineTimer deadline(kPatience);
    while (!address.endsWith('\n') && bus->waitForReadyRead(int(deadline.remainingTime())))
        address += bus->readAllStandardOutput();
    if (!address.endsWith('\n'))
        QSKIP(qPrintable("the session bus does not start: " + bus->readAllStandardError()));
    bus_ = QString::fromLatin1(address.trimmed());

    // The accessibility bus, registered on the session bus before anyone asks for it.
    session_ << launch(launcher, {"--launch-immediately"});
    QDBusConnection connection = QDBusConnection::connectToBus(bus_, QStringLiteral("screenreader-test"));
    bool registered = false;
    while (connection.isConnected() && !deadline.hasExpired() &&
           !(registered = connection.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus"))))
        QThread::msleep(20);
    QDBusConnection::disconnectFromBus(QStringLiteral("screenreader-test"));
    if (!registered)
        QSKIP("the accessibility bus does not start");

    // The reader, without a synthesiser or a braille display: it still logs every phrase.
    // Its own settings folder holds a customisation that writes the log line by line, so that
    // a phrase can be read as soon as it is spoken. Not --replace: that would end every other
    // reader of this user, by name.
    speech_ = home_.path() + "/orca/speech.log";
    QFile customisation(home_.path() + "/orca/orca-customizations.py");
    if (!customisation.open(QIODevice::WriteOnly) ||
        customisation.write("import orca.debug\n"
                            "if orca.debug.debugFile:\n"
                            "    orca.debug.debugFile.reconfigure(line_buffering=True)\n") < 0)
        QSKIP("cannot write the reader's settings");
    customisation.close();
    QProcess* orca = launch("orca", {"--disable", "speech", "--disable", "braille", "--debug-file", speech_,
                                     "--user-prefs", home_.path() + "/orca"});
    session_ << orca;
    while (!deadline.hasExpired()) {
        if (orca->state() == QProcess::NotRunning)
            QSKIP(qPrintable("Orca does not run here (another Orca of this user runs?): " +
                             orca->readAllStandardOutput() + orca->readAllStandardError()));
        QFile log(speech_);
        if (log.open(QIODevice::ReadOnly) && log.readAll().contains("ORCA: Starting registry"))
            return;
        QThread::msleep(20);
    }
    QSKIP("Orca did not start listening in time");
}

void ScreenReaderTest::cleanupTestCase() {
    // The reader first, the buses after it, the display last.
    while (!session_.isEmpty())
        stop(session_.takeLast());
    x11_.stop();
}

void ScreenReaderTest::init() {
    QFile log(speech_);
    read_ = log.size();
    unread_.clear();
    heard_.clear();
    // Started as a user starts it, its accessibility bridge on as a running reader turns it on.
    QProcessEnvironment env = environment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    program_ = new QProcess(this);
    program_->setProcessEnvironment(env);
    program_->start(QStringLiteral(LEDGORA_BINARY), {});
    QVERIFY2(program_->waitForStarted(kPatience), qPrintable(program_->errorString()));
}

void ScreenReaderTest::cleanup() {
    if (program_)
        stop(program_);
    program_ = nullptr;
}

void ScreenReaderTest::xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment());
    xdotool.start("xdotool", arguments);
    QVERIFY(xdotool.waitForFinished(kPatience));
    QCOMPARE(xdotool.exitCode(), 0);
}

bool ScreenReaderTest::spoken(const QString& pattern) {
    static const QRegularExpression line(QStringLiteral("SPEECH OUTPUT: '(.*?)' ?\\{"));
    const QRegularExpression wanted(pattern);
    const QDeadlineTimer deadline(kPatience);
    do {
        QFile log(speech_);
        if (log.open(QIODevice::ReadOnly) && log.seek(read_)) {
            unread_ += log.readAll();
            read_ = log.pos();
        }
        // whole lines only, one at a time: what follows a phrase found waits for the next look
        for (qsizetype end; (end = unread_.indexOf('\n')) >= 0;) {
            const QString l = QString::fromUtf8(unread_.left(end));
            unread_.remove(0, end + 1);
            const QRegularExpressionMatch m = line.match(l);
            if (!m.hasMatch())
                continue;
            heard_ << m.captured(1).trimmed();
            if (wanted.match(m.captured(1)).hasMatch())
                return true;
        }
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return false;
}

void ScreenReaderTest::pageChangeAndToolbarAreSpoken() {
    QVERIFY2(spoken("Faktury page tab"), qPrintable("at start: " + heard()));
    // Ctrl+Tab: the new page by its name, not only the keys pressed
    press({"ctrl+Tab"});
    QVERIFY2(spoken("Wystawione dokumenty page tab"), qPrintable("after Ctrl+Tab: " + heard()));
    // F6: the toolbar's first button, and what it is
    press({"F6"});
    QVERIFY2(spoken("^Nowa faktura push button"), qPrintable("after F6: " + heard()));
    // Right: the next button, by its hint
    press({"Right"});
    QVERIFY2(spoken("^Zapisz fakturę +push button"), qPrintable("after Right: " + heard()));
}

void ScreenReaderTest::previewSpeaksItsPageChange() {
    // A saved preview of three pages: the VAT invoice as the print command saves it, three times.
    const QString one = home_.path() + "/one.rpv";
    const QString three = home_.path() + "/three.rpv";
    QProcess print;
    print.start(QStringLiteral(LEDGORA_PRINT_BINARY), {"vat", "--save", one});
    QVERIFY(print.waitForFinished(kPatience));
    QCOMPARE(print.exitCode(), 0);
    std::vector<report::StoredPage> pages = report::loadPreviewFile(one);
    QCOMPARE(pages.size(), size_t(1));
    pages.push_back(pages.front());
    pages.push_back(pages.front());
    report::PageStore store;
    store.setPages(pages);
    report::savePreviewFile(store, three);

    QVERIFY2(spoken("Faktury page tab"), qPrintable("at start: " + heard()));
    press({"F6"});
    QVERIFY2(spoken("^Nowa faktura push button"), qPrintable("after F6: " + heard()));
    // "Podgląd wydruku", four buttons on
    press({"Right", "Right", "Right", "Right"});
    QVERIFY2(spoken("^Podgląd wydruku push button"), qPrintable("on the preview button: " + heard()));
    press({"Return"});
    QVERIFY2(spoken("Page 1 of 1"), qPrintable("the preview: " + heard()));
    // The tool panel's last button, Load, opens the file dialog; the three pages come in.
    press({"F6"});
    QVERIFY2(spoken("^Zoom to fit"), qPrintable("after F6 in the preview: " + heard()));
    press({"Left"});
    QVERIFY2(spoken("^Load push button"), qPrintable("on Load: " + heard()));
    press({"Return"});
    QVERIFY2(spoken("File name"), qPrintable("the file dialog: " + heard()));
    type(three);
    QVERIFY2(spoken("^v *$"), qPrintable("typing the file's name: " + heard()));
    press({"Return"});
    // The pages are in: the reader tells of them, or of the focus back on Load, or both (news
    // that come in a flood, as the dialog's closing, it may prune).
    QVERIFY2(spoken("^Load push button|Page 1 of 3"), qPrintable("after loading: " + heard()));
    press({"Next"}); // Page Down
    QVERIFY2(spoken("Page 2 of 3"), qPrintable("after Page Down: " + heard()));
}

} // namespace

QTEST_GUILESS_MAIN(ScreenReaderTest)
#include "tst_screenreader.moc"
