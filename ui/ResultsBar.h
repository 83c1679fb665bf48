// ResultsBar: the strip under the toolbar that names the compared files and shows the
// difference, conflict and line counts of the result, how many conflicts are still unresolved,
// and a legend of the margin symbols. Its fields are read-only; they stay empty until the first
// run completes.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <string>

namespace tolvane {

class ResultsBar : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kLegend =
        "Legend:  <: first file   >: second file   =: both files   -: deletion   +: addition   "
        "c: change-from   C: change-to ";

    explicit ResultsBar(QWidget* parent = nullptr);

    // In the order the document passes them.
    void SetTexts(const std::string& predecessor, const std::string& first,
                  const std::string& second, const std::string& differences,
                  const std::string& conflicts, const std::string& lines);
    void SetUnresolved(const std::string& count);

    QLineEdit* firstFile;
    QLineEdit* predecessor;
    QLineEdit* secondFile;
    QLineEdit* differences;
    QLineEdit* conflicts;
    QLineEdit* lines;
    QLineEdit* unresolved;
};

}  // namespace tolvane
