#pragma once
#include "AppContext.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

// The service view of the image as a hexdump; the name is the window's own, it debugs nothing.
// The text is made once, when the window loads: it shows the image as it was then and changes
// nothing.
class frmDebug : public QWidget {
    Q_OBJECT
  public:
    explicit frmDebug(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr; // column header
    QLabel* Label2 = nullptr; // row labels
    QPlainTextEdit* Text1 = nullptr;

  private:
    void Form_Load();
    void placeControls();

    AppContext& ctx_;
};

// The column header and the row labels as shown.
inline const QString HexdumpHeader = QStringLiteral(" 0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F");
inline const QString HexdumpRowLabels = QStringLiteral("00 01 02 03 04 05 06 07 ");
