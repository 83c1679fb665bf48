#include "ui/PrintCommands.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/SettingsStore.h"

namespace tolvane {

PrintCommands::PrintCommands(CTolvaneView& view, CTolvaneDoc& doc, const SettingsFile& settings,
                             QWidget* window)
    : QObject(window), view_(view), doc_(doc), settings_(settings), window_(window) {}

PrintCommands::~PrintCommands() = default;

void PrintCommands::OnPageSetup() {
    if (!pageSetupPrinter_) {
        pageSetupPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const PrintMargins stored = ReadPrintMargins(settings_);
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
    const QMarginsF n = layout.minimumMargins();
    auto mils = [](double inches) { return static_cast<int>(inches * 1000.0 + 0.5); };
    // The view measures its margins from the edge of the printable area.
    auto beyond = [&](double margin, double minimum) {
        return margin > minimum ? mils(margin) - mils(minimum) : 0;
    };
    printer_.margins = {beyond(m.top(), n.top()), beyond(m.bottom(), n.bottom()),
                        beyond(m.left(), n.left()), beyond(m.right(), n.right())};
    WritePrintMargins(settings_,
                      {mils(m.top()), mils(m.bottom()), mils(m.left()), mils(m.right())});
}

// A print job uses the paper of the last Page Setup and the whole printable area; the view's
// margins are measured within it.
void PrintCommands::PrepareJob(QPrinter& printer) const {
    QPageLayout layout = pageSetupPrinter_ ? pageSetupPrinter_->pageLayout() : printer.pageLayout();
    layout.setMargins(layout.minimumMargins());
    printer.setPageLayout(layout);
}

void PrintCommands::PrintTo(QPrinter& printer) {
    PrepareJob(printer);
    printer_.Print(printer, view_, doc_);
}

void PrintCommands::OnPrint() {
    QPrinter printer(QPrinter::HighResolution);
    PrepareJob(printer);
    QPrintDialog dialog(&printer, window_);
    if (dialog.exec() != QDialog::Accepted) return;
    printer_.Print(printer, view_, doc_);
}

void PrintCommands::OnPrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    PrepareJob(printer);
    QPrintPreviewDialog preview(&printer, window_);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { printer_.Print(*target, view_, doc_); });
    preview.exec();
}

}  // namespace tolvane
