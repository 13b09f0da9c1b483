#pragma once
#include "AppContext.h"

#include <QWidget>

#include <array>

class QPushButton;
class QRadioButton;

// The specials window: the repeater's 1st IF and the dual tone decode switch of the program.
class frmSpecial : public QWidget {
    Q_OBJECT
  public:
    explicit frmSpecial(AppContext& ctx, QWidget* parent = nullptr);

    void cmdOK_Click();

  private:
    AppContext& ctx_;
    QRadioButton* opt45MHz = nullptr;
    QRadioButton* opt48MHz = nullptr;
    std::array<QRadioButton*, 2> optDualTone{};
    QPushButton* cmdOK = nullptr;
};
