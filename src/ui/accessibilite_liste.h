#pragma once
// What assistive technologies see of a single-selection list: its entries, the current one
// focused in the list's place, and the selection they can make.

class QAccessibleInterface;
class QListWidget;

QAccessibleInterface* CreerAccessibleListe(QListWidget* liste);
