/*
 * Checks how AccessGesture maps a mouse button and modifier set to a service window: each of three
 * two-modifier left clicks opens its own window, and the keypad flag is disregarded.
 */
#include "AccessGesture.h"

#include <gtest/gtest.h>

TEST(AccessGesture, ThreeCombinationsEachOpenOneWindow) {
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        ServiceWindow opens;
    };
    // All three modifiers together give None, so a combination must match exactly rather than
    // contain a pair.
    const std::vector<Case> cases{
        {Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, ServiceWindow::Specials},
        {Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, ServiceWindow::Variations},
        {Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, ServiceWindow::Hexdump},
        {Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier,
         ServiceWindow::Specials},
        {Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, ServiceWindow::None},
        {Qt::LeftButton, Qt::ControlModifier, ServiceWindow::None},
        {Qt::LeftButton, Qt::NoModifier, ServiceWindow::None},
        {Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier, ServiceWindow::None},
    };
    // EXPECT rather than ASSERT, so every failing case is reported.
    for (const auto& c : cases) EXPECT_EQ(AccessGesture(c.button, c.mods), c.opens);
}
