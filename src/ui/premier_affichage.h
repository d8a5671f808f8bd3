#pragma once
// Runs something once the first window has been painted for the first time.

#include <functional>

class QApplication;

// The action runs from the event loop, right after the first window's first frame is drawn
// (children included), and only once.
void ApresPremierAffichage(QApplication& application, std::function<void()> action);
