#pragma once
#include <Qt>

// The hidden service access: a left click on the toolbar's service spot with one of three
// modifier combinations opens one service window.
//   Ctrl+Shift  specials (1st IF, dual tone decode switch)
//   Ctrl+Alt    variations (customer variant)
//   Alt+Shift   hexdump of the image
enum class ServiceWindow { None, Specials, Variations, Hexdump };

ServiceWindow AccessGesture(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
