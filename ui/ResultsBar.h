// ResultsBar: the strip under the toolbar that names the compared files and shows the
// difference, conflict and line counts of the result, how many conflicts are still unresolved,
// and a legend of the margin symbols. Its fields are read-only; they stay empty until the first
// run completes, and each is wide enough for the whole of what it shows. Where the window is too
// narrow for its three rows, the strip stands in more rows, so that nothing overlaps.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <string>
#include <vector>

class QLabel;

namespace tolvane {

class ResultsBar : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kLegend = QT_TR_NOOP(
        "Legend:  <: first file   >: second file   =: both files   -: deletion   +: addition   "
        "c: change-from   C: change-to ");

    explicit ResultsBar(QWidget* parent = nullptr);

    // In the order the document passes them.
    void SetTexts(const std::string& predecessor, const std::string& first,
                  const std::string& second, const std::string& differences,
                  const std::string& conflicts, const std::string& lines);
    void SetUnresolved(const std::string& count);

    // Stands in the rows that fit the width.
    void Arrange(int width);
    bool Narrow() const { return narrow_; }
    // The narrowest the strip can be, in its narrow rows, and the height it then takes.
    QSize NarrowSize();
    QSize minimumSizeHint() const override;

    QLineEdit* firstFile;
    QLineEdit* predecessor;
    QLineEdit* secondFile;
    QLineEdit* differences;
    QLineEdit* conflicts;
    QLineEdit* lines;
    QLineEdit* unresolved;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A count as the document wrote it, "N/A" in the window's language.
    static QString CountText(const std::string& count);
    void Place(bool narrow);
    void Measure();
    // A count field keeps room for its text.
    void Fit(QLineEdit* field);

    std::vector<QLabel*> labels_;  // in the order Place() puts them
    QLabel* legend_;
    QLabel* legendRest_;  // the legend's second half, on a row of its own while narrow
    bool narrow_ = false;
    int wideWidth_ = 0;  // the narrowest the three rows fit in
    QSize narrowSize_;
};

}  // namespace tolvane
