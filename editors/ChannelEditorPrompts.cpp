/*
 * Shows the outcomes of the channel-editor checks through Prompts. Tone issues become message
 * boxes, shown in order. A refused frequency shows a range message. Snapped texts are written back
 * into the boxes.
 */
#include "ChannelEditorPrompts.h"

#include "EditorWidgets.h"
#include "Frequency.h"

#include <QLineEdit>

ToneOutcome ShowToneIssues(Prompts& prompts, const std::vector<ToneIssue>& issues) {
    for (const ToneIssue& issue : issues) {
        const QString text = QString::fromStdString(issue.text);
        if (issue.kind == ToneIssue::Kind::Error) {
            Tell(prompts, text, Icon::Critical, QString::fromLatin1(ToneErrorTitle));
            // An error stops at once and carries its focus row; any later issues are never shown.
            return {false, issue.focusRow};
        }
        // Any answer other than Ok stops without moving the focus.
        if (Ask(prompts, text, Buttons::OkCancel, Icon::Information) != Answer::Ok) return {false, -1};
    }
    // The default outcome goes on storing.
    return {};
}

namespace {
void showRangeMessage(Prompts& prompts, const std::string& text) {
    Tell(prompts, QString::fromStdString(text), Icon::None, QString::fromLatin1(RangeErrorTitle));
}
} // namespace

bool CheckFreqBoxShown(Prompts& prompts, QLineEdit* box, const ProgramState& state) {
    const std::string text = FreqBoxText(box).toStdString();
    const FreqCheck check = CheckFreqBox(text, state);
    box->setText(QString::fromStdString(check.boxText));
    // Like CheckAllFreqs, this judges the raw text, while the box already shows the snapped one.
    if (FreqBoxAcceptable(text, state)) return true;
    // Falls back to the general range message when CheckFreqBox gave no message of its own.
    showRangeMessage(prompts, check.message.empty() ? RangeMessage(state) : check.message);
    return false;
}

QLineEdit* CheckAllFreqBoxes(Prompts& prompts, const std::vector<QLineEdit*>& boxes,
                             const ProgramState& state) {
    std::vector<std::string> texts;
    texts.reserve(boxes.size());
    for (QLineEdit* box : boxes) texts.push_back(FreqBoxText(box).toStdString());
    std::vector<std::string*> refs;
    for (auto& t : texts) refs.push_back(&t);
    const int bad = CheckAllFreqs(refs, state);
    // If box 2 is refused, boxes 0 to 2 get their snapped texts, matching CheckAllFreqs, which
    // stops at the first refused box.
    const std::size_t shown = bad < 0 ? boxes.size() : static_cast<std::size_t>(bad) + 1;
    for (std::size_t i = 0; i < shown; ++i) boxes[i]->setText(QString::fromStdString(texts[i]));
    if (bad < 0) return nullptr;
    // On this path the message is always the general one, whatever CheckFreqBox would have said.
    showRangeMessage(prompts, RangeMessage(state));
    return boxes[static_cast<std::size_t>(bad)];
}
