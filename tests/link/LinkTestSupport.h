#pragma once
// What the link's tests share: a timer driven by hand, a program context over memory, the window
// hooks that write down what they are asked, and images to transfer.
#include "AppContext.h"
#include "Band.h"
#include "CheckSum.h"
#include "LinkTimer.h"
#include "ScriptedPrompts.h"
#include "TransferProcedures.h"

#include <QStringList>

class ManualTimer : public LinkTimer {
    Q_OBJECT
  public:
    void start(int ms) override { armedMs = ms; }
    void stop() override { armedMs = -1; }
    // Lets the armed time pass.
    void fire() {
        armedMs = -1;
        emit expired();
    }
    int armedMs = -1;
};

struct TestContext {
    ProgramData data;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    AppContext ctx{data.image, data.state, settings, prompts, QString()};

    TestContext() {
        BuildDefaultImage(data.image, data.state);
        UpdateCheckSum(data.image);
    }
};

// Records every hook call of a send or receive, and every box, in one log.
struct WindowLog {
    QStringList log;
    bool ended = false;

    TransferWindows windows() {
        TransferWindows w;
        w.closeEditors = [this] { log << QStringLiteral("closeEditors"); };
        w.showProgress = [this](const QString& c) { log << QStringLiteral("show:") + c; };
        w.setProgress = [this](int v) { log << QStringLiteral("progress:%1").arg(v); };
        w.closeProgress = [this] { log << QStringLiteral("closeProgress"); };
        w.ended = [this] {
            log << QStringLiteral("ended");
            ended = true;
        };
        return w;
    }
    void watch(ScriptedPrompts& prompts) {
        prompts.onMessage = [this](const Message& m) { log << QStringLiteral("box:") + m.text; };
    }
};

// A 14-channel image of band 5 (806-824 MHz), checksum set.
inline MemoryImage::Bytes Band5Image() {
    MemoryImage image;
    ProgramState state;
    state.FreqBand = 5;
    BuildDefaultImage(image, state);
    SetModel(image, state, 14);
    UpdateCheckSum(image);
    return image.bytes();
}
