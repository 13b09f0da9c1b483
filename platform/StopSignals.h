#pragma once
#include <QObject>

class QSocketNotifier;

// The system's requests to end the program (SIGTERM at logout or shutdown, SIGHUP when the
// terminal it runs from goes, SIGINT and SIGQUIT from that terminal), delivered on the event
// loop, where the program can still keep its data. Those the program was started to ignore
// (nohup) stay ignored. One instance at a time; the former handlers come back when it goes.
class StopSignals : public QObject {
    Q_OBJECT
  public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // The program has decided to end: a stop signal has nothing left to stop and is ignored from
    // now on, also once this is gone, where the former handling would end the program by the
    // signal instead of with its own status.
    void ignoreFromNowOn();

  signals:
    void stopRequested(int signalNumber);

  private:
    QSocketNotifier* notifier_ = nullptr;
};
