// CTolvaneView: the one pane that shows a result, one row per display line, in one of four
// drawing modes, with the user's selection. It answers the document's update hints: a new
// result scrolls to the top and clears the selection, a relayout recomputes the metrics and
// scroll sizes, a selection change repaints only the rows it touched.
#pragma once

#include <QAbstractScrollArea>
#include <functional>

#include "document/CTolvaneDoc.h"
#include "view/DrawingMode.h"
#include "view/ResultPainter.h"

namespace tolvane {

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
    void OnNextConflict();
    void OnIncludeExclude();
    void OnEditSelection();
    // Replaces the selected lines by the edited text (Save Edits in edit mode).
    void ReplaceSelection(const std::string& text);

    DrawingMode GetDrawingMode() const { return m_nDrawingMode; }
    bool ShowsExclusions() const { return m_bShowExclusions; }
    int SelectionFirst() const { return m_nSelFirst; }
    int SelectionLast() const { return m_nSelLast; }
    int LineHeight() const { return m_nLineHeight; }
    int CharWidth() const { return m_nCharWidth; }
    int DisplayLineCount() const { return doc_.DisplayLineCount(m_bShowExclusions); }
    QFont Font() const;
    // What a page of the result needs to be drawn elsewhere (printing).
    PaintRequest MakePaintRequest(const QRect& clip, int offset, bool printing) const;

signals:
    // The frame's check marks follow the drawing mode and Show Exclusions.
    void StateChanged();
    // Next Diff or Next Conflict found nothing after the top row.
    void Beeped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Relayout();
    void UpdateScrollRanges();
    void RepaintSelection();
    void SendHint(ViewHint hint);
    bool PointerLine(int windowY, int& line) const;
    void SetSelection(int first, int last);
    void ScrollToRow(int row);
    template <typename InRun>
    void GoToNext(InRun inRun);
    void ShowContextMenu(const QPoint& globalPosition);

    CTolvaneDoc& doc_;
    ColorLoader loadColors_;
    int pageWidth_ = 0;  // scroll page sizes, fixed at relayout
    int pageHeight_ = 0;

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
