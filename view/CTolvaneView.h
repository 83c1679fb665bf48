// CTolvaneView: the one pane that shows a result, one row per display line, in one of four
// drawing modes, with the user's selection. It answers the document's update hints: a new
// result scrolls to the top and clears the selection, a relayout recomputes the metrics and
// scroll sizes, a selection change repaints only the rows it touched. Its scroll range covers the
// widest line, its vertical scroll bar marks where the differences and conflicts are, and it
// knows where the user is: the current line in each file, and which difference or conflict the
// last step went to.
#pragma once

#include <QAbstractScrollArea>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

#include "document/CTolvaneDoc.h"
#include "view/DrawingMode.h"
#include "view/InlineHighlights.h"
#include "view/LineNumbering.h"
#include "view/LineSearch.h"
#include "view/ResultPainter.h"
#include "view/ResultSurvey.h"
#include "view/RowsStamp.h"
#include "view/SideBySideLayout.h"

class QAction;

namespace tolvane {

class ColumnHeaders;
class MarkedScrollBar;

class CTolvaneView : public QAbstractScrollArea {
    Q_OBJECT

public:
    using ColorLoader = std::function<DisplayColors(bool palette256)>;

    CTolvaneView(CTolvaneDoc& doc, ColorLoader loadColors, QWidget* parent = nullptr);

    // Lays out and loads the colours from the settings; once, when the window first shows.
    void OnInitialUpdate();
    void OnUpdate(ViewHint hint);

    // Commands.
    void SetDrawingMode(DrawingMode mode);
    void ToggleShowExclusions();
    void OnNextDiff();
    void OnPreviousDiff();
    void OnNextConflict();
    void OnPreviousConflict();
    // The same over the conflicts that no choice, Include/Exclude or edit has touched yet.
    void OnNextUnresolvedConflict();
    void OnPreviousUnresolvedConflict();
    void OnIncludeExclude();
    void OnEditSelection();
    // Puts the selected lines' text on the clipboard; annotated, each line with its origin and
    // kind symbols and "|" before it, as the annotated output has them.
    void OnCopy(bool annotated);
    // Puts the selected lines of a comparison on the clipboard as one hunk of its unified diff.
    void OnCopyPatch();
    // Selects the next row, after the current line or before it, that holds the text, and
    // brings it into sight; beeps when no row does.
    SearchOutcome Find(const SearchQuery& query, bool forward);
    // Replaces the selected lines by the edited text (Save Edits in edit mode).
    void ReplaceSelection(const std::string& text);
    // Undo and Redo of the changes to the result: the lines the step changed (for a choice, its
    // whole conflict or difference) come selected and into sight. Beeps when there is nothing to
    // undo or redo.
    void OnUndo();
    void OnRedo();
    // "Use First", "Use Second", "Use Both" and "Use Neither" on the conflict or difference of
    // the selection (its first row that is in one), else of the current line; then the next
    // conflict (or difference, in a comparison) comes selected and into sight, so a merge is
    // resolved a key at a time; after the last, the one chosen stays selected. Beeps when the
    // line is in none.
    void OnChoose(SideChoice choice);

    // Side by side, the columns scroll across together, or each on its own: then the
    // horizontal scroll bar and the wheel move the column last clicked or under the pointer.
    void SetColumnsScrollTogether(bool together);
    bool ColumnsScrollTogether() const { return columnsTogether_; }
    bool SideBySide() const { return m_nDrawingMode == DrawingMode::SideBySide; }
    // Side by side, what the strip over the columns names.
    QStringList ColumnNames() const;
    // The rows as drawn: display rows, or side by side the rows of the columns.
    int PaneRowCount() const;
    // Side by side, the width the columns together need to show every line's text whole, for
    // a page that must not cut any; the whole result is surveyed for it first.
    int SideBySideWidthForAllText();
    // The row of the pane a display row stands at.
    int PaneRowOf(int line) const;

    // Each file's line number beside every row: a column for each file in the one column, the
    // number of its column's file beside each side-by-side cell (the output's in a merge's
    // middle column).
    void SetLineNumbers(bool on);
    bool LineNumbers() const { return lineNumbers_; }

    // The changed characters within paired lines of a change are shown in a darker shade.
    void SetInlineHighlight(bool on);
    bool InlineHighlight() const { return inlineHighlight_; }
    // The commands of the context menu, in order; null stands for a separator. The main window
    // gives them, so that the menu shows its commands with their keys and states.
    void SetContextActions(std::vector<QAction*> actions) { contextActions_ = std::move(actions); }

    DrawingMode GetDrawingMode() const { return m_nDrawingMode; }
    bool ShowsExclusions() const { return m_bShowExclusions; }
    int SelectionFirst() const { return m_nSelFirst; }
    int SelectionLast() const { return m_nSelLast; }
    bool HasSelection() const { return m_nSelFirst >= 0 && m_nSelLast >= m_nSelFirst; }
    int LineHeight() const { return m_nLineHeight; }
    int CharWidth() const { return m_nCharWidth; }
    int DisplayLineCount() const { return doc_.DisplayLineCount(m_bShowExclusions); }
    QFont Font() const;
    // What a page of the result needs to be drawn elsewhere (printing).
    PaintRequest MakePaintRequest(const QRect& clip, int offset, bool printing);

    // Where the user is: the current line (the first selected row, else the row at the top)
    // in each file; all 0 when there is no row.
    FileLines CurrentFileLines();
    // "difference 3 of 12" or "conflict 1 of 3" after Next or Previous stepped there; empty
    // before any step in this result.
    QString StepText();
    // The whole result has been surveyed: scroll range, marks and step texts are final.
    bool SurveyComplete() const { return survey_.Complete(); }

signals:
    // The frame's check marks follow the drawing mode and Show Exclusions.
    void StateChanged();
    // Next or Previous Diff or Conflict, or a search, found nothing.
    void Beeped();
    void SelectionChanged();
    // The current line, the last step or what is known of them changed (the status bar).
    void PositionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Which runs a step goes through: differences or conflicts.
    enum class StepKind { None, Difference, Conflict };

    void Relayout();
    void PlaceHeaders();
    void UpdateScrollRanges();
    void RepaintSelection();
    void SendHint(ViewHint hint);
    bool PointerLine(const QPoint& at, int& line);
    // Side by side: the layout as the rows are now, and the column under window x.
    SideBySideLayout& Layout() const;
    int ColumnAt(int windowX) const;
    void SetActiveColumn(int column);
    int ColumnWidth() const;
    void SetSelection(int first, int last);
    void ScrollIntoView(int row);
    std::pair<int, int> PaneRowsOf(int first, int last) const;
    // Brings display rows first..last into sight with a row of context above them.
    void ShowBlock(int first, int last);
    bool SelectionInSight() const;
    int TopRow() const;
    // The line the commands on "the current line" act on: the first selected row, else the row
    // the last step went to while it is in sight, else the row at the top.
    int CurrentRow() const;
    // The line a choice acts on: the first selected row in a difference or conflict, else the
    // current line.
    int ChoiceRow() const;
    // The rows a step, a choice or an undo leads to come selected and into sight; none, no
    // selection.
    void SelectBlock(int first, int last);
    // Undo (back) or Redo.
    void StepHistory(bool back);
    void Step(StepKind kind, bool forward, bool unresolvedOnly = false);
    void Beep();
    void ShowContextMenu(const QPoint& globalPosition);
    // Keeps the survey in step with the rows, and the scroll range and marks with the survey.
    bool SurveyCurrent() const;
    void StartSurveyIfStale();
    void SurveySlice();
    void TakeSurvey();
    int WidestTextWidth();
    // The line-number columns as the rows are drawn now, and whose numbers they show.
    NumberColumns NumberColumnsNow() const;
    std::vector<NumberField> NumberFieldsNow() const;
    // The numbers of the rows that meet document y top..bottom.
    void NumberRows(PaintRequest& request, int top, int bottom);

    CTolvaneDoc& doc_;
    ColorLoader loadColors_;
    MarkedScrollBar* marks_;
    ColumnHeaders* headers_;
    int pageWidth_ = 0;  // scroll page sizes, from the pane as it is now
    int pageHeight_ = 0;
    struct Measured {
        QString fontKey;
        int tabWidth = 0;
        RowsStamp rowsOf;
        std::vector<int> rows;  // the widest rows, as measured
        int width = 0;          // the widest of them
    } measured_;
    ResultSurvey survey_;
    QTimer surveyTimer_;
    InlineHighlights highlights_;
    bool inlineHighlight_ = true;
    bool lineNumbers_ = false;
    LineNumbering numbering_;
    std::vector<RowNumbers> paintNumbers_;  // the rows of the paint under way
    std::vector<QAction*> contextActions_;
    StepKind stepKind_ = StepKind::None;
    int stepRow_ = -1;  // the first row of the run the last step went to

    mutable SideBySideLayout sideBySide_;
    bool columnsTogether_ = true;
    std::vector<int> columnScroll_ = std::vector<int>(3, 0);  // each column's, when apart
    int activeColumn_ = 0;

    int m_nLineHeight = 0;
    int m_nCharWidth = 0;
    QSize m_sizeDoc{0, 0};
    bool m_bDragging = false;
    int m_nAnchorLine = 0;
    int m_nSelFirst = -1;
    int m_nSelLast = -1;
    DrawingMode m_nDrawingMode = DrawingMode::ColorByType;
    bool m_bShowExclusions = true;
    int m_nPrevSelFirst = -1;
    int m_nPrevSelLast = -1;
};

}  // namespace tolvane
