#include "SerialPort.h"

QString PortDevicePath(const QString& portText) {
    const QString t = portText.trimmed();
    if (t.startsWith(QLatin1Char('/'))) return t;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 1 || n > 256) return QString();
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

bool IsChosenPort(const QString& portText) {
    const QString t = portText.trimmed();
    if (t.startsWith(QLatin1Char('/'))) return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 1 && n <= NumberedPorts;
}
