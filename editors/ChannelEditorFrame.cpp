/*
 * Implements the window shared by both channel editors. The constructor makes the help tracker,
 * the frequency-box guard and an empty grid. The subclass fills the grid and registers its boxes,
 * then calls finishAndLoad, which adds the buttons, starts the guard and runs the virtual load. OK
 * checks every frequency box, then the tones, and only then runs the store that readControls
 * returned, before closing.
 */
#include "ChannelEditorFrame.h"

#include "ChannelEditorPrompts.h"
#include "ChildWindow.h"
#include "EditorWidgets.h"
#include "FreqBoxGuard.h"
#include "HelpOnFocus.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ChannelEditorFrame::ChannelEditorFrame(AppContext& ctx, const QString& name, const QString& title,
                                       QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(name);
    // Created on first use, gone once closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    help_ = new HelpOnFocus(this, ctx_.shell.HelpTopic);
    // The check reads ctx_.state each time it runs, not as it was at construction.
    guard_ = new FreqBoxGuard(
        this, [this](QLineEdit* box) { return CheckFreqBoxShown(ctx_.prompts, box, ctx_.state); });
    root_ = new QVBoxLayout(this);
    grid_ = new QGridLayout;
    root_->addLayout(grid_);
}

void ChannelEditorFrame::addChannelBoxes(QLineEdit* tx, QLineEdit* rx) {
    for (QLineEdit* box : {tx, rx}) {
        // Boxes are kept as Tx then Rx per channel, which is the order in which CheckAllFreqs
        // reports the index of a refused box.
        freqBoxes_.push_back(box);
        guard_->addBox(box);
    }
    help_->set(tx, "~TX CHANNEL DATA");
    help_->set(rx, "~RX CHANNEL DATA");
}

void ChannelEditorFrame::finishAndLoad() {
    auto* buttons = new QHBoxLayout;
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("OK"));
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    for (auto* b : {cmdOK, cmdCancel}) b->setMinimumWidth(90);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addSpacing(24);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    root_->addSpacing(6);
    root_->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &ChannelEditorFrame::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ChannelEditorFrame::cmdCancel_Click);
    // Escape moves no focus, so a box that holds a refused frequency does not hold it back: the
    // edits go, as they go with the close box.
    CancelOnEscape(this, [this] { cmdCancel_Click(); });
    // Runs after the buttons exist, so they are among the controls it watches.
    guard_->watchControls();

    // Loading comes last because loadControls is virtual and needs the subclass's controls already
    // laid out. The load also writes the sanitised tone codes into the image.
    loadControls();
    ctx_.shell.HelpTopic = "~FREQUENCIES";
}

void ChannelEditorFrame::cmdOK_Click() {
    // A refused box takes the focus, and nothing is read or stored.
    if (QLineEdit* bad = CheckAllFreqBoxes(ctx_.prompts, freqBoxes_, ctx_.state)) {
        guard_->focusBox(bad);
        return;
    }
    const Reading reading = readControls();
    const ToneOutcome outcome = ShowToneIssues(ctx_.prompts, reading.issues);
    if (!outcome.goOn) {
        // A focusRow of -1, from a cancelled warning, leaves the focus where it is.
        if (outcome.focusRow >= 0) encodeList(outcome.focusRow)->setFocus();
        return;
    }
    // The store runs only once the frequency checks and the tone checks have all let the OK go on.
    reading.store();
    CloseChildWindow(this);
}

void ChannelEditorFrame::cmdCancel_Click() {
    CloseChildWindow(this);
}

void ChannelEditorFrame::closeEvent(QCloseEvent* event) {
    // Runs on every close that reaches the window and puts back the resting help topic set aside
    // by finishAndLoad.
    ctx_.shell.HelpTopic = RestingHelpTopic;
    event->accept();
}
