#pragma once
#include <QWidget>

class QLabel;
class QProgressBar;

// The window that shows how far a send or receive has come: a bar from 0 to 16 with "0%" and
// "100%" above its ends. Each transfer gives it its own caption.
class frmProgressBar : public QWidget {
    Q_OBJECT
  public:
    explicit frmProgressBar(QWidget* parent = nullptr);

    // The window goes when its transfer is done with it; until then the user cannot close it.
    void setClosable(bool closable) { closable_ = closable; }

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The bar is read out by the caption its transfer gives the window.
    void changeEvent(QEvent* event) override;

  private:
    bool closable_ = true;
};
