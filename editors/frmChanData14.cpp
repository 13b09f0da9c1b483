/*
 * Lays out and runs the channel grid of the 14-channel model on top of ChannelEditorFrame. The
 * constructor builds one row of controls per channel, then calls finishAndLoad. loadControls fills
 * every row from the image through LoadChannels14. readControls gathers the rows back and returns
 * a CheckTones14 result together with a deferred store. The four row arrays are indexed alike, so
 * slot i of each holds channel i+1.
 */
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
    // build runs first, so every slot of the four arrays already holds a control when
    // finishAndLoad is called.
    build();
    finishAndLoad();
}

void frmChanData14::build() {
    QGridLayout* g = grid();
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(3);
    g->addWidget(MakeLabel(this, "lblChanNum", QStringLiteral("Channel #")), 0, 0, Qt::AlignCenter);
    lblEncode = MakeLabel(this, "lblEncode", QStringLiteral("Encode PL"));
    // The caption order matches grid columns 1 to 4 and the row order in nameRowControls.
    // lblEncode is also kept on its own because each load replaces its text.
    columnCaptions_ = {MakeLabel(this, "lblTxFreq", QStringLiteral("TX Frequency")), lblEncode,
                       MakeLabel(this, "lblFreq", QStringLiteral("RX Frequency")),
                       MakeLabel(this, "lblDecode", QString::fromLatin1(DecodeCaption14))};
    // Column 0 holds the channel numbers, so caption c goes to grid column c+1.
    for (int column = 0; column < 4; ++column)
        g->addWidget(columnCaptions_[static_cast<std::size_t>(column)], 0, column + 1, Qt::AlignCenter);

    // Row 0 holds the captions, so channel k+1 sits in grid row k+1; for example, k=0 is channel 1
    // in row 1.
    for (int k = 0; k < NumRows14; ++k) {
        const auto i = static_cast<std::size_t>(k);
        auto* num = new QLabel(QString::number(k + 1), this);
        num->setObjectName(ElementName("lblChan", k));
        g->addWidget(num, k + 1, 0, Qt::AlignCenter);
        mbTxChan[i] = MakeFreqBox(this, ElementName("mbTxChan", k));
        // The shared name given to MakeList is replaced at once by the per-row name, for example
        // the one ElementName builds from "cmbEncode" and k.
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

void frmChanData14::nameRowControls() {
    for (std::size_t i = 0; i < NumRows14; ++i) {
        const std::array<QWidget*, 4> row = {mbTxChan[i], cmbEncode[i], mbRxChan[i], cmbDecode[i]};
        for (std::size_t column = 0; column < row.size(); ++column) {
            // For example, i=2 in column 2 gives "Channel 3 RX Frequency".
            const QString name =
                QStringLiteral("Channel %1 %2").arg(i + 1).arg(columnCaptions_[column]->text());
            row[column]->setAccessibleName(name);
            // A list is read out by its choice on this desktop; its description says which it is.
            if (qobject_cast<QComboBox*>(row[column])) row[column]->setAccessibleDescription(name);
        }
    }
}

void frmChanData14::loadControls() {
    // This runs before nameRowControls because the names read lblEncode's text through
    // columnCaptions_[1]; in the other order they would carry the previous caption.
    lblEncode->setText(QString::fromStdString(EncodeCaption14(ctx_.state)));
    nameRowControls();
    const Rows14 rows = LoadChannels14(ctx_.image, ctx_.state);
    for (int k = 0; k < NumRows14; ++k) {
        const auto i = static_cast<std::size_t>(k);
        mbRxChan[i]->setText(QString::fromStdString(rows[i].rxText));
        mbTxChan[i]->setText(QString::fromStdString(rows[i].txText));
        // Both lists are refilled on every load and only then given their index, so the index
        // picks from the fresh items.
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
    // rows is captured by value, so the store writes what was read at this moment, even if the
    // controls change before it runs.
    return {CheckTones14(rows, ctx_.image, ctx_.state),
            [this, rows] { StoreChannels14(ctx_.image, ctx_.state, rows); }};
}

// row is the zero-based channel index, the same as in the other row arrays.
QWidget* frmChanData14::encodeList(int row) const {
    return cmbEncode[static_cast<std::size_t>(row)];
}
