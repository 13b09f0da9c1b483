#pragma once
#include "ChannelEditorFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;

// The channel editor of the single-channel model: frequencies and tones of channel 1, with the
// third tone of the RDX variant.
class frmChanData1 : public ChannelEditorFrame {
    Q_OBJECT
  public:
    explicit frmChanData1(AppContext& ctx, QWidget* parent = nullptr);

  private:
    void build();
    void loadControls() override;
    Reading readControls() const override;
    QWidget* encodeList(int row) const override;
    Channel1 readChannel() const;

    QLineEdit* mbTxChan = nullptr;
    QLineEdit* mbRxChan = nullptr;
    QComboBox* cmbEncode = nullptr;
    QComboBox* cmbDecode = nullptr;
    QComboBox* cmbRDX = nullptr;
    QLabel* lblEncode = nullptr;
    QLabel* lblDecode = nullptr;
    QLabel* lblRDX = nullptr;
};
