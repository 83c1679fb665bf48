#include "ui/WindowedStartup.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/BatchRun.h"
#include "app/BatchRunFolders.h"
#include "app/SettingsStore.h"
#include "app/WindowProgram.h"
#include "document/PathExists.h"
#include "ui/CMainFrame.h"
#include "ui/CSplashWindow.h"
#include "ui/FolderTabs.h"
#include "ui/QtHost.h"
#include "ui/Translations.h"

namespace tolvane {
namespace {

constexpr int kDefaultHeight = 600;
constexpr int kDefaultWidth = 700;
// The share of the screen kept for the window's frame until its size is known.
constexpr double kUnframedShare = 0.05;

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

// One file given to the window. It waits in the Diff dialog for the file to compare it with.
void OpenOneFile(CMainFrame& frame, CTolvaneDoc& doc, const std::string& name,
                 const KeySwitches& switches) {
    DiffFilesState& dialog = doc.diffDialog;
    dialog.firstName = name;
    dialog.secondName.clear();
    dialog.switches = switches;
    dialog.lastChosenFile = name;  // "Browse..." starts beside it
    QTimer::singleShot(0, &frame, [&doc] { doc.OnDiff(); });
}

}  // namespace

std::string WindowedCommandLineError(const CommandLineOptions& options, const std::string& error) {
    if (options.fileNames.size() != 1 || error != kTooFewFileNames) return error;
    // The checks that follow, as for the file compared with itself.
    CommandLineOptions paired = options;
    paired.fileNames.push_back(options.fileNames.front());
    return CheckCommandLine(paired, PathExists);
}

void OpenCommandLineFiles(CMainFrame& frame, CTolvaneDoc& doc, const CommandLineOptions& options) {
    // One file with conflict markers is the merge it holds, saved back to it; any other is
    // compared with a file yet to be chosen.
    const MarkedText* marked = options.markedFile.get();
    if (marked && marked->found == MarkedText::Found::Markers)
        doc.RunMarkedFile(false, options.switches, options.fileNames.front(), marked);
    else if (options.fileNames.size() == 1)
        OpenOneFile(frame, doc, options.fileNames.front(), options.switches);
    else
        doc.RunNamedFiles(false, options.switches, options.fileNames);
    GiveMarkerOptions(doc, options);
    // A later Save writes there; the mode and symbol given with it are not used.
    if (options.outputFile) doc.SetOutputFile(*options.outputFile);
}

// The size asked for, but no larger than the screen's room for windows less the frame round
// the window (a share of the room while the window manager has not framed it yet), and placed
// within that room.
void PlaceFirst(QWidget& frame, const QSize& asked) {
    QScreen* screen = frame.screen();
    if (!screen) {
        frame.resize(asked);
        return;
    }
    const QRect room = screen->availableGeometry();
    QSize chrome = frame.frameGeometry().size() - frame.geometry().size();
    chrome = chrome.expandedTo(room.size() * kUnframedShare);
    const QSize most = (room.size() - chrome).expandedTo(frame.minimumSize());
    frame.resize(asked.boundedTo(most));
    const QRect outer = frame.frameGeometry();
    if (!room.contains(outer)) {
        const int x = std::clamp(outer.left(), room.left(),
                                 std::max(room.left(), room.right() + 1 - outer.width()));
        const int y = std::clamp(outer.top(), room.top(),
                                 std::max(room.top(), room.bottom() + 1 - outer.height()));
        frame.move(x, y);
    }
}

int RunWindowed(int& argc, char** argv, const SettingsFile& settings,
                const CommandLineOptions& options, const std::string& error) {
    CSplashWindow::EnableSplash(true);
    g_commandLineError = error;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    QApplication application(argc, argv);
    PassOnHeldMessages(previous);
    QApplication::setApplicationName("tolvane");
    // So that the desktop finds the window's entry, and its icon, by the window.
    QGuiApplication::setDesktopFileName("tolvane");
    InstallTranslations(QLocale::system(), TranslationsFolder());
    QtHost host;
    if (const std::string shown = WindowedCommandLineError(options, error); !shown.empty()) {
        host.ShowMessage(shown);
        return kFailureExitCode;
    }
    bool folders = false;
    std::string message;
    if (!NamesFolders(options.fileNames, folders, message)) {
        host.ShowMessage(message);
        return kFailureExitCode;
    }
    CMainFrame frame(host, settings);
    FolderTabs folderTabs(frame, host, settings);
    frame.show();
    frame.View().OnInitialUpdate();

    // The window's size comes from the first tab's settings, before the command line's run
    // (which comes before the window is sized) may replace that tab with folders.
    CTolvaneDoc& doc = frame.Document();
    if (doc.windowHeight <= 0) doc.windowHeight = kDefaultHeight;
    if (doc.windowWidth <= 0) doc.windowWidth = kDefaultWidth;
    const QSize size(doc.windowWidth, doc.windowHeight);
    if (!folders) {
        OpenCommandLineFiles(frame, doc, options);
    } else if (!folderTabs.OpenCommandLine(options, message)) {
        host.ShowMessage(message);
        return kFailureExitCode;
    }

    frame.setAcceptDrops(true);
    PlaceFirst(frame, size);
    if (const int status = QApplication::exec(); status != 0 || folders) return status;
    // Not the first tab's document: the user may have closed it after saving.
    return WindowExitCode(options,
                          [&host](const std::string& name) { return host.SavedResolved(name); });
}

}  // namespace tolvane
