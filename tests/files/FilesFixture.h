/*
 * Gives each file test its own temporary program folder, the start-up image and state in a
 * ProgramData, an in-memory settings store and prompts answered from a script, all tied into one
 * AppContext rooted at that folder. SetUp sets the help topic to "~ABOUT" so a test can check that
 * a command puts it back.
 */
#pragma once
#include "AppContext.h"
#include "ScriptedPrompts.h"
#include "StartUp.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A program folder of its own, the start-up image and state, boxes answered from a script.
class FilesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        StartUpImage(data.image, data.state, settings);
        ctx.shell.HelpTopic = "~ABOUT";
    }

    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray readFile(const QString& name) const {
        QFile f(path(name));
        // A file that cannot be opened reads as an empty array, so a missing file and an empty one
        // look the same here.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray bytesOf(const MemoryImage& image) {
        return QByteArray(reinterpret_cast<const char*>(image.bytes().data()), mm::ImageSize);
    }

    QTemporaryDir dir;
    ProgramData data;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    // Declared after every member it takes, so those are built first; moved above them, it would
    // be handed members not yet constructed.
    AppContext ctx{data.image, data.state, settings, prompts, dir.path()};
    int editorCloses = 0;
    // Only counts its calls, so a test can tell how often editors were asked to close.
    std::function<void()> closeEditors = [this] { ++editorCloses; };
};
