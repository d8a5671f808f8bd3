#pragma once
// Menu entries as a screen reader expects them: focusable, so that it follows the arrows through
// them, and checkable where they are, so that an unchecked switch is said to be unchecked.

class QAccessibleInterface;
class QAction;

// Nothing for an action that is in no menu nor menu bar: Qt's own default stands.
QAccessibleInterface* CreerAccessibleElementMenu(QAction* action);
