#include "ui/accessibilite_champ.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QLineEdit>

#include "ui/langue.h"

namespace {
// Qt 6.4's interface for a line edit gives an empty run of text attributes at every offset.
// Orca 43 speaks of a field's line only what lies inside those runs: it said the box's name
// and role, never its value. Here the whole text is one run; the rest answers as Qt's does.
class TAccessibleChamp : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
 public:
  explicit TAccessibleChamp(QLineEdit* champ)
      : QAccessibleWidget(champ, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text type) const override {
    return type == QAccessible::Value ? Lisible() : QAccessibleWidget::text(type);
  }

  QAccessible::State state() const override {
    QAccessible::State etat = QAccessibleWidget::state();
    etat.readOnly = Champ()->isReadOnly();
    etat.editable = !Champ()->isReadOnly();
    etat.passwordEdit = Champ()->echoMode() != QLineEdit::Normal;
    etat.selectableText = true;
    return etat;
  }

  // One run over the whole text, in the window's language: a run without one has Orca ask
  // speech-dispatcher for a voice of no language, and speech-dispatcher 0.11 never answers that.
  QString attributes(int offset, int* debut, int* fin) const override {
    const int n = characterCount();
    const bool dedans = offset >= 0 && offset <= n;
    *debut = dedans ? 0 : -1;
    *fin = dedans ? n : -1;
    return dedans ? u"language:"_qs + CodeLangue(LangueInstallee()) : QString();
  }

  QString text(int debut, int fin) const override {
    return debut > fin ? QString() : Lisible().mid(debut, fin - debut);
  }
  int characterCount() const override { return static_cast<int>(Champ()->text().size()); }

  int cursorPosition() const override { return Champ()->cursorPosition(); }
  void setCursorPosition(int position) override { Champ()->setCursorPosition(position); }

  // A line edit has a single selection.
  int selectionCount() const override { return Champ()->hasSelectedText() ? 1 : 0; }
  void selection(int index, int* debut, int* fin) const override {
    const bool choisi = index == 0 && Champ()->hasSelectedText();
    *debut = choisi ? Champ()->selectionStart() : 0;
    *fin = choisi ? Champ()->selectionEnd() : 0;
  }
  void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
  void removeSelection(int index) override {
    if (index == 0) Champ()->deselect();
  }
  void setSelection(int index, int debut, int fin) override {
    if (index == 0) Champ()->setSelection(debut, fin - debut);
  }

  // A line edit tells where its caret is drawn and no other place: a character's place is
  // measured from the caret's, which already counts the margins and the scrolling.
  QRect characterRect(int offset) const override {
    const QString affiche = Champ()->displayText();
    if (offset < 0 || offset >= affiche.size()) return {};
    const QFontMetricsF mesure(Champ()->font());
    const QRect curseur = Champ()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const qreal x = curseur.x() + mesure.horizontalAdvance(affiche.left(offset)) -
                    mesure.horizontalAdvance(affiche.left(Champ()->cursorPosition()));
    const QRect place(
        QPoint(qRound(x), curseur.y()),
        QSize(qRound(mesure.horizontalAdvance(affiche.at(offset))), curseur.height()));
    return place.translated(Champ()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Champ()->cursorPositionAt(Champ()->mapFromGlobal(point));
  }
  // The caret through the end, then to the start, brings both into view.
  void scrollToSubstring(int debut, int fin) override {
    Champ()->setCursorPosition(fin);
    Champ()->setCursorPosition(debut);
  }

  void deleteText(int debut, int fin) override { replaceText(debut, fin, {}); }
  void insertText(int offset, const QString& texte) override { replaceText(offset, offset, texte); }
  void replaceText(int debut, int fin, const QString& texte) override {
    if (Champ()->isReadOnly()) return;
    Champ()->setText(Champ()->text().replace(debut, fin - debut, texte));
  }

 private:
  QLineEdit* Champ() const { return static_cast<QLineEdit*>(widget()); }

  // What may be read of the text: nothing of a field that hides what is typed.
  QString Lisible() const {
    return Champ()->echoMode() == QLineEdit::Normal ? Champ()->text() : QString();
  }
};
}  // namespace

QAccessibleInterface* CreerAccessibleChamp(QLineEdit* champ) {
  return new TAccessibleChamp(champ);
}
