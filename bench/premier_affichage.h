#pragma once
// For the start-up benchmark's child programs: says on standard output when the main window
// has first been painted, then ends the program's loop.

class QApplication;

// Says it and ends the loop; for a program that runs it after its first paint itself.
void SignalerAffichage();
void SignalerPremierAffichage(QApplication& application);
