#include "frmVariation.h"

#include "ChildWindow.h"
#include "EditorWidgets.h"
#include "VariationLogic.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Each option loads its variant's preset the moment it is chosen, and the RDX preset overwrites
// channel 1 and the flags. The arrow keys therefore only walk the options (Space chooses the one
// in focus), so going from Normal to Westmark does not pass through the RDX preset on the way.
class ArrowsWalkOptions : public QObject {
  public:
    ArrowsWalkOptions(const std::array<QRadioButton*, 3>& options, QObject* parent)
        : QObject(parent), options_(options) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        int step = 0;
        if (key == Qt::Key_Up || key == Qt::Key_Left) step = -1;
        if (key == Qt::Key_Down || key == Qt::Key_Right) step = 1;
        if (step == 0) return false;
        const auto at = std::find(options_.begin(), options_.end(), watched);
        if (at == options_.end()) return false;
        const auto next = at - options_.begin() + step;
        if (next >= 0 && next < static_cast<std::ptrdiff_t>(options_.size()))
            options_[static_cast<std::size_t>(next)]->setFocus(Qt::TabFocusReason);
        return true;
    }

  private:
    std::array<QRadioButton*, 3> options_;
};
} // namespace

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
    auto* walk = new ArrowsWalkOptions(optVariant, this);
    for (QRadioButton* opt : optVariant) opt->installEventFilter(walk);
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
