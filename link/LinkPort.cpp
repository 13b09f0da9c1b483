#include "LinkPort.h"

#include "SerialPort.h"

bool OpenLinkPort(AppContext& ctx, SerialPort& port) {
    if (port.open(QString::fromStdString(ctx.shell.PortNumber))) return true;
    ShowPortError(ctx.prompts, port.lastError());
    port.close();
    return false;
}

bool ChoosePort(AppContext& ctx, SerialPort& port, const QString& portText) {
    ctx.shell.PortNumber = portText.trimmed().toStdString();
    SavePortSetting(ctx.settings, ctx.shell.PortNumber);
    port.close();
    const bool ok = OpenLinkPort(ctx, port);
    port.close();
    return ok;
}
