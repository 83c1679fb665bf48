// OpenedComparisons: the windows a folder pane of its own has opened its rows' files in, each a
// program of its own. Closing the pane while one of them is still open asks first: whoever
// started the pane (git difftool -d) may remove the folders once it ends, and with them the
// files those windows would save.
#pragma once

#include <QObject>
#include <QStringList>
#include <vector>

class QWidget;

namespace tolvane {

class OpenedComparisons : public QObject {
    Q_OBJECT

public:
    // Watches the closing of window, which owns it.
    explicit OpenedComparisons(QWidget& window);

    // Starts program with the arguments, no shell between; false when it could not start.
    bool Start(const QString& program, const QStringList& arguments);
    // How many of those started are still running.
    int Running() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::vector<qint64> started_;
};

}  // namespace tolvane
