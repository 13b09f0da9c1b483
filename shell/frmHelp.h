#pragma once
#include "AppContext.h"

#include <QWidget>

class QIODevice;
class QListWidget;
class QPushButton;

// The help window: the section of the help text for the current help topic. It loads the section
// once when it opens; a later change of topic shows when it is opened again.
class frmHelp : public QWidget {
    Q_OBJECT
  public:
    frmHelp(AppContext& ctx, QIODevice& helpFile, QWidget* parent = nullptr);

    QListWidget* List1() const { return list1_; }
    // Wide enough for a line of the help text, tall enough for a section.
    QSize sizeHint() const override;

  private:
    void Form_Load();
    void btnClose_Click();

    AppContext& ctx_;
    QIODevice& helpFile_;
    QListWidget* list1_ = nullptr;
    QPushButton* btnClose_ = nullptr;
};
