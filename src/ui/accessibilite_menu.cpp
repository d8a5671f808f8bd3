/*
 * Presents an action of a menu or menu bar to assistive technologies as one entry with a name, a
 * place, a state and something to do. The entry is made only when a menu or bar holding the action
 * is found. It then asks the action for its text and abilities, and that owner for geometry,
 * visibility and the active entry. A submenu, if there is one, is its single child.
 */
#include "ui/accessibilite_menu.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>

namespace {
QString SansEsperluette(QString texte) {
  // Drops each ampersand not followed by another: "&Open" gives "Open", and "A && B" keeps one,
  // giving "A & B".
  return texte.remove(QRegularExpression(u"&(?!&)"_qs));
}

// The menu or menu bar the action was first put in: its entry's place and focus are there.
QWidget* Proprietaire(QAction* action) {
  for (QObject* objet : action->associatedObjects()) {
    // Other kinds of object the action is attached to are passed over, since they have no entry to
    // locate.
    if (qobject_cast<QMenu*>(objet) != nullptr || qobject_cast<QMenuBar*>(objet) != nullptr)
      return static_cast<QWidget*>(objet);
  }
  return nullptr;
}

class TAccessibleElementMenu : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TAccessibleElementMenu(QAction* action, QWidget* proprietaire)
      : action_(action), proprietaire_(proprietaire) {}

  // Either object can be destroyed while this interface lives; the other methods use action_
  // unchecked, so this must hold before they are called.
  bool isValid() const override { return action_ && proprietaire_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    return proprietaire_ ? proprietaire_->window()->windowHandle() : nullptr;
  }

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(proprietaire_.data());
  }
  int childCount() const override { return action_->menu() != nullptr ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && action_->menu() != nullptr
               ? QAccessible::queryAccessibleInterface(action_->menu())
               : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* enfant) const override {
    // Compares the objects behind the interfaces, not the interface pointers.
    return enfant != nullptr && action_->menu() != nullptr && enfant->object() == action_->menu()
               ? 0
               : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* menu = child(0);
    return menu != nullptr && menu->rect().contains(x, y) ? menu : nullptr;
  }

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Name) return SansEsperluette(action_->text());
    if (type == QAccessible::Accelerator && !action_->shortcut().isEmpty())
      return action_->shortcut().toString(QKeySequence::NativeText);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    QRect place;
    if (auto* barre = qobject_cast<QMenuBar*>(proprietaire_.data()))
      place = barre->actionGeometry(action_);
    else if (auto* menu = qobject_cast<QMenu*>(proprietaire_.data()))
      place = menu->actionGeometry(action_);
    // actionGeometry is relative to the owner, while a screen position is expected: an entry at
    // (10, 5) in a menu at (200, 100) gives (210, 105).
    return proprietaire_ ? place.translated(proprietaire_->mapToGlobal(QPoint(0, 0))) : place;
  }

  QAccessible::Role role() const override {
    return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }

  QAccessible::State state() const override {
    QAccessible::State etat;
    // An entry of a closed menu is invisible even though its action is still marked visible.
    if (!proprietaire_ || !proprietaire_->isVisible() || !action_->isVisible())
      etat.invisible = true;
    QAction* active = nullptr;
    if (auto* barre = qobject_cast<QMenuBar*>(proprietaire_.data()))
      active = barre->activeAction();
    else if (auto* menu = qobject_cast<QMenu*>(proprietaire_.data()))
      active = menu->activeAction();
    etat.focusable = !action_->isSeparator();
    // An entry has no keyboard focus of its own; being its owner's active action stands for it.
    etat.focused = active == action_;
    etat.disabled = action_->isSeparator() || !action_->isEnabled();
    etat.checkable = action_->isCheckable();
    etat.checked = action_->isChecked();
    return etat;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override {
    if (action_->isSeparator()) return {};
    // One action is offered: showing the submenu where there is one, pressing otherwise.
    return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  void doAction(const QString& nom) override {
    if (!action_->isEnabled()) return;
    if (nom == pressAction()) {
      action_->trigger();
      return;
    }
    if (nom != showMenuAction()) return;
    // Works as a toggle: a submenu already on screen is hidden, otherwise the entry is made active
    // in its bar or menu.
    if (action_->menu() != nullptr && action_->menu()->isVisible()) {
      action_->menu()->hide();
    } else if (auto* barre = qobject_cast<QMenuBar*>(proprietaire_.data())) {
      barre->setActiveAction(action_);
    } else if (auto* menu = qobject_cast<QMenu*>(proprietaire_.data())) {
      menu->setActiveAction(action_);
    }
  }

 private:
  // Neither pointer owns its object; each becomes null when that object is destroyed.
  QPointer<QAction> action_;
  QPointer<QWidget> proprietaire_;
};
}  // namespace

QAccessibleInterface* CreerAccessibleElementMenu(QAction* action) {
  QWidget* proprietaire = Proprietaire(action);
  // Null tells the caller that no menu or menu bar holds this action.
  return proprietaire != nullptr ? new TAccessibleElementMenu(action, proprietaire) : nullptr;
}
