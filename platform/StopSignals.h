#pragma once
#include <QObject>

class QSocketNotifier;

// The system's requests to end the program (SIGTERM at logout or shutdown, SIGHUP when the
// terminal it runs from goes, SIGINT and SIGQUIT from that terminal), delivered on the event
// loop, where the program can still keep its data. One instance at a time; the former handlers
// come back when it goes.
class StopSignals : public QObject {
    Q_OBJECT
  public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

  signals:
    void stopRequested(int signalNumber);

  private:
    QSocketNotifier* notifier_ = nullptr;
};
