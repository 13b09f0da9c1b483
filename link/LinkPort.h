#pragma once
#include "AppContext.h"

class SerialPort;

// Opens the programming port named by PortNumber. On failure shows "Error Opening Com Port" with
// the reason, leaves the port closed and returns false.
bool OpenLinkPort(AppContext& ctx, SerialPort& port);

// Closes the programming port if it is open (the end of every transfer and port test).
void CloseLinkPort(SerialPort& port);

// Takes the port chosen in the port window: PortNumber and its setting, then a test opening of
// the port, which is closed again either way. False (after the message) when the test failed.
bool ChoosePort(AppContext& ctx, SerialPort& port, const QString& portText);
