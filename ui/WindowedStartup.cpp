#include "ui/WindowedStartup.h"

#include <QApplication>

#include "app/BatchRun.h"
#include "app/SettingsStore.h"
#include "ui/CMainFrame.h"
#include "ui/CSplashWindow.h"
#include "ui/QtHost.h"

namespace tolvane {
namespace {

constexpr int kDefaultHeight = 600;
constexpr int kDefaultWidth = 700;

}  // namespace

int RunWindowed(int& argc, char** argv, const SettingsFile& settings,
                const CommandLineOptions& options, const std::string& error) {
    CSplashWindow::EnableSplash(true);
    QApplication application(argc, argv);
    QApplication::setApplicationName("tolvane");
    QtHost host;
    if (!error.empty()) {
        host.ShowMessage(error);
        return kFailureExitCode;
    }
    std::unique_ptr<CTolvaneDoc> doc = CreateDocument(host, settings);
    CMainFrame frame(*doc, settings);
    frame.show();
    frame.View().OnInitialUpdate();

    // The run the command line names comes before the window is sized.
    doc->RunNamedFiles(false, options.Switches(), options.fileNames);
    // A later Save writes there; the mode and symbol given with it are not used.
    if (options.outputFile) doc->SetOutputFile(*options.outputFile);

    frame.setAcceptDrops(true);
    if (doc->windowHeight <= 0) doc->windowHeight = kDefaultHeight;
    if (doc->windowWidth <= 0) doc->windowWidth = kDefaultWidth;
    frame.resize(doc->windowWidth, doc->windowHeight);
    return QApplication::exec();
}

}  // namespace tolvane
