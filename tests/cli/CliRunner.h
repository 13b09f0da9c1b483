#pragma once
// Runs zev200-cli (and the practice repeater) as a user's shell would: a separate process, on
// real files in a temporary folder, with no display of any kind.
#include "MemoryImage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

// Texts in failure reports as they read.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline const QString CliProgram = QStringLiteral(ZEV_BINARY_DIR "/tools/zev200-cli/zev200-cli");
inline const QString SimProgram = QStringLiteral(ZEV_BINARY_DIR "/tools/zev200-sim/zev200-sim");

struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// `environment`: variables set for this run only, as "NAME=value"; `through`: a program that runs
// the tool (and its arguments before the tool's).
inline CliRun RunCli(const QStringList& args, const QString& folder = QDir::tempPath(),
                     const QStringList& environment = {}, const QStringList& through = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    for (const QString& variable : environment)
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    if (through.isEmpty())
        p.start(CliProgram, args);
    else
        p.start(through.first(), through.mid(1) + QStringList{CliProgram} + args);
    CliRun run;
    if (!p.waitForStarted(5000) || !p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(2000);
        return run;
    }
    run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(p.readAllStandardError());
    return run;
}

// The tool as the user nobody, whom root's rights do not cover (only root may start it so), in a
// folder nobody may enter.
inline CliRun RunCliAsNobody(const QStringList& args) {
    return RunCli(args, QStringLiteral("/"), {},
                  {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                   QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")});
}

inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray ImageBytes(const MemoryImage::Bytes& image) {
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
}

// The practice repeater on a pseudo-terminal of its own; stopped when this goes.
class SimProcess {
  public:
    // `shell`, when given, runs before the repeater in a shell (a limit to set, say).
    explicit SimProcess(const QStringList& args, const QString& shell = QString()) {
        if (shell.isEmpty())
            sim_.start(SimProgram, args);
        else
            sim_.start(
                QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"), shell + QStringLiteral("exec \"$0\" \"$@\""), SimProgram} +
                    args);
        if (!sim_.waitForStarted(5000)) return;
        while (!sim_.canReadLine() && sim_.waitForReadyRead(5000)) {
        }
        if (sim_.canReadLine()) path_ = QString::fromLocal8Bit(sim_.readLine()).trimmed();
    }
    ~SimProcess() {
        sim_.terminate();
        if (!sim_.waitForFinished(3000)) sim_.kill();
    }
    QString path() const { return path_; }
    // What the repeater said on standard error once it has ended.
    QByteArray errorsAtEnd() {
        sim_.terminate();
        sim_.waitForFinished(3000);
        return sim_.readAllStandardError();
    }

  private:
    QProcess sim_;
    QString path_;
};
