#include "ui/bouton_note.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "ui/apparence.h"

// As the style draws a push button, but with the navy caption set here, so that all 78 buttons
// share one palette.
void TBoutonNote::paintEvent(QPaintEvent*) {
  QStylePainter peintre(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  peintre.drawControl(QStyle::CE_PushButtonBevel, option);

  QStyleOptionButton libelle = option;
  libelle.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  if (isEnabled()) libelle.palette.setColor(QPalette::ButtonText, clNavy);
  peintre.drawControl(QStyle::CE_PushButtonLabel, libelle);

  // Keyboard users must see which position has the focus.
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
    peintre.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}
