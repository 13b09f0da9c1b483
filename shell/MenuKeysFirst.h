#pragma once
#include <QObject>

class QMenuBar;

// The menu's shortcut keys run their commands wherever the focus is in the main window and its
// child windows: Ctrl+C opens the common data, Ctrl+X exits and Ctrl+U sends even from a text box,
// which would otherwise take these keys for copy, cut and clearing its line. Dialogs of their own
// (message boxes, file dialogs) keep the keys for their boxes.
class MenuKeysFirst : public QObject {
    Q_OBJECT
  public:
    // Watches every key on its way to a shortcut while `menuBar` lives; the menu bar's window is
    // the window the rule holds for.
    explicit MenuKeysFirst(QMenuBar* menuBar);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMenuBar* menuBar_;
};
