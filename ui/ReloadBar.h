// ReloadBar: the strip above the result that says a file of the result changed on disk or was
// deleted, with a button that reloads (runs the same comparison or merge again; not offered for a
// deleted file) and one that closes the strip. It shows the last change it was told of; a new
// result hides it.
#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QPushButton;

namespace tolvane {

class ReloadBar : public QWidget {
    Q_OBJECT

public:
    // The Reload button triggers reload.
    ReloadBar(QAction& reload, QWidget* parent);

    // "FILE changed on disk. Reload?", or "FILE was deleted from disk.".
    void ShowChange(const QString& name, bool deleted);
    QString Text() const;

private:
    QLabel* message_;
    QPushButton* reloadButton_;
};

}  // namespace tolvane
