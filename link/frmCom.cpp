#include "frmCom.h"

#include "ChildWindow.h"
#include "LinkPort.h"
#include "SerialPort.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

QStringList PortChoices(const QStringList& devicesPresent) {
    QStringList items;
    for (int n = 1; n <= 8; ++n) items << QString::number(n);
    for (const QString& d : devicesPresent) {
        bool named = false;
        for (const QString& n : std::as_const(items)) named = named || PortDevicePath(n) == d;
        if (!named && !items.contains(d)) items << d;
    }
    return items;
}

frmCom::frmCom(AppContext& ctx, SerialPort& port, QWidget* parent) : QWidget(parent), ctx_(ctx), port_(port) {
    setObjectName(QStringLiteral("frmCom"));
    setWindowTitle(QStringLiteral("Com Port"));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(QStringLiteral("Select Com Port"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbPort = new QComboBox(Frame1);
    cmbPort->setObjectName(QStringLiteral("cmbPort"));
    // A device path may be typed in as well as chosen.
    cmbPort->setEditable(true);
    cmbPort->setInsertPolicy(QComboBox::NoInsert);
    cmbPort->setMinimumContentsLength(12);
    Label1->setBuddy(cmbPort);
    auto* frameRow = new QHBoxLayout(Frame1);
    frameRow->addWidget(Label1);
    frameRow->addWidget(cmbPort, 1);

    btnOK = new QPushButton(QStringLiteral("Ok"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &frmCom::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmCom::btnCancel_Click);
    // Enter in the editable list is OK.
    connect(cmbPort->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (btnOK->isEnabled()) btnOK_Click();
    });
}

void frmCom::Form_Load() {
    QStringList present;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) present << info.systemLocation();
    cmbPort->clear();
    cmbPort->addItems(PortChoices(present));
    cmbPort->setCurrentText(QString::fromStdString(ctx_.state.PortNumber).trimmed());
}

void frmCom::btnOK_Click() {
    if (busy_) return;
    if (ChoosePort(ctx_, port_, cmbPort->currentText())) CloseChildWindow(this);
}

void frmCom::btnCancel_Click() {
    CloseChildWindow(this);
}

void frmCom::setPortBusy(bool busy) {
    busy_ = busy;
    btnOK->setEnabled(!busy);
}
