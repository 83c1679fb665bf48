/*
 * Start records the process id of each program it launches, Running counts the ids that still
 * answer, and the event filter on the window lets a close pass or swallows it by that count and
 * the user's answer.
 */
#include "ui/OpenedComparisons.h"

#include <signal.h>

#include <QCloseEvent>
#include <QMessageBox>
#include <QProcess>
#include <QWidget>
#include <algorithm>

namespace tolvane {

OpenedComparisons::OpenedComparisons(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
}

bool OpenedComparisons::Start(const QString& program, const QStringList& arguments) {
    qint64 id = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &id)) return false;
    started_.push_back(id);
    return true;
}

int OpenedComparisons::Running() const {
    // A detached program is no child of this one: it is gone once no process has its id.
    return static_cast<int>(std::count_if(started_.begin(), started_.end(), [](qint64 id) {
        // Signal 0 is not delivered; kill only checks whether the id can be signalled.
        return ::kill(static_cast<pid_t>(id), 0) == 0;
    }));
}

bool OpenedComparisons::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::Close || Running() == 0) return false;
    const QMessageBox::StandardButton answer = QMessageBox::question(
        &window_, QStringLiteral("Tolvane"),
        tr("Files opened from this folder comparison are still open in other windows; the "
           "program that started it may remove them once it is closed. Close it anyway?"));
    if (answer == QMessageBox::Yes) return false;
    // Both steps are needed: returning true keeps the event from the window, and ignore tells Qt
    // that the close was refused.
    event->ignore();
    return true;
}

}  // namespace tolvane
