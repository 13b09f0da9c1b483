#pragma once
#include "AppContext.h"

#include <QList>
#include <QWidget>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class SerialPort;

// A serial device present on this machine, with what the system knows of it.
struct PortDevice {
    QString path;        // "/dev/ttyUSB0"
    QString description; // "FT232R USB UART", may be empty
};
// Where the port window learns which serial devices are present.
using PortLister = std::function<QList<PortDevice>()>;
// The serial devices the system reports (QSerialPortInfo).
QList<PortDevice> SystemPortDevices();

// The port window: the user picks the programming cable's port, which is stored and tried at once.
class frmCom : public QWidget {
    Q_OBJECT
  public:
    frmCom(AppContext& ctx, SerialPort& port, QWidget* parent = nullptr,
           PortLister devices = SystemPortDevices);

    // Fills the list and shows the current port; runs at every opening.
    void Form_Load();
    void btnOK_Click();
    void btnCancel_Click();
    // While a transfer runs the port must stay as it is: OK is unavailable then.
    void setPortBusy(bool busy);

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cmbPort = nullptr;
    // Under the list: that a device path may be typed.
    QLabel* lblDevicePath = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    // The port text of what the list shows: a listed device's path, or the text as typed.
    QString chosenPortText() const;

    AppContext& ctx_;
    SerialPort& port_;
    PortLister devices_;
    bool busy_ = false;
};

// One entry of the port window's list: what it shows and the port text it stands for.
struct PortChoice {
    QString shown;
    QString portText;
    bool operator==(const PortChoice&) const = default;
};
// The list of the port window: "1" to "8", then the serial devices found on this machine that
// those numbers do not already name, each shown with its description ("/dev/ttyUSB0  FT232R USB UART").
QList<PortChoice> PortChoices(const QList<PortDevice>& devicesPresent);
