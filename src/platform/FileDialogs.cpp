/*
 * Shows Qt save and open dialogs behind the FileDialogs interface so that another implementation
 * can be installed instead; the free functions forward to whichever is current. Save returns the
 * chosen path with the chosen filter's index, and an empty result means the dialog was cancelled.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace platform {
namespace {

// "Text file (*.txt)" -> "txt"
QString suffixOf(const QString& filter) {
    // Takes only the first extension: "Images (*.png *.jpg)" gives "png", and a filter with no
    // "*." gives an empty suffix.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

class QtDialogs : public FileDialogs {
public:
    FileChoice save(const QStringList& filters) override {
        QFileDialog dialog;
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(filters);
        if (!filters.isEmpty()) {
            dialog.selectNameFilter(filters.first());
            dialog.setDefaultSuffix(suffixOf(filters.first()));
        }
        // Keeps the added suffix in step with the filter the user picks, so "report" saved under
        // "CSV (*.csv)" becomes report.csv.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        // indexOf gives -1 when the selected filter is not among those passed; that is clamped to
        // 0.
        return {dialog.selectedFiles().first(),
                int(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())))};
    }

    QString open(const QStringList& filters) override {
        QFileDialog dialog;
        // Our own dialog, which hands on a typed name that names no file: the preview answers
        // it in its own words ("File does not exist").
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(filters);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().first();
    }
};

// Not owned here; while null, the real Qt dialogs are used, so setFileDialogs(nullptr) restores
// them.
FileDialogs* installed = nullptr;

FileDialogs& dialogs() {
    static QtDialogs real;
    return installed ? *installed : real;
}

} // namespace

void setFileDialogs(FileDialogs* d) {
    installed = d;
}

FileChoice saveFileDialog(const QStringList& filters) {
    return dialogs().save(filters);
}

QString openFileDialog(const QStringList& filters) {
    return dialogs().open(filters);
}

} // namespace platform
