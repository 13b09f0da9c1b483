#pragma once
#include "ChannelEditorFrame.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

// The channel editor of the 14-channel model: frequencies and tones of all 14 channels.
class frmChanData14 : public ChannelEditorFrame {
    Q_OBJECT
  public:
    explicit frmChanData14(AppContext& ctx, QWidget* parent = nullptr);

  private:
    void build();
    void loadControls() override;
    Reading readControls() const override;
    QWidget* encodeList(int row) const override;
    // Each box of the grid is named for the screen reader by its row and its column's caption.
    void nameRowControls();

    QLabel* lblEncode = nullptr;
    std::array<QLabel*, 4> columnCaptions_{}; // of the Tx, encode, Rx and decode columns
    std::array<QLineEdit*, NumRows14> mbTxChan{};
    std::array<QLineEdit*, NumRows14> mbRxChan{};
    std::array<QComboBox*, NumRows14> cmbEncode{};
    std::array<QComboBox*, NumRows14> cmbDecode{};
};
