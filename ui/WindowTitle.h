// WindowTitle: what the main window's title says. It names what is shown, the two files of a
// comparison ("a.c vs b.c") or the first and second file of a merge ("merge of a.c and b.c"),
// with the output file before them once the result has one; "[*]" stands where the window puts
// the "*" of a modified result.
#pragma once

#include <QString>

namespace tolvane {

class CTolvaneDoc;

QString WindowTitle(const CTolvaneDoc& doc);
// What is shown, as the title names it, without the program's name; empty before the first run.
QString ResultTitle(const CTolvaneDoc& doc);
// The title of a window showing `shown` (nothing when empty).
QString WindowTitleOf(const QString& shown);

}  // namespace tolvane
