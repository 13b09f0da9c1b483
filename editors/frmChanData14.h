#pragma once
#include "AppContext.h"
#include "ChannelEditorLogic.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class FreqBoxGuard;
class HelpOnFocus;

// The channel editor of the 14-channel model: frequencies and tones of all 14 channels.
class frmChanData14 : public QWidget {
    Q_OBJECT
  public:
    explicit frmChanData14(AppContext& ctx, QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void Form_Load();
    Rows14 readRows() const;
    std::vector<QLineEdit*> freqBoxes() const;

    AppContext& ctx_;
    FreqBoxGuard* guard_ = nullptr;
    HelpOnFocus* help_ = nullptr;

    QLabel* lblEncode = nullptr;
    std::array<QLineEdit*, NumRows14> mbTxChan{};
    std::array<QLineEdit*, NumRows14> mbRxChan{};
    std::array<QComboBox*, NumRows14> cmbEncode{};
    std::array<QComboBox*, NumRows14> cmbDecode{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
