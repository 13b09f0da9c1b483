/*
 * Checks that a drag carries one local file that is not a folder and picks how to take it;
 * AnswerFileDrag joins the two, accepting the event with the chosen action or ignoring it.
 */
#include "DroppedFile.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) return {};
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty() || QFileInfo(path).isDir()) return {};
    return path;
}

Qt::DropAction DropActionFor(Qt::DropActions offered) {
    // Copy is tried first, so a source offering copy, move and link gets a copy.
    if (offered & Qt::CopyAction) return Qt::CopyAction;
    if (offered & Qt::LinkAction) return Qt::LinkAction;
    return Qt::IgnoreAction;
}

bool AnswerFileDrag(QDropEvent* event, bool refused) {
    const Qt::DropAction action = refused || DroppedFile(event->mimeData()).isEmpty()
                                      ? Qt::IgnoreAction
                                      : DropActionFor(event->possibleActions());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return false;
    }
    event->setDropAction(action);
    event->accept();
    return true;
}
