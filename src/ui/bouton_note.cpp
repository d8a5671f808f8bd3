#include "ui/bouton_note.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/apparence.h"

void TBoutonNote::paintEvent(QPaintEvent*) {
  QStylePainter peintre(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  peintre.drawControl(QStyle::CE_PushButtonBevel, option);
  option.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  if (isEnabled()) option.palette.setColor(QPalette::ButtonText, clNavy);
  peintre.drawControl(QStyle::CE_PushButtonLabel, option);
}
