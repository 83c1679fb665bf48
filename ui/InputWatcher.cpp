/*
 * Signals from the platform, for a file or for its folder, both end in Check, which compares a
 * fresh stamp with the stored one and emits Changed when they differ. Watch replaces the whole set
 * and takes the first stamps; Restamp renews them without a signal. The map ties the absolute path
 * the platform reports to the name that is handed to stat.
 */
#include "ui/InputWatcher.h"

#include <sys/stat.h>

#include <QFileInfo>

#include "view/QtStrings.h"

namespace tolvane {

bool InputWatcher::Stamp::operator==(const Stamp& other) const {
    return exists == other.exists && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

InputWatcher::InputWatcher(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &InputWatcher::Check);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &InputWatcher::CheckFolder);
}

InputWatcher::Stamp InputWatcher::StampOf(const std::string& name) {
    struct stat info {};
    Stamp stamp;
    // Whatever makes stat fail, the empty stamp comes back, and to Check the file is gone.
    if (::stat(name.c_str(), &info) != 0) return stamp;
    stamp.exists = true;
    stamp.inode = static_cast<unsigned long>(info.st_ino);
    stamp.size = static_cast<long long>(info.st_size);
    stamp.modified = info.st_mtim;
    return stamp;
}

void InputWatcher::Watch(const std::vector<std::string>& names) {
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    watched_.clear();
    for (const std::string& name : names) {
        const QFileInfo info(Q(name));
        // Pipes and other streams have nothing to watch.
        if (!info.isFile()) continue;
        const QString path = info.absoluteFilePath();
        watched_[path] = {name, StampOf(name)};
        watcher_.addPath(path);
        if (!watcher_.directories().contains(info.absolutePath()))
            watcher_.addPath(info.absolutePath());
    }
}

void InputWatcher::Restamp() {
    for (auto& [path, file] : watched_)
        file.stamp = StampOf(file.name);
}

void InputWatcher::Check(const QString& path) {
    const auto found = watched_.find(path);
    if (found == watched_.end()) return;
    Watched& file = found->second;
    const Stamp now = StampOf(file.name);
    // A file renamed over ours, or ours made again, is a new file to follow.
    if (now.exists && !watcher_.files().contains(path)) watcher_.addPath(path);
    if (now == file.stamp) return;
    // Stored before the signal, so a second signal for the same change finds equal stamps and
    // stops above.
    file.stamp = now;
    emit Changed(Q(file.name), !now.exists);
}

void InputWatcher::CheckFolder(const QString& folder) {
    // The paths are collected first because a slot on Changed may call Watch and alter the map
    // under the loop; Check then ignores a path no longer there.
    std::vector<QString> inFolder;
    for (const auto& [path, file] : watched_) {
        if (QFileInfo(path).absolutePath() == folder) inFolder.push_back(path);
    }
    for (const QString& path : inFolder)
        Check(path);
}

}  // namespace tolvane
