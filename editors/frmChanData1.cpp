/*
 * Builds and drives the single-channel editor. build lays out the Tx and Rx frequency boxes with
 * the encode, decode and RDX tone lists in a grid. loadControls fills the lists and captions from
 * the state and shows the loaded channel. readControls turns the controls back into a Channel1,
 * paired with its tone check and a store to run later. The RDX list and its caption are filled,
 * shown and read only for the RDX variant.
 */
#include "frmChanData1.h"

#include "EditorWidgets.h"
#include "HelpOnFocus.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

frmChanData1::frmChanData1(AppContext& ctx, QWidget* parent)
    : ChannelEditorFrame(ctx, QStringLiteral("frmChanData1"), QStringLiteral("ZEV-200 Channel Data"),
                         parent) {
    // The controls exist only after build, so build comes before finishAndLoad.
    build();
    finishAndLoad();
}

void frmChanData1::build() {
    QGridLayout* g = grid();
    g->setHorizontalSpacing(10);
    mbTxChan = MakeFreqBox(this, QStringLiteral("mbTxChan"));
    mbRxChan = MakeFreqBox(this, QStringLiteral("mbRxChan"));
    cmbEncode = MakeList(this, "cmbEncode");
    cmbDecode = MakeList(this, "cmbDecode");
    cmbRDX = MakeList(this, "cmbRDX");
    // A fixed-pitch font and a six-character minimum keep the tone lists aligned and equally wide.
    for (QComboBox* c : {cmbEncode, cmbDecode, cmbRDX}) {
        c->setFont(FixedPitchFont());
        c->setMinimumContentsLength(6);
    }
    lblEncode = MakeLabel(this, "lblEncode", QStringLiteral("Encode PL"), cmbEncode);
    lblDecode = MakeLabel(this, "lblDecode", QStringLiteral("Decode PL"), cmbDecode);
    lblRDX = MakeLabel(this, "lblRDX", QStringLiteral("Encode PL"), cmbRDX);
    // Wide enough for every variant's caption, so the window keeps its size.
    for (QLabel* l : {lblEncode, lblDecode, lblRDX})
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("\"C\" Tone  ")));

    g->addWidget(MakeLabel(this, "lblTxFreq", QStringLiteral("Tx Frequency"), mbTxChan), 0, 0);
    g->addWidget(mbTxChan, 0, 1);
    g->addWidget(cmbEncode, 0, 2);
    g->addWidget(lblEncode, 0, 3);
    g->addWidget(MakeLabel(this, "lblRxFreq", QStringLiteral("Rx Frequency"), mbRxChan), 1, 0);
    g->addWidget(mbRxChan, 1, 1);
    g->addWidget(cmbDecode, 1, 2);
    g->addWidget(lblDecode, 1, 3);
    g->addWidget(cmbRDX, 2, 2);
    g->addWidget(lblRDX, 2, 3);

    addChannelBoxes(mbTxChan, mbRxChan);
    // The lambdas read ctx_.state each time the list gets the focus, so the help key follows the
    // current variant.
    help()->set(cmbEncode, std::function<std::string()>([this] { return EncodeHelpKey1(ctx_.state); }));
    help()->set(cmbDecode, std::function<std::string()>([this] { return DecodeHelpKey1(ctx_.state); }));
    help()->set(cmbRDX, "~ENCODE");
}

void frmChanData1::loadControls() {
    const bool rdx = IsRDX(ctx_.state);
    FillList(cmbDecode, ToneListItems(DecodeKind));
    FillList(cmbEncode, ToneListItems(EncodeKind1(ctx_.state)));
    // The RDX list is filled only for RDX; otherwise it stays hidden and is never read.
    if (rdx) FillList(cmbRDX, ToneListItems(ExtraKind));
    lblEncode->setText(QString::fromStdString(EncodeCaption1(ctx_.state)));
    lblDecode->setText(QString::fromStdString(DecodeCaption1(ctx_.state)));
    lblRDX->setVisible(rdx);
    cmbRDX->setVisible(rdx);
    // The lists are filled before the channel is loaded, so the indices set below exist in them.
    const Channel1 c = LoadChannel1(ctx_.image, ctx_.state);
    mbRxChan->setText(QString::fromStdString(c.row.rxText));
    mbTxChan->setText(QString::fromStdString(c.row.txText));
    cmbEncode->setCurrentIndex(c.row.encode);
    cmbDecode->setCurrentIndex(c.row.decode);
    if (rdx) cmbRDX->setCurrentIndex(c.extra);
}

Channel1 frmChanData1::readChannel() const {
    Channel1 c;
    // Only the text before the first unfilled position is read, as FreqBoxText returns it.
    c.row.txText = FreqBoxText(mbTxChan).toStdString();
    c.row.rxText = FreqBoxText(mbRxChan).toStdString();
    c.row.encode = cmbEncode->currentIndex();
    c.row.decode = cmbDecode->currentIndex();
    // For other variants, extra keeps the value Channel1 is built with.
    if (IsRDX(ctx_.state)) c.extra = cmbRDX->currentIndex();
    return c;
}

ChannelEditorFrame::Reading frmChanData1::readControls() const {
    const Channel1 c = readChannel();
    // The channel is copied into the store lambda, so the store writes exactly what was checked.
    return {CheckTones1(c, ctx_.image, ctx_.state), [this, c] { StoreChannel1(ctx_.image, ctx_.state, c); }};
}

// Every encode index maps to the one encode list.
QWidget* frmChanData1::encodeList(int) const {
    return cmbEncode;
}
