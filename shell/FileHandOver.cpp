#include "FileHandOver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {
// One request: the file's path in UTF-8, then the activation token, each ended by a zero byte,
// which no path holds (a line feed may stand in a name). A copy of an earlier version sends the
// path alone and goes; its request is whole once it has gone. A request longer than any path is
// no request.
constexpr qint64 MaxRequestBytes = 64 * 1024;
} // namespace

QString HandOverSocketPath(const QString& lockPath) {
    // Named as the lock is, so a lock in a shared folder that carries the user's name gives a
    // socket of that user's own.
    const QFileInfo lock(lockPath);
    return lock.dir().filePath(lock.completeBaseName() + QStringLiteral(".socket"));
}

bool HandOverFile(const QString& socketPath, const HandOverRequest& request, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // A copy that has just taken the lock listens a moment later, once its windows are made.
    for (;;) {
        socket.connectToServer(socketPath, QIODevice::WriteOnly);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) break;
        const bool notYet = socket.error() == QLocalSocket::ServerNotFoundError ||
                            socket.error() == QLocalSocket::ConnectionRefusedError;
        if (!notYet || deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
    socket.write(request.file.toUtf8() + '\0' + request.activationToken.toUtf8() + '\0');
    // A copy that hangs has the request waiting in the socket for when it wakes; this one goes.
    while (socket.bytesToWrite() > 0 && !deadline.hasExpired())
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) break;
    const bool sent = socket.bytesToWrite() == 0;
    socket.abort();
    return sent;
}

HandOverServer::HandOverServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    // Only this user may talk to the running copy.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto take = [this, socket] {
                const QByteArray waiting = socket->peek(socket->bytesAvailable());
                const qsizetype end = waiting.indexOf('\0');
                const qsizetype tokenEnd = end < 0 ? -1 : waiting.indexOf('\0', end + 1);
                const bool senderGone = socket->state() != QLocalSocket::ConnectedState;
                const bool whole = end >= 0 && (tokenEnd >= 0 || senderGone);
                if (!whole && waiting.size() <= MaxRequestBytes) return; // more may come
                // Let go of the socket before it is closed: the going that the close causes is
                // no sender's going.
                socket->disconnect(this);
                socket->abort();
                if (!whole) return;
                const QString file = QString::fromUtf8(waiting.left(end));
                const QString token =
                    tokenEnd < 0 ? QString() : QString::fromUtf8(waiting.mid(end + 1, tokenEnd - end - 1));
                emit requested(file, token);
            };
            connect(socket, &QLocalSocket::readyRead, this, take);
            connect(socket, &QLocalSocket::disconnected, this, take);
            take();
        }
    });
}

bool HandOverServer::listen(const QString& socketPath) {
    // Whoever holds the lock owns the socket; one left by a copy that died is in the way.
    QLocalServer::removeServer(socketPath);
    return server_->listen(socketPath);
}
