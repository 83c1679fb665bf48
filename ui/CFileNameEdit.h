// CFileNameEdit: a file-name field of the file-selection dialogs. Files dropped on it put the
// first one's full path into the field; it tells its dialog when it takes the focus.
#pragma once

#include <QLineEdit>

namespace tolvane {

class CFileNameEdit : public QLineEdit {
    Q_OBJECT

public:
    CFileNameEdit(int id, QWidget* parent);
    int Id() const { return id_; }

signals:
    void FocusTaken(int id);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int id_;
};

}  // namespace tolvane
