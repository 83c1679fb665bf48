// InputWatcher: watches the files of the current result and says when one of them changes on
// disk or is deleted. Each file is stamped (whether it exists, its inode, size and modification
// time); a signal from the platform that leaves a file as stamped is no change, so a save of the
// program's own, stamped afresh, goes unreported. The folders are watched as well, so a file
// replaced by renaming another over it, or made again after it was deleted, is still followed.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace tolvane {

class InputWatcher : public QObject {
    Q_OBJECT

public:
    explicit InputWatcher(QObject* parent = nullptr);

    // Watches these files from now on, and no others.
    void Watch(const std::vector<std::string>& names);
    // The files as they are now are the known ones.
    void Restamp();

signals:
    // A watched file is no longer as it was stamped: changed, or gone when deleted is true.
    void Changed(const QString& name, bool deleted);

private:
    struct Stamp {
        bool exists = false;
        unsigned long inode = 0;
        long long size = 0;
        timespec modified{};
        bool operator==(const Stamp& other) const;
    };
    struct Watched {
        std::string name;  // as the run was given it, in the bytes the system takes
        Stamp stamp;
    };
    static Stamp StampOf(const std::string& name);
    void Check(const QString& path);
    void CheckFolder(const QString& folder);

    QFileSystemWatcher watcher_;
    std::map<QString, Watched> watched_;  // by the path the platform watches
};

}  // namespace tolvane
