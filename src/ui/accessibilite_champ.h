#pragma once
// What assistive technologies see of a one-line text field: its text, caret and selection as
// Qt's own interface gives them, but the whole text in a single run of text attributes, so that
// a screen reader reads it.

class QAccessibleInterface;
class QLineEdit;

QAccessibleInterface* CreerAccessibleChamp(QLineEdit* champ);
