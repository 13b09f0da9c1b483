#pragma once
#include "AppContext.h"
#include "CommonDataLogic.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class HelpOnFocus;

// The common data editor: every setting of the image that belongs to no single channel.
class frmSysData : public QWidget {
    Q_OBJECT
  public:
    explicit frmSysData(AppContext& ctx, QWidget* parent = nullptr);

    void btnOK_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void Form_Load();
    void showData(const CommonData& d);
    CommonData readData() const;
    void showBandLabels();
    void optModel_Click(int channels);
    void cbDualTone_Click();
    void cbPriority_Toggled();
    void cmbBand_Activated(int index);

    AppContext& ctx_;
    HelpOnFocus* help_ = nullptr;
    bool stored_ = false;
    // The name as read from the image and as the box shows it: the box cannot show the two
    // control characters a name may hold (bytes 30 and 31), so an untouched box stores the
    // name as read.
    std::string loadedName_;
    QString shownName_;

    QLineEdit* MB_File = nullptr;
    QLabel* lblFirmware = nullptr;
    QPushButton* btnOK = nullptr;
    QComboBox* cmbSysTone = nullptr;
    QLabel* lblTOT = nullptr;
    QComboBox* cmbTOT = nullptr;
    QRadioButton* optZEV200 = nullptr;
    QRadioButton* optZEV214 = nullptr;
    std::array<QRadioButton*, 2> optRxAud{};
    std::array<QRadioButton*, 2> optTxAud{};
    std::array<QRadioButton*, 2> optOnAir{};
    std::array<QRadioButton*, 2> optRadio{};
    std::array<QRadioButton*, 2> optCOR{};
    QCheckBox* cbDualTone = nullptr;
    QCheckBox* cbPriority = nullptr;
    QCheckBox* cbCourtesy = nullptr;
    QCheckBox* cbLocalMic = nullptr;
    QLabel* lblSample = nullptr;
    QComboBox* cmbSample = nullptr;
    QLabel* lblBand = nullptr;
    QComboBox* cmbBand = nullptr;
    QLabel* lblStep = nullptr;
    QLabel* lblIF = nullptr;
};
