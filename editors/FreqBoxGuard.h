#pragma once
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

// Keeps the focus in a frequency box until its text passes the check. The check runs when the
// focus is about to leave the box for another control of the window: a mouse press on the control
// (OK and Cancel included), a focus change by Tab, or any other focus change inside the window.
// On refusal the box keeps the focus and the press that would have moved it is swallowed, so the
// other control does nothing. Both channel editors use it.
class FreqBoxGuard : public QObject {
    Q_OBJECT
  public:
    // `check` snaps the box text, shows any message and says whether the box may be left.
    using Check = std::function<bool(QLineEdit*)>;

    FreqBoxGuard(QWidget* window, Check check);

    void addBox(QLineEdit* box);
    // Watches every control of the window; call once the window is built.
    void watchControls();
    // Moves the focus into a box on the window's own account (no check of the box left).
    void focusBox(QLineEdit* box);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isBox(QObject* o) const;
    bool isControl(QWidget* w) const;
    // Runs the check of the box that holds the focus; true when the focus may move on.
    bool leaveArmed();
    void refuse(QWidget* taker);

    QWidget* window_;
    Check check_;
    std::vector<QLineEdit*> boxes_;
    QPointer<QLineEdit> armed_; // the box last entered and not yet checked
    QPointer<QWidget> blocked_; // the control whose pending mouse press is swallowed
    bool checking_ = false;
};
