#include "frmChanData1.h"

#include "ChannelEditorPrompts.h"
#include "ChildWindow.h"
#include "EditorWidgets.h"
#include "FreqBoxGuard.h"
#include "HelpOnFocus.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmChanData1::frmChanData1(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmChanData1"));
    // Created on first use, gone once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ZEV-200 Channel Data"));
    build();
    Form_Load();
}

void frmChanData1::build() {
    help_ = new HelpOnFocus(this, ctx_.shell.HelpTopic);
    guard_ = new FreqBoxGuard(
        this, [this](QLineEdit* box) { return CheckFreqBoxShown(ctx_.prompts, box, ctx_.state); });

    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    root->addLayout(grid);
    mbTxChan = MakeFreqBox(this, QStringLiteral("mbTxChan"));
    mbRxChan = MakeFreqBox(this, QStringLiteral("mbRxChan"));
    cmbEncode = MakeList(this, "cmbEncode");
    cmbDecode = MakeList(this, "cmbDecode");
    cmbRDX = MakeList(this, "cmbRDX");
    for (QComboBox* c : {cmbEncode, cmbDecode, cmbRDX}) {
        c->setFont(FixedPitchFont());
        c->setMinimumContentsLength(6);
    }
    lblEncode = MakeLabel(this, "lblEncode", QStringLiteral("Encode PL"));
    lblDecode = MakeLabel(this, "lblDecode", QStringLiteral("Decode PL"));
    lblRDX = MakeLabel(this, "lblRDX", QStringLiteral("Encode PL"));
    // Wide enough for every variant's caption, so the window keeps its size.
    for (QLabel* l : {lblEncode, lblDecode, lblRDX})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("\"C\" Tone  ")));

    grid->addWidget(MakeLabel(this, "lblTxFreq", QStringLiteral("Tx Frequency")), 0, 0);
    grid->addWidget(mbTxChan, 0, 1);
    grid->addWidget(cmbEncode, 0, 2);
    grid->addWidget(lblEncode, 0, 3);
    grid->addWidget(MakeLabel(this, "lblRxFreq", QStringLiteral("Rx Frequency")), 1, 0);
    grid->addWidget(mbRxChan, 1, 1);
    grid->addWidget(cmbDecode, 1, 2);
    grid->addWidget(lblDecode, 1, 3);
    grid->addWidget(cmbRDX, 2, 2);
    grid->addWidget(lblRDX, 2, 3);

    auto* buttons = new QHBoxLayout;
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("OK"));
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    for (auto* b : {cmdOK, cmdCancel}) b->setMinimumWidth(90);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addSpacing(24);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    root->addSpacing(6);
    root->addLayout(buttons);

    guard_->addBox(mbTxChan);
    guard_->addBox(mbRxChan);
    help_->set(mbRxChan, "~RX CHANNEL DATA");
    help_->set(mbTxChan, "~TX CHANNEL DATA");
    help_->set(cmbEncode, std::function<std::string()>([this] { return EncodeHelpKey1(ctx_.state); }));
    help_->set(cmbDecode, std::function<std::string()>([this] { return DecodeHelpKey1(ctx_.state); }));
    help_->set(cmbRDX, "~ENCODE");

    connect(cmdOK, &QPushButton::clicked, this, &frmChanData1::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChanData1::cmdCancel_Click);
    guard_->watchControls();
}

void frmChanData1::Form_Load() {
    const bool rdx = IsRDX(ctx_.state);
    FillList(cmbDecode, ToneListItems(DecodeKind));
    FillList(cmbEncode, ToneListItems(EncodeKind1(ctx_.state)));
    if (rdx) FillList(cmbRDX, ToneListItems(ExtraKind));
    lblEncode->setText(QString::fromStdString(EncodeCaption1(ctx_.state)));
    lblDecode->setText(QString::fromStdString(DecodeCaption1(ctx_.state)));
    lblRDX->setVisible(rdx);
    cmbRDX->setVisible(rdx);
    const Channel1 c = LoadChannel1(ctx_.image, ctx_.state);
    mbRxChan->setText(QString::fromStdString(c.row.rxText));
    mbTxChan->setText(QString::fromStdString(c.row.txText));
    cmbEncode->setCurrentIndex(c.row.encode);
    cmbDecode->setCurrentIndex(c.row.decode);
    if (rdx) cmbRDX->setCurrentIndex(c.extra);
    ctx_.shell.HelpTopic = "~FREQUENCIES";
}

Channel1 frmChanData1::readChannel() const {
    Channel1 c;
    c.row.txText = FreqBoxText(mbTxChan).toStdString();
    c.row.rxText = FreqBoxText(mbRxChan).toStdString();
    c.row.encode = cmbEncode->currentIndex();
    c.row.decode = cmbDecode->currentIndex();
    if (IsRDX(ctx_.state)) c.extra = cmbRDX->currentIndex();
    return c;
}

void frmChanData1::cmdOK_Click() {
    if (QLineEdit* bad = CheckAllFreqBoxes(ctx_.prompts, {mbTxChan, mbRxChan}, ctx_.state)) {
        guard_->focusBox(bad);
        return;
    }
    const Channel1 c = readChannel();
    const ToneOutcome outcome = ShowToneIssues(ctx_.prompts, CheckTones1(c, ctx_.image, ctx_.state));
    if (!outcome.goOn) {
        if (outcome.focusRow >= 0) cmbEncode->setFocus();
        return;
    }
    StoreChannel1(ctx_.image, ctx_.state, c);
    CloseChildWindow(this);
}

void frmChanData1::cmdCancel_Click() {
    CloseChildWindow(this);
}

void frmChanData1::closeEvent(QCloseEvent* event) {
    ctx_.shell.HelpTopic = "~ABOUT";
    event->accept();
}
