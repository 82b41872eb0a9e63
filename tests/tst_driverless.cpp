// Printing on a driverless printer, the kind most users have: CUPS's own virtual IPP Everywhere
// printer, whose default paper is Letter, announced by DNS-SD and set up on a private print
// scheduler from what it says of itself (lpadmin -m everywhere). The documents arrive as the
// printer received them: paper, copies, tray, and the pages themselves.
#include "CupsScheduler.h"
#include "DriverlessPrinter.h"
#include "Support.h"
#include "report/Printing.h"
#include "report/ProgressForm.h"
#include "templates/Documents.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

constexpr const char* kQueue = "Driverless";

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(15000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// Page size in points from pdfinfo, turned as the page is shown.
QSizeF pageSize(const QString& pdf) {
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    const auto rot = QRegularExpression(QStringLiteral("Page rot:\\s+(\\d+)")).match(info);
    QSizeF s(size.captured(1).toDouble(), size.captured(2).toDouble());
    if (rot.captured(1).toInt() % 180 == 90)
        s.transpose();
    return s;
}

int pages(const QString& pdf) {
    return testing::CupsScheduler::pageCount(run(QStringLiteral("pdfinfo"), {pdf}));
}

} // namespace

class DriverlessTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void documentArrivesOnA4WithItsCopiesAndTray_data();
    void documentArrivesOnA4WithItsCopiesAndTray();
    void transferSheetArrivesWholeAndReadable();
    void cancelLeavesNoJob();

private:
    // Prints `report` and returns the document the printer received; empty when none arrived.
    QString printAndReceive(report::TReport& report);

    testing::DriverlessPrinter printer;
    testing::CupsScheduler cups;
    QString skip;
};

void DriverlessTest::initTestCase() {
    if (!printer.start()) {
        skip = printer.whyNot();
        return;
    }
    if (!cups.start()) {
        skip = cups.whyNot();
        return;
    }
    // The queue as the system's printer settings make it for a printer found on the network:
    // no driver, the printer's own description.
    QString output;
    if (cups.run(QStringLiteral("lpadmin"),
                 {"-p", kQueue, "-E", "-v", printer.deviceUri(), "-m", "everywhere"}, &output) != 0) {
        skip = QStringLiteral("lpadmin could not add the driverless queue: ") + output;
        return;
    }
    // The scheduler asks the printer for its description in the background.
    const QString ppd = cups.folder() + QStringLiteral("/ppd/") + kQueue + QStringLiteral(".ppd");
    const QDeadlineTimer deadline(30000);
    QByteArray description;
    while (!description.contains("*DefaultPageSize") && !deadline.hasExpired()) {
        QThread::msleep(50);
        QFile f(ppd);
        if (f.open(QIODevice::ReadOnly))
            description = f.readAll();
    }
    QVERIFY2(description.contains("*DefaultPageSize"),
             qPrintable("no description of the queue: " + cups.log()));
    // The printer's own default paper, which the documents must not take.
    QVERIFY2(description.contains("*DefaultPageSize: Letter"), description.constData());
    QVERIFY(cups.setDefault(QString::fromLatin1(kQueue)));
}

void DriverlessTest::cleanupTestCase() {
    cups.stop();
    printer.stop();
}

void DriverlessTest::init() {
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    QVERIFY(cups.waitUntilIdle());
}

QString DriverlessTest::printAndReceive(report::TReport& report) {
    const QStringList before = printer.documents();
    if (report::Print(report) != report::PrintResult::Printed || !cups.waitUntilIdle())
        return {};
    const QStringList after = printer.documents();
    return after.size() == before.size() + 1 ? after.last() : QString();
}

void DriverlessTest::documentArrivesOnA4WithItsCopiesAndTray_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("tray"); // the media-source the job carries; "" none
    QTest::addColumn<QString>("text");
    // Last asks for the main tray, Auto for the printer's choice.
    QTest::newRow("vat, two copies") << "vat" << 2 << "main"
                                     << "Faktura VAT";
    QTest::newRow("rr") << "rr" << 1 << "main"
                        << "Faktura VAT RR";
    QTest::newRow("bill") << "bill" << 1 << "auto"
                          << "Bartolex S.A.";
    // First asks for the upper tray, which this printer does not list: the job names none.
    QTest::newRow("transfer") << "transfer" << 1 << ""
                              << "kwota słownie";
}

void DriverlessTest::documentArrivesOnA4WithItsCopiesAndTray() {
    QFETCH(QString, document);
    QFETCH(int, copies);
    QFETCH(QString, tray);
    QFETCH(QString, text);
    templates::Documents documents;
    documents.transfer.CopyFormPicture();
    report::TReport& r = *documents.byName(document);
    r.PrinterSettings.Copies = copies;

    const QString received = printAndReceive(r);
    QVERIFY2(!received.isEmpty(), qPrintable(cups.log()));
    // A4 (595 x 842 pt), whatever the printer's default; the spooler may lay the transfer sheet
    // turned on it.
    const QSizeF size = pageSize(received);
    QVERIFY2(qAbs(qMin(size.width(), size.height()) - 595.3) < 1 &&
                 qAbs(qMax(size.width(), size.height()) - 841.9) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    QCOMPARE(pages(received), 1); // the printer makes the copies
    QVERIFY(run(QStringLiteral("pdftotext"), {received, QStringLiteral("-")}).contains(text));

    const int job = testing::DriverlessPrinter::jobId(received);
    const QString asked = printer.jobAttribute(job, "copies"); // one copy need not be asked for
    QCOMPARE(asked.isEmpty() ? 1 : asked.toInt(), copies);
    const QString media = printer.jobAttribute(job, "media-col") + printer.jobAttribute(job, "media");
    QVERIFY2(media.contains(u"x-dimension=21000 y-dimension=29700") || media.contains(u"iso_a4_210x297mm"),
             qPrintable(media));
    if (tray.isEmpty())
        QVERIFY2(!media.contains(u"media-source="), qPrintable(media));
    else
        QVERIFY2(media.contains(QStringLiteral("media-source=") + tray), qPrintable(media));
}

void DriverlessTest::transferSheetArrivesWholeAndReadable() {
    TPoczta transfer;
    transfer.CopyFormPicture();
    const QString received = printAndReceive(transfer.Report1);
    QVERIFY2(!received.isEmpty(), qPrintable(cups.log()));
    // All four forms, each with its captions and amount, none cut off at an edge of the paper.
    const QString text = run(QStringLiteral("pdftotext"), {received, QStringLiteral("-")});
    for (const QString& caption :
         {QStringLiteral("nazwa odbiorcy cd."), QStringLiteral("kwota słownie"),
          QStringLiteral("nazwa zleceniodawcy cd."), QStringLiteral("jeden*dwa*trzy zł")})
        QVERIFY2(text.count(caption) == 4, qPrintable(caption + " in: " + text));
    // The form picture travels as a picture.
    const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), received});
    QVERIFY2(images.count(QStringLiteral("image")) >= 1, qPrintable(images));
}

void DriverlessTest::cancelLeavesNoJob() {
    TFormVat vat;
    const QList<int> jobs = cups.jobIds();
    const QStringList documents = printer.documents();
    // Cancel pressed on the progress window as soon as it shows.
    testing::whenOpen<report::TRpProgressForm>(
        [](report::TRpProgressForm* form) { form->CancelButton->click(); });
    QCOMPARE(report::Print(vat.Report1), report::PrintResult::Cancelled);
    QVERIFY(cups.waitUntilIdle());
    QCOMPARE(cups.jobIds(), jobs);
    QCOMPARE(printer.documents(), documents);
}

LEDGORA_TEST_MAIN(DriverlessTest)
#include "tst_driverless.moc"
