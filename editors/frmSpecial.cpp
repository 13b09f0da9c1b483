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
    auto* fraIfFreq = MakeFrame(this, "fraIfFreq", QStringLiteral("1st IF Frequency"));
    auto* vi = new QVBoxLayout(fraIfFreq);
    opt45MHz = MakeOption(fraIfFreq, QStringLiteral("opt45MHz"), QStringLiteral("45 MHz"));
    opt48MHz = MakeOption(fraIfFreq, QStringLiteral("opt48MHz"), QStringLiteral("48 MHz"));
    vi->addWidget(opt45MHz);
    vi->addWidget(opt48MHz);
    frames->addWidget(fraIfFreq);
    auto* fraDualTone = MakeFrame(this, "fraDualTone", QStringLiteral("Dual Tone Decode"));
    auto* vd = new QVBoxLayout(fraDualTone);
    optDualTone[0] = MakeOption(fraDualTone, ElementName("optDualTone", 0), QStringLiteral("Enable"));
    optDualTone[1] = MakeOption(fraDualTone, ElementName("optDualTone", 1), QStringLiteral("Disable"));
    vd->addWidget(optDualTone[0]);
    vd->addWidget(optDualTone[1]);
    frames->addWidget(fraDualTone);
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setMinimumWidth(90);
    root->addWidget(cmdOK, 0, Qt::AlignHCenter);
    connect(cmdOK, &QPushButton::clicked, this, &frmSpecial::cmdOK_Click);

    const Specials s = LoadSpecials(ctx_.state);
    optDualTone[s.dualToneEnable ? 0 : 1]->setChecked(true);
    (s.if48 ? opt48MHz : opt45MHz)->setChecked(true);
}

void frmSpecial::cmdOK_Click() {
    StoreSpecials(ctx_.image, ctx_.state, ctx_.settings,
                  {optDualTone[0]->isChecked(), opt48MHz->isChecked()});
    CloseChildWindow(this);
}
