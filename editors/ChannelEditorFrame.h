#pragma once
#include "AppContext.h"
#include "ChannelEditorLogic.h"

#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class FreqBoxGuard;
class HelpOnFocus;

// What both channel editors share: the window (deleted once closed), the grid above an OK/Cancel
// row, the frequency boxes that keep the focus until their text passes, the help topics and the
// OK (all boxes checked, then the tones, then the store). An editor lays out its grid, registers
// its boxes with addChannelBoxes, and gives its load, its reading and the encode list of a row.
class ChannelEditorFrame : public QWidget {
    Q_OBJECT
  public:
    void cmdOK_Click();
    void cmdCancel_Click();

  protected:
    ChannelEditorFrame(AppContext& ctx, const QString& name, const QString& title, QWidget* parent);

    // What the controls hold when OK is pressed: the issues of the tone check and the store that
    // runs when they let the OK go on.
    struct Reading {
        std::vector<ToneIssue> issues;
        std::function<void()> store;
    };

    QGridLayout* grid() const { return grid_; }
    HelpOnFocus* help() const { return help_; }
    // One channel's boxes, in the window's order of checks (Tx then Rx, row by row).
    void addChannelBoxes(QLineEdit* tx, QLineEdit* rx);
    // The last step of an editor's constructor, once its grid is laid out: the OK/Cancel row, the
    // watch of every control, then the load.
    void finishAndLoad();

    void closeEvent(QCloseEvent* event) override;

    AppContext& ctx_;

  private:
    // Fills the controls from the image (which the load sanitises).
    virtual void loadControls() = 0;
    virtual Reading readControls() const = 0;
    // The encode list that takes the focus after a tone error in `row`.
    virtual QWidget* encodeList(int row) const = 0;

    QVBoxLayout* root_ = nullptr;
    QGridLayout* grid_ = nullptr;
    FreqBoxGuard* guard_ = nullptr;
    HelpOnFocus* help_ = nullptr;
    std::vector<QLineEdit*> freqBoxes_;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
