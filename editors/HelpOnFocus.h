#pragma once
#include <QHash>
#include <QObject>

#include <functional>
#include <string>

class QWidget;

// Sets the help topic when a control gets the focus, with the key given for that control.
class HelpOnFocus : public QObject {
    Q_OBJECT
  public:
    HelpOnFocus(QObject* owner, std::string& topic);

    void set(QWidget* control, std::string key);
    void set(QWidget* control, std::function<std::string()> key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::string& topic_;
    QHash<QObject*, std::function<std::string()>> keys_;
};
