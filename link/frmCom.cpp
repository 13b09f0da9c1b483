#include "frmCom.h"

#include "ChildWindow.h"
#include "ClosedList.h"
#include "LinkPort.h"
#include "SerialPort.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

QList<PortDevice> SystemPortDevices() {
    QList<PortDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.append({info.systemLocation(), info.description()});
    return devices;
}

QList<PortChoice> PortChoices(const QList<PortDevice>& devicesPresent) {
    QList<PortChoice> items;
    QStringList named;
    for (int n = 1; n <= NumberedPorts; ++n) {
        items.append({QString::number(n), QString::number(n)});
        named << PortDevicePath(QString::number(n));
    }
    for (const PortDevice& d : devicesPresent) {
        if (named.contains(d.path)) continue;
        named << d.path;
        const QString about = d.description.trimmed();
        items.append({about.isEmpty() ? d.path : d.path + QStringLiteral("  ") + about, d.path});
    }
    return items;
}

frmCom::frmCom(AppContext& ctx, SerialPort& port, QWidget* parent, PortLister devices)
    : QWidget(parent), ctx_(ctx), port_(port), devices_(std::move(devices)) {
    setObjectName(QStringLiteral("frmCom"));
    setWindowTitle(QStringLiteral("Com Port"));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(QStringLiteral("Select Com Port"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The wheel over the list while another control has the focus leaves the port as it is.
    cmbPort = new ClosedList(Frame1);
    cmbPort->setObjectName(QStringLiteral("cmbPort"));
    // A device path may be typed in as well as chosen.
    cmbPort->setEditable(true);
    cmbPort->setInsertPolicy(QComboBox::NoInsert);
    cmbPort->setMinimumContentsLength(12);
    Label1->setBuddy(cmbPort);
    // The typed part is named too (the screen reader is in it while a path is typed), and takes
    // no drops: a data file dropped on the window opens, never becomes a port's name.
    cmbPort->lineEdit()->setAccessibleName(Label1->text());
    cmbPort->lineEdit()->setAcceptDrops(false);
    lblDevicePath = new QLabel(QStringLiteral("A device path such as /dev/ttyUSB0 may be typed in."), Frame1);
    lblDevicePath->setObjectName(QStringLiteral("lblDevicePath"));
    lblDevicePath->setWordWrap(true);
    auto* frameGrid = new QGridLayout(Frame1);
    frameGrid->addWidget(Label1, 0, 0);
    frameGrid->addWidget(cmbPort, 0, 1);
    frameGrid->addWidget(lblDevicePath, 1, 1);
    frameGrid->setColumnStretch(1, 1);

    btnOK = new QPushButton(QStringLiteral("Ok"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &frmCom::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmCom::btnCancel_Click);
    CancelOnEscape(this, [this] { btnCancel_Click(); });
    // Enter in the editable list is OK.
    connect(cmbPort->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (btnOK->isEnabled()) btnOK_Click();
    });
}

void frmCom::Form_Load() {
    cmbPort->clear();
    for (const PortChoice& c : PortChoices(devices_ ? devices_() : QList<PortDevice>()))
        cmbPort->addItem(c.shown, c.portText);
    // A stored device path shows as its entry, description and all, when that device is present.
    const QString current = QString::fromStdString(ctx_.shell.PortNumber).trimmed();
    const int listed = cmbPort->findData(current);
    if (listed >= 0)
        cmbPort->setCurrentIndex(listed);
    else
        cmbPort->setCurrentText(current);
}

QString frmCom::chosenPortText() const {
    const QString shown = cmbPort->currentText().trimmed();
    const int listed = cmbPort->findText(shown);
    return listed >= 0 ? cmbPort->itemData(listed).toString() : shown;
}

void frmCom::btnOK_Click() {
    if (busy_) return;
    if (ChoosePort(ctx_, port_, chosenPortText())) CloseChildWindow(this);
}

void frmCom::btnCancel_Click() {
    CloseChildWindow(this);
}

void frmCom::setPortBusy(bool busy) {
    busy_ = busy;
    btnOK->setEnabled(!busy);
}
