#pragma once
#include <QObject>
#include <QString>

class QLocalServer;

// A second copy of the program hands the file it was started with (or nothing) to the copy that
// runs, over a local socket beside the lock file in the user's runtime folder. The running copy
// comes to the front and opens the file. On Wayland a program may come to the front only with an
// activation token from whoever started it; the second copy passes its own on.

// The socket's path for a lock file's path: same folder and name, ".socket" for ".lock"
// ("ZEV200.lock" gives "ZEV200.socket").
QString HandOverSocketPath(const QString& lockPath);

// What a second copy asks of the running one.
struct HandOverRequest {
    QString file;            // absolute, or empty for "come to the front"
    QString activationToken; // the desktop's leave to come to the front, or empty
};

// Sends `request` to the copy listening at `socketPath`, trying again while nobody listens there
// yet (a copy starting at the same moment). Gives up after `timeoutMs` whatever the other copy
// does, so the sender always ends at once. True when the request was delivered to the socket.
bool HandOverFile(const QString& socketPath, const HandOverRequest& request, int timeoutMs = 500);

// The running copy's end: listens at the socket and tells of every request that comes in.
class HandOverServer : public QObject {
    Q_OBJECT
  public:
    explicit HandOverServer(QObject* parent = nullptr);
    // Listens at `socketPath`, replacing a socket file that no copy serves any more (the caller
    // holds the lock). False when it cannot listen; the program then runs without hand-over.
    bool listen(const QString& socketPath);

  signals:
    // A second copy asked this one to come to the front, with the desktop's leave
    // `activationToken` where it had one, and open `file` (empty: no file).
    void requested(const QString& file, const QString& activationToken);

  private:
    QLocalServer* server_;
};
