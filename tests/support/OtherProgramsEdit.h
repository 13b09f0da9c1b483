#pragma once
// Another program's edit of a data file as zev200-cli makes one: it holds the file's lock
// (flock(1)) from before its read until after its write, and writes what it read plus its change.
// Here it copies the file `edited` into the file after `seconds`, and lets go of the lock then.
#include <QProcess>
#include <QString>
#include <QStringList>

class OtherProgramsEdit {
  public:
    OtherProgramsEdit(const QString& file, const QString& edited, double seconds) {
        process_.start(QStringLiteral("flock"),
                       {file, QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("echo held; sleep %1; cat \"$1\" > \"$0\"").arg(seconds), file,
                        edited});
        // Started only once it holds the lock.
        if (process_.waitForStarted(5000))
            while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
            }
        held_ = process_.canReadLine();
    }
    ~OtherProgramsEdit() {
        if (!process_.waitForFinished(10000)) process_.kill();
    }
    OtherProgramsEdit(const OtherProgramsEdit&) = delete;
    OtherProgramsEdit& operator=(const OtherProgramsEdit&) = delete;

    bool held() const { return held_; }
    // Waits for the edit to end; whether it wrote its bytes.
    bool finished() {
        return process_.waitForFinished(10000) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }

  private:
    QProcess process_;
    bool held_ = false;
};
