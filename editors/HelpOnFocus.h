#pragma once
#include "ProgramState.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <string>

class QWidget;

// Sets HelpTopic when a control gets the focus, with the key given for that control.
class HelpOnFocus : public QObject {
    Q_OBJECT
  public:
    HelpOnFocus(QObject* owner, ProgramState& state);

    void set(QWidget* control, std::string key);
    void set(QWidget* control, std::function<std::string()> key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ProgramState& state_;
    QHash<QObject*, std::function<std::string()>> keys_;
};
