// The click sound's player, the module the program opens on the first click: every play reads
// the sound file afresh, so that a file replaced while the program runs is heard at once.
#include "Support.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Tells when a file is opened, as the system reports it.
class FileWatch {
public:
    explicit FileWatch(const QString& path)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0)
            watch_ = inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~FileWatch() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool valid() const { return fd_ >= 0 && watch_ >= 0; }

    // Waits up to `timeoutMs` for one of `events`; true when it came.
    bool waitFor(uint32_t events, int timeoutMs) {
        QDeadlineTimer deadline(timeoutMs);
        do {
            alignas(inotify_event) char buffer[4096];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & events)
                    return true;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
            QTest::qWait(10);
        } while (!deadline.hasExpired());
        return false;
    }

private:
    int fd_ = -1;
    int watch_ = -1;
};

} // namespace

class SoundTest : public QObject {
    Q_OBJECT
private slots:
    void eachPlayReadsTheFileAfresh();
};

void SoundTest::eachPlayReadsTheFileAfresh() {
    QLibrary module(QStringLiteral(LEDGORA_SOUND_MODULE));
    using Play = void (*)(const QString*);
    const auto play = reinterpret_cast<Play>(module.resolve("ledgora_play_sound"));
    QVERIFY2(play, qPrintable(module.errorString()));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("buton.wav"));
    QVERIFY(QFile::copy(QStringLiteral(LEDGORA_SOURCE_DIR "/resources/Snd/buton.wav"), path));
    FileWatch file(path);
    QVERIFY(file.valid());
    for (int click = 1; click <= 3; ++click) {
        play(&path);
        QVERIFY2(file.waitFor(IN_OPEN, 20000),
                 qPrintable(QStringLiteral("play %1 did not read the file").arg(click)));
    }
}

LEDGORA_TEST_MAIN(SoundTest)
#include "tst_sound.moc"
