#pragma once
// The program's run from the creation of the main window to the end of its message loop.

#include <functional>
#include <memory>

class TApplication;
class TForm1;

using TFabriqueFenetre = std::function<std::unique_ptr<TForm1>()>;

// Creates the main window, shows it and runs the loop until it closes. An exception on the
// way is shown in one message box and no window is left. Returns the exit code, always 0.
int LancerVelmora(TApplication& application, const TFabriqueFenetre& creerFenetre);
