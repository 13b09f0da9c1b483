#pragma once
#include "AppContext.h"
#include "EditorFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

// A program with scripted boxes, and helpers to show and look into a window.
struct WindowProgram : Program {
    using Program::Program;
    ScriptedPrompts prompts;
    AppContext ctx{image, state, settings, prompts, QString()};
};

template <typename T> T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Shows a window on its own and makes it the active one, so that focus changes are real.
inline void ShowActive(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Lets a window closed with deleteLater go away.
inline void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
