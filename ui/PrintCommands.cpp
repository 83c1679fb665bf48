#include "ui/PrintCommands.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>

#include "app/SettingsStore.h"

namespace tolvane {
namespace {

// Jobs of more pages than this show their progress, with a Cancel button.
constexpr int kQuietPages = 10;

int Mils(double inches) {
    return static_cast<int>(inches * 1000.0 + 0.5);
}

}  // namespace

PrintCommands::PrintCommands(CTolvaneView& view, CTolvaneDoc& doc, const SettingsFile& settings,
                             QWidget* window)
    : QObject(window), view_(view), doc_(doc), settings_(settings), window_(window) {}

PrintCommands::~PrintCommands() = default;

// Until a Page Setup is confirmed, the margins stored in the settings.
PrintMarginsInMils PrintCommands::PaperMargins() const {
    if (pageSetupConfirmed_) return paperMargins_;
    const PrintMargins stored = ReadPrintMargins(settings_);
    return {stored.top, stored.bottom, stored.left, stored.right};
}

// The view measures its margins from the edge of the printable area: what the paper's margins
// leave beyond the printer's own.
void PrintCommands::TakeMargins(const QPageLayout& layout) {
    const PrintMarginsInMils paper = PaperMargins();
    QPageLayout inches = layout;
    inches.setUnits(QPageLayout::Inch);
    const QMarginsF n = inches.minimumMargins();
    auto beyond = [](int margin, double minimum) {
        return margin > Mils(minimum) ? margin - Mils(minimum) : 0;
    };
    printer_.margins = {beyond(paper.top, n.top()), beyond(paper.bottom, n.bottom()),
                        beyond(paper.left, n.left()), beyond(paper.right, n.right())};
}

void PrintCommands::OnPageSetup() {
    if (!pageSetupPrinter_) {
        pageSetupPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const PrintMarginsInMils stored = PaperMargins();
        pageSetupPrinter_->setPageMargins(QMarginsF(stored.left / 1000.0, stored.top / 1000.0,
                                                    stored.right / 1000.0, stored.bottom / 1000.0),
                                          QPageLayout::Inch);
    }
    QPageSetupDialog dialog(pageSetupPrinter_.get(), window_);
    const int answer = runPageSetup ? runPageSetup(dialog) : dialog.exec();
    if (answer != QDialog::Accepted) return;
    QPageLayout layout = pageSetupPrinter_->pageLayout();
    layout.setUnits(QPageLayout::Inch);
    const QMarginsF m = layout.margins();
    paperMargins_ = {Mils(m.top()), Mils(m.bottom()), Mils(m.left()), Mils(m.right())};
    pageSetupConfirmed_ = true;
    TakeMargins(layout);
    WritePrintMargins(settings_, {paperMargins_.top, paperMargins_.bottom, paperMargins_.left,
                                  paperMargins_.right});
}

// A print job uses the paper of the last Page Setup and the whole printable area; the view's
// margins are measured within it, from the stored margins until a Page Setup is confirmed.
void PrintCommands::PrepareJob(QPrinter& printer) {
    QPageLayout layout = pageSetupPrinter_ ? pageSetupPrinter_->pageLayout() : printer.pageLayout();
    TakeMargins(layout);
    layout.setMargins(layout.minimumMargins());
    printer.setPageLayout(layout);
}

// Prints with a progress window that can stop the job, once the job is long enough to need it.
void PrintCommands::Print(QPrinter& printer) {
    std::unique_ptr<QProgressDialog> progress;
    printer_.Print(printer, view_, doc_, [&](int done, int total) {
        if (total <= kQuietPages) return true;
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(tr("Printing..."), tr("Cancel"), 0, total,
                                                         window_);
            progress->setObjectName("PrintProgress");
            progress->setWindowTitle(tr("Printing"));
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(0);
        }
        progress->setLabelText(tr("Printing page %1 of %2").arg(done + 1).arg(total));
        progress->setValue(done);
        QApplication::processEvents();
        return !progress->wasCanceled();
    });
}

void PrintCommands::PrintTo(QPrinter& printer) {
    PrepareJob(printer);
    Print(printer);
}

void PrintCommands::OnPrint() {
    QPrinter printer(QPrinter::HighResolution);
    PrepareJob(printer);
    QPrintDialog dialog(&printer, window_);
    if (dialog.exec() != QDialog::Accepted) return;
    Print(printer);
}

void PrintCommands::OnPrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    PrepareJob(printer);
    QPrintPreviewDialog preview(&printer, window_);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { Print(*target); });
    preview.exec();
}

}  // namespace tolvane
