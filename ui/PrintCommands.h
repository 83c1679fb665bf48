// PrintCommands: "Page Setup...", "Print..." and "Print Preview..." of the main window. Page
// Setup's paper and margins are kept for the whole run and its margins stored in the settings;
// every job prints the result the view shows, through ResultPrinter, on that paper.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "app/SettingsFile.h"
#include "document/CTolvaneDoc.h"
#include "view/CTolvaneView.h"
#include "view/ResultPrinter.h"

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
    void PrepareJob(QPrinter& printer) const;

    CTolvaneView& view_;
    CTolvaneDoc& doc_;
    const SettingsFile& settings_;
    QWidget* window_;
    ResultPrinter printer_;
    // The page setup dialog's printer: created on first use, it keeps the margins last shown.
    std::unique_ptr<QPrinter> pageSetupPrinter_;
};

}  // namespace tolvane
