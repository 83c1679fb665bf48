#include "ui/WindowedStartup.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/BatchRun.h"
#include "app/SettingsStore.h"
#include "ui/CMainFrame.h"
#include "ui/CSplashWindow.h"
#include "ui/QtHost.h"

namespace tolvane {
namespace {

constexpr int kDefaultHeight = 600;
constexpr int kDefaultWidth = 700;

// Qt aborts when no platform can be opened. While the application is made, its messages are
// held back: a fatal one ends the run with the command line's error or with Qt's first reason,
// as a failure; the others are passed on once the application stands.
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};
std::vector<HeldMessage> g_held;
std::string g_commandLineError;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        g_held.push_back({type, QString::fromUtf8(context.category), text});
        return;
    }
    std::string message = g_commandLineError;
    if (message.empty()) {
        message = "cannot open the display";
        if (!g_held.empty()) message += " (" + g_held.front().text.toStdString() + ")";
    }
    std::fprintf(stderr, "tolvane: %s\n", message.c_str());
    std::fflush(stderr);
    std::_Exit(kFailureExitCode);
}

void PassOnHeldMessages(QtMessageHandler previous) {
    qInstallMessageHandler(previous);
    for (const HeldMessage& held : g_held) {
        const QByteArray category = held.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(held.type, context, held.text);
    }
    g_held.clear();
}

}  // namespace

int RunWindowed(int& argc, char** argv, const SettingsFile& settings,
                const CommandLineOptions& options, const std::string& error) {
    CSplashWindow::EnableSplash(true);
    g_commandLineError = error;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    QApplication application(argc, argv);
    PassOnHeldMessages(previous);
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
    doc->RunNamedFiles(false, options.switches, options.fileNames);
    // A later Save writes there; the mode and symbol given with it are not used.
    if (options.outputFile) doc->SetOutputFile(*options.outputFile);

    frame.setAcceptDrops(true);
    if (doc->windowHeight <= 0) doc->windowHeight = kDefaultHeight;
    if (doc->windowWidth <= 0) doc->windowWidth = kDefaultWidth;
    frame.resize(doc->windowWidth, doc->windowHeight);
    return QApplication::exec();
}

}  // namespace tolvane
