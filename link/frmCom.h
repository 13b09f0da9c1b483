#pragma once
#include "AppContext.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class SerialPort;

// The port window: the user picks the programming cable's port, which is stored and tried at once.
class frmCom : public QWidget {
    Q_OBJECT
  public:
    frmCom(AppContext& ctx, SerialPort& port, QWidget* parent = nullptr);

    // Fills the list and shows the current port; runs at every opening.
    void Form_Load();
    void btnOK_Click();
    void btnCancel_Click();
    // While a transfer runs the port must stay as it is: OK is unavailable then.
    void setPortBusy(bool busy);

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cmbPort = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    AppContext& ctx_;
    SerialPort& port_;
    bool busy_ = false;
};

// The list of the port window: "1" to "8", then the serial devices found on this machine that
// those numbers do not already name.
QStringList PortChoices(const QStringList& devicesPresent);
