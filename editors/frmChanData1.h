#pragma once
#include "AppContext.h"
#include "ChannelEditorLogic.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class FreqBoxGuard;
class HelpOnFocus;

// The channel editor of the single-channel model: frequencies and tones of channel 1, with the
// third tone of the RDX variant.
class frmChanData1 : public QWidget {
    Q_OBJECT
  public:
    explicit frmChanData1(AppContext& ctx, QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void Form_Load();
    Channel1 readChannel() const;

    AppContext& ctx_;
    FreqBoxGuard* guard_ = nullptr;
    HelpOnFocus* help_ = nullptr;

    QLineEdit* mbTxChan = nullptr;
    QLineEdit* mbRxChan = nullptr;
    QComboBox* cmbEncode = nullptr;
    QComboBox* cmbDecode = nullptr;
    QComboBox* cmbRDX = nullptr;
    QLabel* lblEncode = nullptr;
    QLabel* lblDecode = nullptr;
    QLabel* lblRDX = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
