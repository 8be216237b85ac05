#pragma once
// Bringing a window of the program forward.
class QWidget;

// Raises Window and gives it the keyboard focus.
void BringWindowForward(QWidget* Window);
