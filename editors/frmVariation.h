#pragma once
#include "AppContext.h"

#include <QWidget>

#include <array>

class QPushButton;
class QRadioButton;

// The variations window: the customer variant, with its preset loaded as soon as it is chosen.
class frmVariation : public QWidget {
    Q_OBJECT
  public:
    explicit frmVariation(AppContext& ctx, QWidget* parent = nullptr);

    void cmdOK_Click();

  signals:
    // The user chose another variant: the model and the tone lists may differ from here on.
    void variantChanged();

  private:
    void optVariant_Click(int index);

    AppContext& ctx_;
    std::array<QRadioButton*, 3> optVariant{};
    QPushButton* cmdOK = nullptr;
};
