#pragma once
// For the start-up benchmark's child programs: says on standard output when the main window
// has first been painted, then ends the program's loop.

class QApplication;

void SignalerPremierAffichage(QApplication& application);
