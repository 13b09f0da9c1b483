#pragma once
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

// The first window of a run: the product picture with the title and the version for two seconds,
// then it hands over to the main window. A double click or a key press hands over at once.
class frmSplash : public QWidget {
    Q_OBJECT
  public:
    // `showMain` loads and shows the main window; it runs once, at the hand-over.
    explicit frmSplash(std::function<void()> showMain, QWidget* parent = nullptr);

    QTimer& Timer1() { return timer1_; }

    // Hides the window, stops the timer, shows the main window and closes this one for good.
    void HandOver();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::function<void()> showMain_;
    QPixmap picture_;
    QLabel* lblProductName_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QTimer timer1_;
    bool handedOver_ = false;
};
