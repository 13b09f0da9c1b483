#pragma once
#include <QString>
#include <Qt>

class QDropEvent;
class QMimeData;

// The data file a drag from a file manager carries: exactly one file on this computer that is not
// a folder; empty for anything else (several files, a web address, text).
QString DroppedFile(const QMimeData* data);

// How a drop of such a file is taken: as a copy, which leaves the dragged file where it is (a move
// would let the file manager delete it), or else as a link; none if the source offers neither.
Qt::DropAction DropActionFor(Qt::DropActions offered);

// Takes a drag (over the window, or let go there) that carries such a file and offers such an
// action, unless `refused`; ignores it otherwise. True when taken.
bool AnswerFileDrag(QDropEvent* event, bool refused);
