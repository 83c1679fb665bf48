// PrintCommands: "Page Setup...", "Print..." and "Print Preview..." of the main window. The
// margins stored in the settings hold from the start; Page Setup's paper and margins are kept
// for the rest of the run and its margins stored. Every job prints the result the view shows,
// through ResultPrinter, on that paper; a long job shows its progress and can be cancelled,
// keeping (or previewing) the pages printed so far.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "app/SettingsFile.h"
#include "document/CTolvaneDoc.h"
#include "view/CTolvaneView.h"
#include "view/ResultPrinter.h"

class QPageLayout;
class QPageSetupDialog;
class QPrinter;
class QWidget;

namespace tolvane {

class PrintCommands : public QObject {
    Q_OBJECT

public:
    // The dialogs belong to window.
    PrintCommands(CTolvaneView& view, CTolvaneDoc& doc, const SettingsFile& settings,
                  QWidget* window);
    ~PrintCommands() override;

    void OnPageSetup();
    void OnPrint();
    void OnPrintPreview();
    // The print command's path after its dialog.
    void PrintTo(QPrinter& printer);

    // The page setup dialog's run; tests replace it. Returns the dialog's result.
    std::function<int(QPageSetupDialog&)> runPageSetup;
    ResultPrinter& Printer() { return printer_; }

private:
    PrintMarginsInMils PaperMargins() const;
    void TakeMargins(const QPageLayout& layout);
    void PrepareJob(QPrinter& printer);
    void Print(QPrinter& printer);

    CTolvaneView& view_;
    CTolvaneDoc& doc_;
    const SettingsFile& settings_;
    QWidget* window_;
    ResultPrinter printer_;
    PrintMarginsInMils paperMargins_;  // from the paper's edge, as the last Page Setup left them
    bool pageSetupConfirmed_ = false;
    // The page setup dialog's printer: created on first use, it keeps the margins last shown.
    std::unique_ptr<QPrinter> pageSetupPrinter_;
};

}  // namespace tolvane
