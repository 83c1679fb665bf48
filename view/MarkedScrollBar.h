// MarkedScrollBar: a vertical scroll bar that shows, as marks in its groove, where parts of the
// document lie (the result view's differences and conflicts), so the user sees where they are
// and can drag there. The slider is drawn over the marks.
#pragma once

#include <QColor>
#include <QScrollBar>
#include <vector>

namespace tolvane {

class MarkedScrollBar : public QScrollBar {
    Q_OBJECT

public:
    struct Mark {
        double from;  // where the part begins and ends, as shares of the document's height
        double to;
        QColor colour;
    };

    explicit MarkedScrollBar(QWidget* parent = nullptr);
    // Later marks are drawn over earlier ones.
    void SetMarks(std::vector<Mark> marks);
    const std::vector<Mark>& Marks() const { return marks_; }
    // The groove, where marks stand, in the scroll bar's coordinates.
    QRect Groove() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Mark> marks_;
};

}  // namespace tolvane
