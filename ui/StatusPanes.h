// StatusPanes: the panes of the main window's status bar. The message pane ("Ready", or the
// prompt of the command under the pointer) takes the room left; then where the user is (the
// current line in each file, and the difference or conflict the last step went to), what each
// file is (its line ends, and its encoding when that is not plain UTF-8), then the keyboard
// indicators. Panes are named, so more can be added in their place. Where the bar is too narrow
// for all of them, the panes that say least give way, so that no pane cuts its text.
#pragma once

#include <QObject>
#include <QString>
#include <map>

class QLabel;
class QStatusBar;

namespace tolvane {

class CTolvaneDoc;
struct FileLines;

class StatusPanes : public QObject {
    Q_OBJECT

public:
    enum class Pane { Message, Position, Step, Formats, Caps, Num, Scroll };

    explicit StatusPanes(QStatusBar& bar);

    void SetText(Pane pane, const QString& text);
    QLabel* Label(Pane pane) const { return labels_.at(pane); }

    // "Line: first 12, second 14": the files the line is in, and its line in each.
    static QString PositionText(const FileLines& lines, bool merge);
    // "first: CRLF   second: LF, UTF-16LE", the predecessor first in a merge; a file without
    // line ends shows "none". Files all alike show as "all files: LF".
    static QString FormatsText(const CTolvaneDoc& doc);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();

    QStatusBar& bar_;
    std::map<Pane, QLabel*> labels_;
};

}  // namespace tolvane
