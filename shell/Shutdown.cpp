#include "Shutdown.h"

#include "TransferHistory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QSessionManager>
#include <QTimer>

#include <cstdlib>
#include <utility>

namespace {
bool quitUnsaved(Prompts& prompts) {
    return ConfirmDataNotSaved(prompts, QStringLiteral("Current data not saved!\r\nQuit program anyway?"));
}
} // namespace

bool ConfirmClose(Prompts& prompts, const ProgramState& state) {
    if (!state.DataSaved && !quitUnsaved(prompts)) return false;
    return Ask(prompts, QStringLiteral("  Are you sure you want to Quit?  "), Buttons::YesNo) == Answer::Yes;
}

bool ConfirmExit(Prompts& prompts, const ProgramState& state) {
    if (!state.DataSaved) return quitUnsaved(prompts);
    return Ask(prompts, QStringLiteral("Quit program?"), Buttons::YesNo, Icon::Exclamation) == Answer::Yes;
}

bool KeepUnsavedAtTheEnd(const AppContext& ctx) {
    if (ctx.state.DataSaved) return true;
    return !ctx.historyFolder.isEmpty() &&
           RecordHistory(ctx.historyFolder, ctx.image.bytes(), HistoryKind::Unsaved);
}

int EndByStopSignal(const AppContext& ctx, std::FILE* err) {
    if (KeepUnsavedAtTheEnd(ctx)) return 0;
    const QString where = ctx.historyFolder.isEmpty() ? QStringLiteral("no history folder")
                                                      : QDir::toNativeSeparators(ctx.historyFolder);
    std::fprintf(err, "ZEV200: ended by the system; the unsaved data could not be kept (%s)\n",
                 qPrintable(where));
    return 1;
}

namespace {
const AppContext* keptAtExit = nullptr;

extern "C" void keepUnsavedAtExit() {
    if (const AppContext* ctx = std::exchange(keptAtExit, nullptr)) EndByStopSignal(*ctx, stderr);
}
} // namespace

KeepUnsavedAtExit::KeepUnsavedAtExit(const AppContext& ctx) {
    // At exit() Qt's objects made after a handler's registration are gone before it runs: a first
    // date formatted later (at the first transfer) gave the entry a name without its time. The
    // keeping's own work is done once before the handler is registered: the entry's name and the
    // pruning of old entries (which every entry written does anyway).
    const QDateTime now = QDateTime::currentDateTime();
    (void)HistoryFileName(HistoryKind::Unsaved, now);
    if (!ctx.historyFolder.isEmpty()) PruneHistory(ctx.historyFolder, now);
    static const bool registered = std::atexit(keepUnsavedAtExit) == 0;
    if (registered) keptAtExit = &ctx;
}

KeepUnsavedAtExit::~KeepUnsavedAtExit() {
    keptAtExit = nullptr;
}

void AnswerSessionEnd(QSessionManager& session, AppContext& ctx) {
    const bool mayAsk = session.allowsInteraction();
    if (!SessionMayEnd(ctx, mayAsk)) session.cancel();
    if (mayAsk) session.release();
}

bool SessionMayEnd(AppContext& ctx, bool mayAsk) {
    // Asked now, also with saved data: once the session has decided to end, a No would keep the
    // program running while the session waits for it to end.
    ctx.shell.QuitConfirmed = mayAsk ? ConfirmClose(ctx.prompts, ctx.state) : KeepUnsavedAtTheEnd(ctx);
    return !mayAsk || ctx.shell.QuitConfirmed;
}

bool ForgetQuitAnswer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Quit:
        // The application's end closes its windows at once, within this event.
        if (watched == QCoreApplication::instance() && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, this, [this] { quitting_ = false; });
        }
        break;
    case QEvent::Close:
        if (!quitting_) shell_.QuitConfirmed = false;
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        shell_.QuitConfirmed = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
