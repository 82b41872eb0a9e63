// Printing through a private print scheduler: the documents as the printer receives them, the
// page range, Cancel, copies, the printer chosen, the print setup, and the command line.
#include "CupsScheduler.h"
#include "RuleLines.h"
#include "Support.h"
#include "report/Preview.h"
#include "report/PreviewFile.h"
#include "report/Printing.h"
#include "report/ProgressForm.h"
#include "templates/Documents.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using testing::whenOpen;

// True only while a progress window is open and shown. A hidden or closed one does not count.
bool progressWindowOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<report::TRpProgressForm*>(w) && w->isVisible())
            return true;
    return false;
}

// Installs itself as the print setup dialog for its lifetime and unregisters on destruction. It
// must be created before PrinterSetup is called and outlive it.
struct SetupStub : report::PrintSetupDialog {
    report::PrintSetupValues seen;
    std::function<bool(report::PrintSetupValues&)> answer;
    SetupStub() { report::setPrintSetupDialog(this); }
    ~SetupStub() override { report::setPrintSetupDialog(nullptr); }
    // `seen` keeps the values as offered, before `answer` edits them. The return value stands for
    // OK (true) or Cancel (false).
    bool run(report::PrintSetupValues& values) override {
        seen = values;
        return answer(values);
    }
};

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { cups.stop(); }
    void init();
    void printsTheDocumentBehindTheProgressWindow_data();
    void printsTheDocumentBehindTheProgressWindow();
    void pageRange_data();
    void pageRange();
    void cancelLeavesNoJob();
    void copiesReachTheJob();
    void printerChosenByIndex_data();
    void printerChosenByIndex();
    void busyReportIsIgnored();
    void printFromThePreview();
    void printSetupKeepsWhatOkSays();
    void printSetupCancelChangesNothing();
    void printSetupOpensOnComposedPages_data();
    void printSetupOpensOnComposedPages();
    void systemDialogConfirmsWithOk();
    void systemDialogShowsTheTemplatesPaper_data();
    void systemDialogShowsTheTemplatesPaper();
    void printedRulesAreOneLine_data();
    void printedRulesAreOneLine();
    void commandLine();

private:
    // A private scheduler with its own queues, so jobs never reach a real printer.
    testing::CupsScheduler cups;
    // Empty unless the scheduler could not be set up, in which case every test is skipped with
    // this reason.
    QString skip;
};

// The || stops at the first failed step, and whyNot gives its reason. Office is made the default
// so that unset or vanished printer indexes resolve to it.
void PrintingTest::initTestCase() {
    if (!cups.start() || !cups.addQueue(QStringLiteral("Office")) || !cups.addQueue(QStringLiteral("Back")) ||
        !cups.setDefault(QStringLiteral("Office")))
        skip = cups.whyNot();
}

// Waits for earlier jobs to finish and removes both output files, so each test sees only its own
// job's output.
void PrintingTest::init() {
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    QVERIFY(cups.waitUntilIdle());
    QFile::remove(cups.outputFile(QStringLiteral("Office")));
    QFile::remove(cups.outputFile(QStringLiteral("Back")));
}

// Texts expected in the printed output. None are listed for the transfer sheet, which is checked
// only for its page and turn.
void PrintingTest::printsTheDocumentBehindTheProgressWindow_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("vat") << "vat" << QStringList{"Faktura VAT", "strona 1", "Bartolex S.A.", "517,67"};
    QTest::newRow("bill") << "bill" << QStringList{"Bartolex S.A."};
    QTest::newRow("transfer") << "transfer" << QStringList{};
}

void PrintingTest::printsTheDocumentBehindTheProgressWindow() {
    QFETCH(QString, document);
    QFETCH(QStringList, texts);
    templates::Documents documents;
    // The form picture is copied before printing, as before a preview.
    documents.transfer.CopyFormPicture();
    report::TReport& r = *documents.byName(document);
    const int jobsBefore = int(cups.jobIds().size());
    bool progressShown = false;
    whenOpen<report::TRpProgressForm>([&](report::TRpProgressForm*) { progressShown = true; });
    QCOMPARE(report::Print(r), report::PrintResult::Printed);
    QVERIFY(progressShown);
    QVERIFY(!progressWindowOpen());
    // After printing, the report is free for the next use.
    QVERIFY(r.Available());
    QVERIFY(cups.waitUntilIdle());
    QCOMPARE(cups.jobIds().size(), jobsBefore + 1);
    const QString text = cups.outputText(QStringLiteral("Office"));
    for (const QString& t : texts)
        QVERIFY2(text.contains(t), qPrintable(t + " not in: " + text));
    const QString info = cups.outputInfo(QStringLiteral("Office"));
    // One page of 595 × 842 points, which is A4.
    QCOMPARE(testing::CupsScheduler::pageCount(info), 1);
    QVERIFY2(info.contains(QStringLiteral("595")) && info.contains(QStringLiteral("842")),
             qPrintable(info));  // A4
    if (document == u"transfer") // the spooler lays the landscape sheet turned on the paper
        QVERIFY2(info.contains(QStringLiteral("Page rot:        90")) ||
                     info.contains(QStringLiteral("Page rot:        270")) ||
                     info.contains(QStringLiteral("842 x 595")),
                 qPrintable(info));
}

// 0 leaves that end of the range open. VAT composes a single page, so ranges starting after page 1
// hold nothing.
void PrintingTest::pageRange_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("printed");
    QTest::newRow("all pages") << 0 << 0 << true;
    QTest::newRow("from 1") << 1 << 0 << true;
    QTest::newRow("up to 1") << 0 << 1 << true;
    QTest::newRow("from 2: page 1 composed, not sent") << 2 << 0 << false;
    QTest::newRow("3 to 5") << 3 << 5 << false;
}

void PrintingTest::pageRange() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, printed);
    TFormVat vat;
    vat.Report1.PrinterSettings.FirstPage = first;
    vat.Report1.PrinterSettings.LastPage = last;
    const QList<int> before = cups.jobIds();
    QCOMPARE(report::Print(vat.Report1),
             printed ? report::PrintResult::Printed : report::PrintResult::NothingInRange);
    QVERIFY(cups.waitUntilIdle());
    // A range with no page in it starts no job at all.
    QCOMPARE(cups.jobIds().size(), before.size() + (printed ? 1 : 0));
    QCOMPARE(QFile::exists(cups.outputFile(QStringLiteral("Office"))), printed);
}

void PrintingTest::cancelLeavesNoJob() {
    TFormVat vat;
    const QList<int> before = cups.jobIds();
    // Cancel is clicked as soon as the progress window opens, before any job is sent.
    whenOpen<report::TRpProgressForm>([](report::TRpProgressForm* form) { form->CancelButton->click(); });
    QCOMPARE(report::Print(vat.Report1), report::PrintResult::Cancelled);
    QVERIFY(!progressWindowOpen());
    QVERIFY(cups.waitUntilIdle());
    QCOMPARE(cups.jobIds(), before);
    QVERIFY(!QFile::exists(cups.outputFile(QStringLiteral("Office"))));
    QVERIFY(vat.Report1.Available());
}

void PrintingTest::copiesReachTheJob() {
    TFormVat vat;
    vat.Report1.PrinterSettings.Copies = 2;
    QCOMPARE(report::Print(vat.Report1), report::PrintResult::Printed);
    QVERIFY(cups.waitUntilIdle());
    const int job = cups.jobIds().last();
    QCOMPARE(cups.jobAttribute(job, "copies"), QStringLiteral("2"));
    QCOMPARE(testing::CupsScheduler::pageCount(cups.outputInfo(QStringLiteral("Office"))),
             2); // this driver makes the copies
}

void PrintingTest::printerChosenByIndex_data() {
    QTest::addColumn<QString>("printer"); // empty: an index that no longer exists
    QTest::addColumn<QString>("expected");
    QTest::newRow("Back") << "Back"
                          << "Back";
    QTest::newRow("Office") << "Office"
                            << "Office";
    QTest::newRow("gone: the default") << ""
                                       << "Office";
}

void PrintingTest::printerChosenByIndex() {
    QFETCH(QString, printer);
    QFETCH(QString, expected);
    TFormVat vat;
    const QStringList printers = report::installedPrinters();
    // installedPrinters().size() + 3 is an index past every printer, which must fall back to the
    // default, Office.
    vat.Report1.PrinterSettings.PrinterIndex =
        printer.isEmpty() ? int(printers.size()) + 3 : int(printers.indexOf(printer));
    QCOMPARE(report::printerNameFor(vat.Report1), expected);
    QCOMPARE(report::Print(vat.Report1), report::PrintResult::Printed);
    QVERIFY(cups.waitUntilIdle());
    QVERIFY(QFile::exists(cups.outputFile(expected)));
    // The last segment of the job's printer URI is the queue name.
    QCOMPARE(cups.jobAttribute(cups.jobIds().last(), "job-printer-uri").section(u'/', -1), expected);
}

void PrintingTest::busyReportIsIgnored() {
    TFormVat vat;
    const QList<int> before = cups.jobIds();
    {
        // Hold keeps the report busy for this block. Print then returns Busy, sends no job and
        // opens no progress window.
        report::TReport::Hold busy(vat.Report1);
        QCOMPARE(report::Print(vat.Report1), report::PrintResult::Busy);
    }
    QCOMPARE(cups.jobIds(), before);
    QVERIFY(!progressWindowOpen());
}

void PrintingTest::printFromThePreview() {
    TFormVat vat;
    // Created with new and no parent, so it is deleted at the end.
    auto* preview = new report::TRpStandardPreview(vat.Report1);
    preview->show();
    preview->compose();
    QCoreApplication::processEvents();
    const QList<int> before = cups.jobIds();
    // The preview's Print control is looked up by its name.
    preview->control<QAbstractButton>(QStringLiteral("Print"))->click();
    QVERIFY(cups.waitUntilIdle());
    QCOMPARE(cups.jobIds().size(), before.size() + 1);
    QVERIFY(preview->isVisible()); // the preview stays open
    delete preview;
}

void PrintingTest::printSetupKeepsWhatOkSays() {
    TPoczta transfer;
    transfer.CopyFormPicture();
    report::TReport& r = transfer.Report1;
    SetupStub setup;
    setup.answer = [](report::PrintSetupValues& v) {
        v.printer = QStringLiteral("Back");
        v.copies = 3;
        v.landscape = false;
        v.allPages = false;
        v.fromPage = 1;
        v.toPage = 1;
        return true;
    };
    // One page composed, so the dialog is offered pages 1 to 1.
    QVERIFY(report::PrinterSetup(r, 1));
    QCOMPARE(setup.seen.printer, QStringLiteral("Office")); // the default for index -1
    QCOMPARE(setup.seen.copies, 1);
    // The transfer sheet is landscape by default, so the dialog opens on landscape.
    QVERIFY(setup.seen.landscape);
    QVERIFY(setup.seen.allPages);
    QCOMPARE(setup.seen.minPage, 1);
    QCOMPARE(setup.seen.maxPage, 1);
    QCOMPARE(setup.seen.printers, report::installedPrinters());

    // The printer chosen is stored as its index in installedPrinters, not by name.
    QCOMPARE(r.PrinterSettings.PrinterIndex,
             int(report::installedPrinters().indexOf(QStringLiteral("Back"))));
    QCOMPARE(r.PrinterSettings.Copies, 3);
    QCOMPARE(r.PrinterSettings.FirstPage, 1);
    QCOMPARE(r.PrinterSettings.LastPage, 1);
    // Unticking landscape is stored as portrait orientation on the report's page.
    QCOMPARE(r.Page.Orientation, report::poPortrait);
    // Later compositions are on a portrait page, and the next setup starts from the choice.
    report::PageStore store;
    r.Compose(store);
    // Compositions after the setup use the stored orientation.
    QVERIFY(!store.page(1).landscape());
    // Zero pages composed widens the range offered to 0 to 9999.
    QVERIFY(report::PrinterSetup(r, 0));
    QCOMPARE(setup.seen.printer, QStringLiteral("Back"));
    QCOMPARE(setup.seen.copies, 3);
    QVERIFY(!setup.seen.landscape);
    QVERIFY(!setup.seen.allPages);
    QCOMPARE(setup.seen.minPage, 0); // no finished composition: 0 to 9999
    QCOMPARE(setup.seen.maxPage, 9999);
    // The dialog printed nothing.
    QVERIFY(cups.waitUntilIdle());
    QVERIFY(!QFile::exists(cups.outputFile(QStringLiteral("Back"))));
}

// The stub changes every value but answers Cancel, so the report must keep its defaults: index -1,
// one copy, range 0 to 0, landscape.
void PrintingTest::printSetupCancelChangesNothing() {
    TPoczta transfer;
    report::TReport& r = transfer.Report1;
    SetupStub setup;
    setup.answer = [](report::PrintSetupValues& v) {
        v.printer = QStringLiteral("Back");
        v.copies = 7;
        v.landscape = false;
        v.allPages = false;
        return false;
    };
    const QList<int> before = cups.jobIds();
    QVERIFY(!report::PrinterSetup(r, 1));
    QCOMPARE(r.PrinterSettings.PrinterIndex, -1);
    QCOMPARE(r.PrinterSettings.Copies, 1);
    QCOMPARE(r.PrinterSettings.FirstPage, 0);
    QCOMPARE(r.PrinterSettings.LastPage, 0);
    QCOMPARE(r.Page.Orientation, report::poLandscape);
    QCOMPARE(cups.jobIds(), before);
}

void PrintingTest::printSetupOpensOnComposedPages_data() {
    QTest::addColumn<int>("first"); // the range stored before
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("composed");
    QTest::addColumn<QString>("answer"); // cancel, ok, "2-3", all
    QTest::addColumn<bool>("shownAll");  // the dialog opens on all pages
    QTest::addColumn<int>("storedFirst");
    QTest::addColumn<int>("storedLast");
    // A stored 2 to 4 is not shown when only one page exists. Confirming as shown stores 1 to 1,
    // and choosing all pages stores 0 to 0.
    QTest::newRow("stored 2 to 4, one page, cancelled") << 2 << 4 << 1 << "cancel" << false << 2 << 4;
    QTest::newRow("stored 2 to 4, one page, confirmed as shown") << 2 << 4 << 1 << "ok" << false << 1 << 1;
    QTest::newRow("stored 1 to 2, three pages, all chosen") << 1 << 2 << 3 << "all" << false << 0 << 0;
    QTest::newRow("all pages, three pages, 2 to 3 chosen") << 0 << 0 << 3 << "2-3" << true << 2 << 3;
    QTest::newRow("all pages, three pages, confirmed as shown") << 0 << 0 << 3 << "ok" << true << 0 << 0;
}

void PrintingTest::printSetupOpensOnComposedPages() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, composed);
    QFETCH(QString, answer);
    QFETCH(bool, shownAll);
    QFETCH(int, storedFirst);
    QFETCH(int, storedLast);
    TFormVat vat;
    report::TReport& r = vat.Report1;
    r.PrinterSettings.FirstPage = first;
    r.PrinterSettings.LastPage = last;
    SetupStub setup;
    // "ok" returns true and leaves the values as they were offered.
    setup.answer = [&](report::PrintSetupValues& v) {
        if (answer == u"all") {
            v.allPages = true;
        } else if (answer == u"2-3") {
            v.allPages = false;
            v.fromPage = 2;
            v.toPage = 3;
        }
        return answer != u"cancel";
    };
    QCOMPARE(report::PrinterSetup(r, composed), answer != u"cancel");
    // Whatever was stored, the range starts as 1 to the pages composed.
    QCOMPARE(setup.seen.fromPage, 1);
    QCOMPARE(setup.seen.toPage, composed);
    QCOMPARE(setup.seen.minPage, 1);
    QCOMPARE(setup.seen.maxPage, composed);
    QCOMPARE(setup.seen.allPages, shownAll);
    QCOMPARE(r.PrinterSettings.FirstPage, storedFirst);
    QCOMPARE(r.PrinterSettings.LastPage, storedLast);
    // The paper offered is the template's, A4 for VAT.
    QCOMPARE(setup.seen.paper.id(), QPageSize::A4);
}

void PrintingTest::systemDialogConfirmsWithOk() {
    TFormVat vat;
    QString confirm;
    QAbstractPrintDialog::PrintDialogOptions options;
    int minPage = -1, maxPage = -1;
    // Records what the system dialog offers, then rejects it, so no job is sent.
    whenOpen<QPrintDialog>([&](QPrintDialog* dialog) {
        for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
            if (QAbstractButton* ok = box->button(QDialogButtonBox::Ok))
                confirm = ok->text();
        options = dialog->options();
        minPage = dialog->minPage();
        maxPage = dialog->maxPage();
        dialog->reject();
    });
    const QList<int> before = cups.jobIds();
    // A rejected system dialog makes PrinterSetup return false and leaves the printer index at -1.
    QVERIFY(!report::PrinterSetup(vat.Report1, 1));
    QCOMPARE(confirm, QStringLiteral("OK"));
    QVERIFY(options.testFlag(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintToFile));
    QVERIFY(!options.testFlag(QAbstractPrintDialog::PrintSelection));
    QCOMPARE(minPage, 1);
    QCOMPARE(maxPage, 1);
    QCOMPARE(vat.Report1.PrinterSettings.PrinterIndex, -1);
    QCOMPARE(cups.jobIds(), before);
}

void PrintingTest::systemDialogShowsTheTemplatesPaper_data() {
    QTest::addColumn<int>("paper"); // report::TRpPaperSize
    QTest::addColumn<QString>("shown");
    QTest::newRow("A4, as all four documents") << int(report::TRpPaperSize::A4) << "A4";
    QTest::newRow("Legal") << int(report::TRpPaperSize::Legal) << "Legal";
}

void PrintingTest::systemDialogShowsTheTemplatesPaper() {
    QFETCH(int, paper);
    QFETCH(QString, shown);
    TFormVat vat;
    // The paper is changed only on the template, so whatever the dialog shows must come from it.
    vat.Report1.Page.PaperSize = report::TRpPaperSize(paper);
    QString printerPaper;
    QStringList lists; // the paper each of the dialog's paper lists shows
    whenOpen<QPrintDialog>([&](QPrintDialog* dialog) {
        printerPaper = dialog->printer()->pageLayout().pageSize().name();
        // The paper shows in the printer's properties, a window of its own.
        auto* properties = dialog->findChild<QAbstractButton*>(QStringLiteral("properties"));
        if (!properties) {
            dialog->reject(); // not left open, holding the test
            QFAIL("the print dialog has no properties button");
        }
        // Queued before the click, so it runs only when events are next processed, after the click
        // has opened the properties window.
        QTimer::singleShot(0, dialog, [&, dialog] {
            for (QComboBox* sizes : dialog->findChildren<QComboBox*>(QStringLiteral("pageSizeCombo")))
                if (sizes->isVisible())
                    lists << sizes->currentText();
            // Closes every other visible window holding a page size list, then rejects the dialog,
            // so nothing is left open.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != dialog && top->isVisible() &&
                    top->findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
                    top->close();
            dialog->reject();
        });
        properties->click();
    });
    QVERIFY(!report::PrinterSetup(vat.Report1, 1));
    // startsWith allows names that carry more after the paper name.
    QVERIFY2(printerPaper.startsWith(shown), qPrintable(printerPaper));
    QVERIFY(!lists.isEmpty());
    for (const QString& list : lists)
        QVERIFY2(list.startsWith(shown), qPrintable(lists.join(u',')));
}

void PrintingTest::printedRulesAreOneLine_data() {
    QTest::addColumn<QString>("document");
    QTest::newRow("bill") << "bill";
    QTest::newRow("vat") << "vat";
}

void PrintingTest::printedRulesAreOneLine() {
    QFETCH(QString, document);
    if (!testing::havePdftoppm())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    templates::Documents documents;
    report::TReport& r = *documents.byName(document);
    // Output goes to the Office queue, the default, and its PDF is read back below.
    QCOMPARE(report::Print(r, false), report::PrintResult::Printed);
    QVERIFY(cups.waitUntilIdle());
    const QString pdf = cups.outputPdfFile(QStringLiteral("Office"));
    QVERIFY(!pdf.isEmpty());
    report::PageStore store;
    r.Compose(store);
    // Only the area holding the rules is rasterised at 600 dpi. It comes from a fresh composition
    // of the same page 1.
    const QRect part = testing::rulesArea(store.page(1), 600);
    const QImage page = testing::rasterisePdf(pdf, 600, part);
    QVERIFY(!page.isNull());
    // An empty result means no rule on the printed page fell outside what ruleFaults accepts.
    const QString faults = testing::ruleFaults(store.page(1), page, 600, 1.0, part.topLeft());
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

void PrintingTest::commandLine() {
    QTemporaryDir dir;
    // Waits up to 60 seconds and returns the exit code, or -1 when the process did not exit
    // normally. Standard error is kept only when asked for.
    auto run = [](const QStringList& args, QString* err = nullptr) {
        QProcess p;
        p.start(QStringLiteral(LEDGORA_PRINT), args);
        p.waitForFinished(60000);
        if (err)
            *err = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QString out;
    {
        QProcess p;
        p.start(QStringLiteral(LEDGORA_PRINT), {QStringLiteral("--list-printers")});
        QVERIFY(p.waitForFinished(60000));
        // Printer names are listed one per line, in the same order as installedPrinters.
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                 report::installedPrinters());
    }
    QList<int> before = cups.jobIds();
    // Two copies printed on Back, the queue that is not the default.
    QCOMPARE(run({"bill", "--printer", "Back", "--copies", "2"}), 0);
    QVERIFY(cups.waitUntilIdle());
    QCOMPARE(cups.jobIds().size(), before.size() + 1);
    QCOMPARE(cups.jobAttribute(cups.jobIds().last(), "copies"), QStringLiteral("2"));
    QVERIFY(cups.outputText(QStringLiteral("Back")).contains(QStringLiteral("Bartolex")));

    // A saved preview printed as it is.
    const QString saved = dir.filePath(QStringLiteral("vat.rpv"));
    // The saved preview is then printed without composing the template again.
    QCOMPARE(run({"vat", "--save", saved}), 0);
    QCOMPARE(run({"--load", saved, "--printer", "Office"}), 0);
    QVERIFY(cups.waitUntilIdle());
    QVERIFY(cups.outputText(QStringLiteral("Office")).contains(QStringLiteral("Faktura VAT")));

    // Failures: one line naming the reason, exit 1, no job.
    before = cups.jobIds();
    QString err;
    QCOMPARE(run({"vat", "--printer", "Nowhere"}, &err), 1);
    QCOMPARE(err, QStringLiteral("ledgora-print: no printer named \"Nowhere\"\n"));
    // VAT composes one page, so a range from page 2 holds nothing. The whole error is one line.
    QCOMPARE(run({"vat", "--printer", "Office", "--from", "2"}, &err), 1);
    QVERIFY2(err.startsWith(QStringLiteral("ledgora-print: no page falls in the range")) &&
                 err.count(u'\n') == 1,
             qPrintable(err));
    QVERIFY(cups.waitUntilIdle());
    QCOMPARE(cups.jobIds(), before);
}

LEDGORA_TEST_MAIN(PrintingTest)
#include "tst_printing.moc"
