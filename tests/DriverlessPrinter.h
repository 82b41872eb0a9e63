#pragma once
// A driverless (IPP Everywhere) printer for tests: CUPS's virtual printer ippeveprinter on a free
// port, reached on the loopback address (it takes no address to listen on alone), keeping every
// document it receives in a folder of its own, and announced by DNS-SD through a private
// avahi-daemon (loopback only) on the system message bus, which it starts first when none runs
// (the printer does not start without DNS-SD). What it started it stops, by process id.
//
//     testing::DriverlessPrinter printer;
//     if (!printer.start())
//         QSKIP(qPrintable(printer.whyNot()));
//     lpadmin -p Driverless -E -v printer.deviceUri() -m everywhere …
#include "CupsScheduler.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <cups/cups.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testing {

class DriverlessPrinter {
public:
    static constexpr const char* kSystemBus = "/run/dbus/system_bus_socket";

    DriverlessPrinter() = default;
    DriverlessPrinter(const DriverlessPrinter&) = delete;
    DriverlessPrinter& operator=(const DriverlessPrinter&) = delete;
    ~DriverlessPrinter() { stop(); }

    bool start(int timeoutMs = 20000) {
        const QString ippeveprinter = findProgram(QStringLiteral("ippeveprinter"));
        if (ippeveprinter.isEmpty())
            return no("ippeveprinter is not installed (Debian package cups-ipp-utils)");
        if (!dir_.isValid())
            return no("cannot make a folder for the printer: " + dir_.errorString());
        QDir(dir_.path()).mkpath(QStringLiteral("spool"));
        name_ = QStringLiteral("Ledgora Driverless %1").arg(QCoreApplication::applicationPid());
        port_ = freePort();
        if (port_ == 0)
            return no("no free port");

        // The printer announces itself, and cannot start without the means to.
        if (!startMdns(timeoutMs))
            return false;
        // The test's own stand-in for the print engine, so that a job is done as soon as it has
        // arrived (by itself the printer takes 5 to 15 s over each job).
        QStringList args{"-p",
                         QString::number(port_),
                         "-k",
                         "-d",
                         spool(),
                         "-c",
                         "/bin/true",
                         "-f",
                         "application/pdf,image/pwg-raster,image/urf"};
        printer_ = startProcess(ippeveprinter, args << name_, "ippeveprinter.log");
        if (!printer_->waitForStarted(timeoutMs))
            return no("ippeveprinter did not start: " + printer_->errorString());
        const QDeadlineTimer deadline(timeoutMs);
        while (!answers()) {
            if (printer_->state() != QProcess::Running)
                return no("ippeveprinter stopped at once: " + log("ippeveprinter.log"));
            if (deadline.hasExpired())
                return no(QStringLiteral("ippeveprinter did not answer on port %1 (%2): ")
                              .arg(port_)
                              .arg(QString::fromUtf8(cupsLastErrorString())) +
                          log("ippeveprinter.log"));
            printer_->waitForFinished(20);
        }
        if (!seenAnnounced(deadline))
            return no("avahi did not resolve the printer's announcement: " + log("ippeveprinter.log"));
        return true;
    }

    const QString& whyNot() const { return whyNot_; }
    QString serviceName() const { return name_; }
    QString address() const { return QStringLiteral("ipp://127.0.0.1:%1/ipp/print").arg(port_); }
    // How a print queue reaches it: by its DNS-SD name, which the spooler resolves at each job.
    QString deviceUri() const {
        return "dnssd://" + QString::fromLatin1(QUrl::toPercentEncoding(name_)) + "._ipp._tcp.local/";
    }

    // The documents the printer has received, oldest first (their names begin with the job id).
    QStringList documents() const {
        // (beside each, the .prn file holds what the stand-in print engine made of it)
        QStringList files = QDir(spool()).entryList(QDir::Files);
        files.removeIf([](const QString& f) { return f.endsWith(u".prn"); });
        std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
            return a.section(u'-', 0, 0).toInt() < b.section(u'-', 0, 0).toInt();
        });
        for (QString& f : files)
            f = spool() + u'/' + f;
        return files;
    }
    static int jobId(const QString& document) {
        return QFileInfo(document).fileName().section(u'-', 0, 0).toInt();
    }

    // A job attribute as the printer received it ("2", "{media-size={…} media-source=main …}");
    // empty when the job does not have it.
    QString jobAttribute(int id, const char* attribute) const {
        http_t* http = httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                    10000, nullptr);
        if (!http)
            return {};
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = address().toUtf8();
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
        const QString text = CupsScheduler::attributeText(http, request, "/ipp/print", attribute);
        httpClose(http);
        return text;
    }

    void stop() {
        // The printer first, then what announced it, then the bus under them.
        for (auto* p : {&printer_, &avahi_, &bus_})
            if (*p) {
                stopProcess(**p);
                p->reset();
            }
        // Our bus leaves its socket behind; the next bus must be able to make it again.
        if (ownBusSocket_) {
            QFile::remove(QString::fromLatin1(kSystemBus));
            ownBusSocket_ = false;
        }
    }

private:
    bool no(const QString& why) {
        whyNot_ = why;
        return false;
    }

    QString spool() const { return dir_.path() + QStringLiteral("/spool"); }
    QString log(const char* file) const {
        QFile f(dir_.path() + u'/' + QLatin1String(file));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).right(2000) : QString();
    }

    std::unique_ptr<QProcess> startProcess(const QString& program, const QStringList& args,
                                           const char* logFile) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->setStandardOutputFile(dir_.path() + u'/' + QLatin1String(logFile));
        p->start(program, args);
        return p;
    }

    // A port free now on every address, IPv4 and IPv6, as the printer needs it (it takes it a
    // moment later).
    static int freePort() {
        const int fd = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return 0;
        const int no = 0;
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_any;
        socklen_t length = sizeof address;
        int port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin6_port);
        ::close(fd);
        return port;
    }

    static bool busAnswers() {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, kSystemBus, sizeof address.sun_path - 1);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    static bool avahiRuns(const QString& avahi) { return QProcess::execute(avahi, {"--check"}) == 0; }

    // The system bus (ours when none runs) and an avahi-daemon on it (ours when none runs),
    // multicasting on the loopback interface only.
    bool startMdns(int timeoutMs) {
        const QString avahi = findProgram(QStringLiteral("avahi-daemon"));
        if (avahi.isEmpty())
            return no("avahi-daemon is not installed (Debian package avahi-daemon)");
        const QDeadlineTimer deadline(timeoutMs);
        if (!busAnswers()) {
            const QString dbus = findProgram(QStringLiteral("dbus-daemon"));
            if (dbus.isEmpty())
                return no(
                    "no system message bus runs and dbus-daemon is not installed (Debian package dbus)");
            if (geteuid() != 0)
                return no("no system message bus runs, and starting one needs root");
            // A socket nobody answers on is what a stopped bus left behind.
            QFile::remove(QString::fromLatin1(kSystemBus));
            QDir().mkpath(QStringLiteral("/run/dbus"));
            bus_ = startProcess(dbus, {"--system", "--nofork", "--nopidfile"}, "dbus.log");
            ownBusSocket_ = true;
            while (!busAnswers()) {
                if (bus_->state() == QProcess::NotRunning)
                    return no("the system message bus did not start: " + log("dbus.log"));
                if (deadline.hasExpired())
                    return no("the system message bus did not answer: " + log("dbus.log"));
                bus_->waitForFinished(20);
            }
        }
        if (avahiRuns(avahi))
            return true;
        if (geteuid() != 0)
            return no("no avahi-daemon runs, and starting one needs root");
        const QString conf = dir_.path() + QStringLiteral("/avahi-daemon.conf");
        QFile f(conf);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write("[server]\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=lo\n"
                    "[wide-area]\nenable-wide-area=no\n"
                    "[publish]\npublish-hinfo=no\npublish-workstation=no\n") < 0)
            return no("cannot write " + conf);
        f.close();
        avahi_ =
            startProcess(avahi, {"-f", conf, "--no-drop-root", "--no-chroot", "--no-rlimits"}, "avahi.log");
        while (!log("avahi.log").contains(QStringLiteral("Server startup complete"))) {
            if (avahi_->state() == QProcess::NotRunning)
                return no("avahi-daemon stopped at once: " + log("avahi.log"));
            if (deadline.hasExpired())
                return no("avahi-daemon did not start up: " + log("avahi.log"));
            avahi_->waitForFinished(20);
        }
        return true;
    }

    // Asks the printer for its attributes; any answer means it is up.
    bool answers() const {
        http_t* http = httpConnect2("127.0.0.1", port_, nullptr, AF_INET, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                    1000, nullptr);
        if (!http)
            return false;
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        const QByteArray uri = address().toUtf8();
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
        ipp_t* response = cupsDoRequest(http, request, "/ipp/print");
        const bool ok = response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
        ippDelete(response);
        httpClose(http);
        return ok;
    }

    // Whether avahi resolves the printer's service, as the spooler's dnssd backend will.
    bool seenAnnounced(const QDeadlineTimer& deadline) {
        const QString browse = findProgram(QStringLiteral("avahi-browse"));
        if (browse.isEmpty())
            return no("avahi-browse is not installed (Debian package avahi-utils)");
        const QString resolved =
            QStringLiteral(";%1;").arg(QString(name_).replace(u' ', QStringLiteral("\\032")));
        while (!deadline.hasExpired()) {
            QProcess p;
            p.start(browse, {"--resolve", "--parsable", "--terminate", "_ipp._tcp"});
            if (p.waitForFinished(10000))
                for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
                    if (line.startsWith(u'=') && line.contains(resolved) &&
                        line.contains(QStringLiteral(";%1;").arg(port_)))
                        return true;
            QThread::msleep(50);
        }
        return false;
    }

    QTemporaryDir dir_{"/tmp/ledgora-ipp-XXXXXX"};
    QString name_;
    int port_ = 0;
    std::unique_ptr<QProcess> bus_, avahi_, printer_;
    bool ownBusSocket_ = false;
    QString whyNot_;
};

} // namespace testing
