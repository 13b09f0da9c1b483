#pragma once
#include "SerialPort.h"

// A port in memory: tests say whether it opens, put bytes on its receive side and read what the
// program wrote.
class FakeSerialPort : public SerialPort {
    Q_OBJECT
  public:
    bool open(const QString& portText) override {
        lastPortText = portText;
        ++openCount;
        open_ = opens;
        return open_;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    QString lastError() const override { return opens ? QString() : error; }

    void write(const QByteArray& bytes) override { written += bytes; }
    qint64 bytesAvailable() const override { return incoming.size(); }
    QByteArray readAll() override {
        QByteArray b = incoming;
        incoming.clear();
        return b;
    }
    void discardInput() override { incoming.clear(); }

    // Puts bytes on the receive side and tells the program.
    void arrive(const QByteArray& bytes) {
        incoming += bytes;
        emit readyRead();
    }

    bool opens = true;
    QString error = QStringLiteral("There is no serial device /dev/ttyS0.");
    QString lastPortText;
    int openCount = 0;
    QByteArray written;
    QByteArray incoming;

  private:
    bool open_ = false;
};
