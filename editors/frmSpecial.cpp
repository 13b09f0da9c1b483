/*
 * Edits two program options: the repeater's first IF and whether dual tone decode is offered. The
 * constructor builds the two option pairs and the OK button, then checks the buttons from
 * LoadSpecials. cmdOK_Click writes both choices through StoreSpecials and closes the window. Only
 * that method stores, so closing without OK keeps the settings as they were.
 */
#include "frmSpecial.h"

#include "ChildWindow.h"
#include "EditorWidgets.h"
#include "SpecialsLogic.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSpecial::frmSpecial(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmSpecial"));
    // Created on first use, gone once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ZEV-200 Specials"));

    auto* root = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    root->addLayout(frames);
    const OptionPair ifFreq =
        MakeOptionPair(this, "fraIfFreq", QStringLiteral("1st IF Frequency"),
                       {QStringLiteral("opt45MHz"), QStringLiteral("opt48MHz")},
                       {QString::fromLatin1(FirstIfCaptions[0]), QString::fromLatin1(FirstIfCaptions[1])});
    opt45MHz = ifFreq.first;
    opt48MHz = ifFreq.second;
    frames->addWidget(ifFreq.frame);
    const OptionPair dualTone = MakeOptionPair(this, "fraDualTone", QStringLiteral("Dual Tone Decode"),
                                               {ElementName("optDualTone", 0), ElementName("optDualTone", 1)},
                                               {QStringLiteral("Enable"), QStringLiteral("Disable")});
    optDualTone = {dualTone.first, dualTone.second};
    frames->addWidget(dualTone.frame);
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setMinimumWidth(90);
    root->addWidget(cmdOK, 0, Qt::AlignHCenter);
    connect(cmdOK, &QPushButton::clicked, this, &frmSpecial::cmdOK_Click);

    const Specials s = LoadSpecials(ctx_.state);
    // Index 0 is Enable and index 1 is Disable.
    optDualTone[s.dualToneEnable ? 0 : 1]->setChecked(true);
    (s.if48 ? opt48MHz : opt45MHz)->setChecked(true);
}

void frmSpecial::cmdOK_Click() {
    // Enable is optDualTone[0], so its checked state is the flag; 45 MHz is stored whenever
    // opt48MHz is unchecked.
    StoreSpecials(ctx_.image, ctx_.state, ctx_.settings,
                  {optDualTone[0]->isChecked(), opt48MHz->isChecked()});
    CloseChildWindow(this);
}
