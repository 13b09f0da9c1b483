#include "frmVariation.h"

#include "ChildWindow.h"
#include "EditorWidgets.h"
#include "VariationLogic.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmVariation::frmVariation(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmVariation"));
    // Created on first use, gone once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ZEV-200 Variations"));

    auto* root = new QVBoxLayout(this);
    auto* fraVariation = MakeFrame(this, "fraVariation", QStringLiteral("Select Variant"));
    auto* v = new QVBoxLayout(fraVariation);
    for (int i = 0; i < static_cast<int>(optVariant.size()); ++i) {
        auto*& opt = optVariant[static_cast<std::size_t>(i)];
        opt = MakeOption(fraVariation, ElementName("optVariant", i),
                         QString::fromLatin1(VariantCaption(VariantChoices[static_cast<std::size_t>(i)])));
        v->addWidget(opt);
        connect(opt, &QRadioButton::clicked, this, [this, i] { optVariant_Click(i); });
    }
    root->addWidget(fraVariation);
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setMinimumWidth(90);
    root->addWidget(cmdOK, 0, Qt::AlignHCenter);
    connect(cmdOK, &QPushButton::clicked, this, &frmVariation::cmdOK_Click);

    // Selecting the running variant's option applies the rule, which only matters for a stored
    // name the program does not know.
    const int item = VariantItemFor(ctx_.state);
    optVariant[static_cast<std::size_t>(item)]->setChecked(true);
    ChooseVariant(ctx_.image, ctx_.state, VariantChoices[static_cast<std::size_t>(item)], false);
}

void frmVariation::optVariant_Click(int index) {
    const VariantKind before = ctx_.state.Variant;
    ChooseVariant(ctx_.image, ctx_.state, VariantChoices[static_cast<std::size_t>(index)], true);
    if (ctx_.state.Variant != before) emit variantChanged();
}

void frmVariation::cmdOK_Click() {
    SaveVariant(ctx_.state, ctx_.settings);
    CloseChildWindow(this);
}
