#include "SerialPort.h"

namespace {
// The number a port text names, blanks around it aside; 0 for a device path or no number.
int PortNumberOf(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 1 ? n : 0;
}

bool IsDevicePath(const QString& text) {
    return text.startsWith(QLatin1Char('/'));
}
} // namespace

QString PortDevicePath(const QString& portText) {
    const QString t = portText.trimmed();
    if (IsDevicePath(t)) return t;
    const int n = PortNumberOf(t);
    if (n == 0 || n > 256) return QString();
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

bool IsChosenPort(const QString& portText) {
    const QString t = portText.trimmed();
    const int n = PortNumberOf(t);
    return IsDevicePath(t) || (n != 0 && n <= NumberedPorts);
}
