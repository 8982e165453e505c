#pragma once

class QWidget;

namespace ledclock {

// Hands the keyboard focus to another window of the program while one of its windows
// still has it, as a program may without asking the window manager, and activates it.
void PassFocusTo(QWidget* window);

// Shows a window that the window manager may have minimised, neither minimised nor
// hidden.
void ShowUnminimised(QWidget* window);

}  // namespace ledclock
