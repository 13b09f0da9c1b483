/*
 * Opens, closes and test-opens the programming port named by the shell's PortNumber, showing the
 * port's error when opening fails.
 */
#include "LinkPort.h"

#include "SerialPort.h"

bool OpenLinkPort(AppContext& ctx, SerialPort& port) {
    if (port.open(QString::fromStdString(ctx.shell.PortNumber))) return true;
    ShowPortError(ctx.prompts, port.lastError());
    // Closed even after a failed open, so the port is left closed.
    CloseLinkPort(port);
    return false;
}

void CloseLinkPort(SerialPort& port) {
    port.close();
}

bool ChoosePort(AppContext& ctx, SerialPort& port, const QString& portText) {
    ctx.shell.PortNumber = portText.trimmed().toStdString();
    SavePortSetting(ctx.settings, ctx.shell.PortNumber);
    CloseLinkPort(port);
    const bool ok = OpenLinkPort(ctx, port);
    CloseLinkPort(port);
    return ok;
}
