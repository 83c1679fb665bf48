/*
 * Extends a line edit with an id that it sends out on taking focus, and with file drops; drags
 * that carry no URLs keep QLineEdit's own handling, so text can still be dropped.
 */
#include "ui/CFileNameEdit.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace tolvane {

CFileNameEdit::CFileNameEdit(int id, QWidget* parent) : QLineEdit(parent), id_(id) {
    setAcceptDrops(true);
    setObjectName(QString("field%1").arg(id));
}

void CFileNameEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit FocusTaken(id_);
}

void CFileNameEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QLineEdit::dragEnterEvent(event);
}

void CFileNameEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QLineEdit::dragMoveEvent(event);
}

void CFileNameEdit::dropEvent(QDropEvent* event) {
    // The list is empty when the drag holds plain text, and the base class then inserts that text.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty()) return QLineEdit::dropEvent(event);
    // Only the first of several dropped files is taken.
    setText(urls.front().toLocalFile());
    event->acceptProposedAction();
}

}  // namespace tolvane
