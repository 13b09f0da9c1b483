#include "AccessGesture.h"

ServiceWindow AccessGesture(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (button != Qt::LeftButton) return ServiceWindow::None;
    // Keypad and group-switch states do not count; the three keys must match exactly.
    const auto keys =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (keys == (Qt::ControlModifier | Qt::ShiftModifier)) return ServiceWindow::Specials;
    if (keys == (Qt::ControlModifier | Qt::AltModifier)) return ServiceWindow::Variations;
    if (keys == (Qt::AltModifier | Qt::ShiftModifier)) return ServiceWindow::Hexdump;
    return ServiceWindow::None;
}
