#include "frmChanData14.h"

#include "EditorWidgets.h"
#include "HelpOnFocus.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

frmChanData14::frmChanData14(AppContext& ctx, QWidget* parent)
    : ChannelEditorFrame(ctx, QStringLiteral("frmChanData14"), QStringLiteral("ZEV-214 Channel Data"),
                         parent) {
    build();
    finishAndLoad();
}

void frmChanData14::build() {
    QGridLayout* g = grid();
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(3);
    g->addWidget(MakeLabel(this, "lblChanNum", QStringLiteral("Channel #")), 0, 0, Qt::AlignCenter);
    g->addWidget(MakeLabel(this, "lblTxFreq", QStringLiteral("TX Frequency")), 0, 1, Qt::AlignCenter);
    lblEncode = MakeLabel(this, "lblEncode", QStringLiteral("Encode PL"));
    g->addWidget(lblEncode, 0, 2, Qt::AlignCenter);
    g->addWidget(MakeLabel(this, "lblFreq", QStringLiteral("RX Frequency")), 0, 3, Qt::AlignCenter);
    g->addWidget(MakeLabel(this, "lblDecode", QString::fromLatin1(DecodeCaption14)), 0, 4, Qt::AlignCenter);

    for (int k = 0; k < NumRows14; ++k) {
        const auto i = static_cast<std::size_t>(k);
        auto* num = new QLabel(QString::number(k + 1), this);
        num->setObjectName(ElementName("lblChan", k));
        g->addWidget(num, k + 1, 0, Qt::AlignCenter);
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
        g->addWidget(mbTxChan[i], k + 1, 1);
        g->addWidget(cmbEncode[i], k + 1, 2);
        g->addWidget(mbRxChan[i], k + 1, 3);
        g->addWidget(cmbDecode[i], k + 1, 4);
        addChannelBoxes(mbTxChan[i], mbRxChan[i]);
        help()->set(cmbEncode[i], "~Encode");
        help()->set(cmbDecode[i], "~Decode");
    }
}

void frmChanData14::loadControls() {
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
}

ChannelEditorFrame::Reading frmChanData14::readControls() const {
    Rows14 rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].txText = FreqBoxText(mbTxChan[i]).toStdString();
        rows[i].rxText = FreqBoxText(mbRxChan[i]).toStdString();
        rows[i].encode = cmbEncode[i]->currentIndex();
        rows[i].decode = cmbDecode[i]->currentIndex();
    }
    return {CheckTones14(rows, ctx_.image, ctx_.state),
            [this, rows] { StoreChannels14(ctx_.image, ctx_.state, rows); }};
}

QWidget* frmChanData14::encodeList(int row) const {
    return cmbEncode[static_cast<std::size_t>(row)];
}
