#include "ui/WindowTitle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "document/CTolvaneDoc.h"
#include "view/QtStrings.h"

namespace tolvane {
namespace {

constexpr const char* kProgramTitle = "Tolvane";

QString FileName(const std::string& path) {
    return QFileInfo(Q(path)).fileName();
}

// A file's name, with its folder's name before it where the other file has the same name.
QString Named(const std::string& path, const std::string& other) {
    const QString name = FileName(path);
    if (name != FileName(other)) return name;
    const QString folder = QFileInfo(QFileInfo(Q(path)).absolutePath()).fileName();
    return folder.isEmpty() ? name : folder + "/" + name;
}

}  // namespace

QString ResultTitle(const CTolvaneDoc& doc) {
    const std::vector<std::string>& names = doc.LastRun().names;
    if (names.empty()) return {};
    // A file with conflict markers is saved back to itself, which the title names.
    if (names.size() == 1)
        return QCoreApplication::translate("tolvane::WindowTitle", "merge in %1")
            .arg(FileName(names.front()));
    const std::string& first = names[names.size() - 2];
    const std::string& second = names.back();
    const QString form =
        names.size() == 3
            ? QCoreApplication::translate("tolvane::WindowTitle", "merge of %1 and %2")
            : QCoreApplication::translate("tolvane::WindowTitle", "%1 vs %2");
    QString shown = form.arg(Named(first, second), Named(second, first));
    if (!doc.GetPathName().empty()) shown = FileName(doc.GetPathName()) + " (" + shown + ")";
    return shown;
}

QString WindowTitle(const CTolvaneDoc& doc) {
    return WindowTitleOf(ResultTitle(doc));
}

QString WindowTitleOf(const QString& shown) {
    if (shown.isEmpty()) return QString("[*]") + kProgramTitle;
    return "[*]" + shown + " - " + kProgramTitle;
}

}  // namespace tolvane
