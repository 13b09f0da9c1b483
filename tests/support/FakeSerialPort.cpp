#include "FakeSerialPort.h"
