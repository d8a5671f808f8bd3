/*
 * Presents a list widget to assistive technologies as a list whose children are its rows. The
 * list's interface makes an entry object for a row when that row is first asked for, registers it
 * with QAccessible and keeps its id at the index equal to the row number. Entries store no text or
 * state: they read the list by row number at every call, so they follow its content without being
 * told of changes. Choices made through an entry's action or through the table interface both end
 * in Choisir, which works on the list's selection model.
 */
#include "ui/accessibilite_liste.h"

#include <QAccessibleWidget>
#include <QListWidget>
#include <QPointer>
#include <vector>

namespace {
// Qt returns the interface it already holds for the widget, or makes one if there is none yet.
QAccessibleInterface* InterfaceDe(QListWidget* liste) {
  return QAccessible::queryAccessibleInterface(liste);
}

// The user's way in: a selection that is neither toggled nor emptied behind the list's back, so
// that the list's handler runs for every choice.
void Choisir(QListWidget* liste, int ligne, bool choisir) {
  // A row outside the list, such as -1 or the count itself, gives an invalid index, and the
  // selection stays as it was.
  const QModelIndex index = liste->model()->index(ligne, 0, liste->rootIndex());
  if (!index.isValid()) return;
  // Choosing clears the previous selection in the same step; Deselect touches this row only. The
  // current entry does not move, since select() changes the selection alone.
  liste->selectionModel()->select(
      index, choisir ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Deselect);
}

// One row, known by its number and not by its item. If the first of three rows is removed, the
// object for row 1 then reads the text that used to be in row 2.
class TAccessibleEntree : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TAccessibleEntree(QListWidget* liste, int ligne) : liste_(liste), ligne_(ligne) {}

  // Assistive technologies may hold an entry longer than its row exists. When a list of five
  // shrinks to three, rows 3 and 4 become invalid, and valid again if it grows back.
  bool isValid() const override { return liste_ && ligne_ < liste_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return liste_ ? liste_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return InterfaceDe(liste_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text type) const override {
    return type == QAccessible::Name && isValid() ? liste_->item(ligne_)->text() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    // The rectangle is in the viewport's coordinates, so the viewport maps it to the screen;
    // mapping from the list itself would ignore its frame.
    const QRect place = liste_->visualItemRect(liste_->item(ligne_));
    return {liste_->viewport()->mapToGlobal(place.topLeft()), place.size()};
  }

  QAccessible::Role role() const override { return QAccessible::ListItem; }

  QAccessible::State state() const override {
    QAccessible::State etat;
    if (!isValid()) return etat;
    etat.focusable = true;
    etat.selectable = true;
    etat.selected = liste_->item(ligne_)->isSelected();
    // Both conditions count: the current row is kept while the keyboard is elsewhere. The list's
    // own state() gives up the focus in favour of this entry.
    etat.focused = liste_->hasFocus() && liste_->currentRow() == ligne_;
    etat.disabled = !liste_->isEnabled();
    etat.invisible = !liste_->isVisible();
    // Offscreen means scrolled wholly out of the viewport; a row partly in view still intersects
    // it.
    etat.offscreen =
        !liste_->viewport()->rect().intersects(liste_->visualItemRect(liste_->item(ligne_)));
    return etat;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {toggleAction()}; }
  // Asks for the opposite of the row's present state, so a selected row is deselected. Other
  // action names are ignored.
  void doAction(const QString& action) override {
    if (action == toggleAction() && isValid()) {
      Choisir(liste_, ligne_, !liste_->item(ligne_)->isSelected());
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Becomes null when the list is destroyed, which isValid() tests before the row is used.
  QPointer<QListWidget> liste_;
  int ligne_;
};

class TAccessibleListe : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TAccessibleListe(QListWidget* liste) : QAccessibleWidget(liste, QAccessible::List) {}
  // The entries are registered with QAccessible under their ids, and are deleted along with the
  // list's interface.
  ~TAccessibleListe() override {
    for (const QAccessible::Id id : entrees_) QAccessible::deleteAccessibleInterface(id);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The focus is on the current entry: a screen reader that looks below the list for the
  // focused object must find that entry, not the list.
  QAccessible::State state() const override {
    QAccessible::State etat = QAccessibleWidget::state();
    if (Liste()->currentItem() != nullptr) etat.focused = false;
    return etat;
  }

  int childCount() const override { return Liste()->count(); }

  QAccessibleInterface* child(int ligne) const override {
    if (ligne < 0 || ligne >= Liste()->count()) return nullptr;
    // Rows are filled in without gaps, so that position and row number stay equal: with two
    // entries made, asking for row 4 makes 2, 3 and 4. Later calls return the same objects.
    while (entrees_.size() <= static_cast<std::size_t>(ligne)) {
      entrees_.push_back(QAccessible::registerAccessibleInterface(
          new TAccessibleEntree(Liste(), static_cast<int>(entrees_.size()))));
    }
    return QAccessible::accessibleInterface(entrees_[static_cast<std::size_t>(ligne)]);
  }

  // Compares addresses among the entries already made; anything else gives -1.
  int indexOfChild(const QAccessibleInterface* enfant) const override {
    for (std::size_t i = 0; i < entrees_.size(); ++i) {
      if (QAccessible::accessibleInterface(entrees_[i]) == enfant) return static_cast<int>(i);
    }
    return -1;
  }

  QAccessibleInterface* focusChild() const override {
    // Without a current entry currentRow() is -1, for which child() returns null.
    return Liste()->hasFocus() ? child(Liste()->currentRow()) : nullptr;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    // The point comes in screen coordinates, while itemAt() expects the viewport's. Blank space
    // below the last row has no item and gives null.
    const QPoint point = Liste()->viewport()->mapFromGlobal(QPoint(x, y));
    QListWidgetItem* element = Liste()->itemAt(point);
    return element != nullptr ? child(Liste()->row(element)) : nullptr;
  }

  // One column, one entry a row.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int columnCount() const override { return 1; }
  int rowCount() const override { return Liste()->count(); }
  int selectedCellCount() const override { return static_cast<int>(selectedRows().size()); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return selectedCellCount(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cellules;
    for (const int ligne : selectedRows()) cellules << child(ligne);
    return cellules;
  }
  QList<int> selectedColumns() const override { return {}; }
  // The other selection queries on rows and cells are derived from this list, so they agree with
  // one another.
  QList<int> selectedRows() const override {
    QList<int> lignes;
    for (const QListWidgetItem* element : Liste()->selectedItems()) lignes << Liste()->row(element);
    return lignes;
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int ligne) const override { return selectedRows().contains(ligne); }
  bool selectRow(int ligne) override {
    Choisir(Liste(), ligne, true);
    return true;
  }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int ligne) override {
    Choisir(Liste(), ligne, false);
    return true;
  }
  bool unselectColumn(int) override { return false; }
  QAccessibleInterface* cellAt(int ligne, int colonne) const override {
    return colonne == 0 ? child(ligne) : nullptr;
  }
  // The entries are made once and read from the list each time they are asked about.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  QListWidget* Liste() const { return static_cast<QListWidget*>(widget()); }

  // Mutable because child() is const yet adds to it on demand. It never shrinks; child() checks
  // the row against the list's present count first.
  mutable std::vector<QAccessible::Id> entrees_;
};
}  // namespace

QAccessibleInterface* CreerAccessibleListe(QListWidget* liste) {
  return new TAccessibleListe(liste);
}
