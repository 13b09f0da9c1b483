#include "frmChanData14.h"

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

frmChanData14::frmChanData14(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmChanData14"));
    // Created on first use, gone once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ZEV-214 Channel Data"));
    build();
    Form_Load();
}

void frmChanData14::build() {
    help_ = new HelpOnFocus(this, ctx_.shell.HelpTopic);
    guard_ = new FreqBoxGuard(
        this, [this](QLineEdit* box) { return CheckFreqBoxShown(ctx_.prompts, box, ctx_.state); });

    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(3);
    root->addLayout(grid);
    grid->addWidget(MakeLabel(this, "lblChanNum", QStringLiteral("Channel #")), 0, 0, Qt::AlignCenter);
    grid->addWidget(MakeLabel(this, "lblTxFreq", QStringLiteral("TX Frequency")), 0, 1, Qt::AlignCenter);
    lblEncode = MakeLabel(this, "lblEncode", QStringLiteral("Encode PL"));
    grid->addWidget(lblEncode, 0, 2, Qt::AlignCenter);
    grid->addWidget(MakeLabel(this, "lblFreq", QStringLiteral("RX Frequency")), 0, 3, Qt::AlignCenter);
    grid->addWidget(MakeLabel(this, "lblDecode", QStringLiteral("Decode PL")), 0, 4, Qt::AlignCenter);

    for (int k = 0; k < NumRows14; ++k) {
        const auto i = static_cast<std::size_t>(k);
        auto* num = new QLabel(QString::number(k + 1), this);
        num->setObjectName(ElementName("lblChan", k));
        grid->addWidget(num, k + 1, 0, Qt::AlignCenter);
        mbTxChan[i] = MakeFreqBox(this, ElementName("mbTxChan", k));
        cmbEncode[i] = MakeList(this, "cmbEncode");
        cmbEncode[i]->setObjectName(ElementName("cmbEncode", k));
        mbRxChan[i] = MakeFreqBox(this, ElementName("mbRxChan", k));
        cmbDecode[i] = MakeList(this, "cmbDecode");
        cmbDecode[i]->setObjectName(ElementName("cmbDecode", k));
        for (QComboBox* c : {cmbEncode[i], cmbDecode[i]}) {
            c->setFont(FixedPitchFont());
            c->setMinimumContentsLength(5);
        }
        grid->addWidget(mbTxChan[i], k + 1, 1);
        grid->addWidget(cmbEncode[i], k + 1, 2);
        grid->addWidget(mbRxChan[i], k + 1, 3);
        grid->addWidget(cmbDecode[i], k + 1, 4);
        guard_->addBox(mbTxChan[i]);
        guard_->addBox(mbRxChan[i]);
        help_->set(mbRxChan[i], "~RX CHANNEL DATA");
        help_->set(mbTxChan[i], "~TX CHANNEL DATA");
        help_->set(cmbEncode[i], "~Encode");
        help_->set(cmbDecode[i], "~Decode");
    }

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

    connect(cmdOK, &QPushButton::clicked, this, &frmChanData14::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChanData14::cmdCancel_Click);
    guard_->watchControls();
}

void frmChanData14::Form_Load() {
    lblEncode->setText(QString::fromStdString(EncodeCaption14(ctx_.state)));
    const Rows14 rows = LoadChannels14(ctx_.image, ctx_.state);
    for (int k = 0; k < NumRows14; ++k) {
        const auto i = static_cast<std::size_t>(k);
        mbRxChan[i]->setText(QString::fromStdString(rows[i].rxText));
        mbTxChan[i]->setText(QString::fromStdString(rows[i].txText));
        FillList(cmbDecode[i], ToneListItems(DecodeKind));
        FillList(cmbEncode[i], ToneListItems(EncodeKind14));
        cmbEncode[i]->setCurrentIndex(rows[i].encode);
        cmbDecode[i]->setCurrentIndex(rows[i].decode);
    }
    ctx_.shell.HelpTopic = "~FREQUENCIES";
}

Rows14 frmChanData14::readRows() const {
    Rows14 rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].txText = FreqBoxText(mbTxChan[i]).toStdString();
        rows[i].rxText = FreqBoxText(mbRxChan[i]).toStdString();
        rows[i].encode = cmbEncode[i]->currentIndex();
        rows[i].decode = cmbDecode[i]->currentIndex();
    }
    return rows;
}

std::vector<QLineEdit*> frmChanData14::freqBoxes() const {
    std::vector<QLineEdit*> boxes;
    for (std::size_t i = 0; i < mbTxChan.size(); ++i) {
        boxes.push_back(mbTxChan[i]);
        boxes.push_back(mbRxChan[i]);
    }
    return boxes;
}

void frmChanData14::cmdOK_Click() {
    if (QLineEdit* bad = CheckAllFreqBoxes(ctx_.prompts, freqBoxes(), ctx_.state)) {
        guard_->focusBox(bad);
        return;
    }
    const Rows14 rows = readRows();
    const ToneOutcome outcome = ShowToneIssues(ctx_.prompts, CheckTones14(rows, ctx_.image, ctx_.state));
    if (!outcome.goOn) {
        if (outcome.focusRow >= 0) cmbEncode[static_cast<std::size_t>(outcome.focusRow)]->setFocus();
        return;
    }
    StoreChannels14(ctx_.image, ctx_.state, rows);
    CloseChildWindow(this);
}

void frmChanData14::cmdCancel_Click() {
    CloseChildWindow(this);
}

void frmChanData14::closeEvent(QCloseEvent* event) {
    ctx_.shell.HelpTopic = "~ABOUT";
    event->accept();
}
