/*
 * Each prompt records its request first and then takes its answer from the front of its own queue,
 * so a test can read back every box and dialog in order. When a queue is empty, a message box gets
 * DefaultAnswer, an input box gives Cancel, a file dialog gives an empty name, and the printer
 * dialog declines unless `printer` is set.
 */
#include "ScriptedPrompts.h"

#include "DefaultAnswer.h"

namespace {
template <typename T> T takeFront(std::deque<T>& q, T fallback) {
    if (q.empty()) return fallback;
    T v = q.front();
    q.pop_front();
    return v;
}
} // namespace

Answer ScriptedPrompts::message(const Message& m) {
    messages.push_back(m);
    if (onMessage) onMessage(m);
    return takeFront(answers, DefaultAnswer(m));
}

std::optional<QString> ScriptedPrompts::inputBox(const QString& prompt, const QString& title,
                                                 InputEcho echo) {
    inputPrompts.push_back(title + QLatin1Char('|') + prompt);
    inputEchoes.push_back(echo);
    // An empty queue and a std::nullopt entry both mean Cancel; the nullopt entry is still
    // removed, so the next input box takes the next scripted entry.
    if (inputs.empty() || !inputs.front()) {
        if (!inputs.empty()) inputs.pop_front();
        return std::nullopt;
    }
    const QString text = *inputs.front();
    inputs.pop_front();
    return text;
}

QString ScriptedPrompts::openFileName(const FileDialogRequest& request) {
    openRequests.push_back(request);
    return takeFront(openNames, QString());
}

QString ScriptedPrompts::saveFileName(const FileDialogRequest& request) {
    saveRequests.push_back(request);
    return takeFront(saveNames, QString());
}

bool ScriptedPrompts::choosePrinter(QPrinter& p, int pageCount) {
    ++printerRequests;
    offeredPages = pageCount;
    return printer ? printer(p) : false;
}

QStringList ScriptedPrompts::texts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
}
