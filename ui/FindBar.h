// FindBar: the strip below the result view that Find (Ctrl+F) opens: the text to find, whether
// letter case must match and whether only whole words count, and buttons to find the next or
// the previous line holding it. Find Next and Find Previous (F3, Shift+F3) repeat the search from
// the current line; Enter finds the next, Shift+Enter the previous, Escape closes the bar. The
// bar says when the search went round an end or found nothing.
#pragma once

#include <QWidget>

#include "view/LineSearch.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tolvane {

class CTolvaneView;

class FindBar : public QWidget {
    Q_OBJECT

public:
    FindBar(CTolvaneView& view, QWidget* parent);

    // Shows the bar with its text selected and the keyboard in it.
    void Open();
    // Searches again with what the bar holds; opens the bar when it holds no text yet.
    void FindAgain(bool forward);
    SearchQuery Query() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Close();

    CTolvaneView& view_;
    QLineEdit* text_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWords_;
    QLabel* message_;
};

}  // namespace tolvane
