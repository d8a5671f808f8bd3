#include "ui/apparence.h"

#include <QApplication>
#include <QWidget>

namespace {
QFont Police(const QString& famille, TStylePolice style) {
  QFont police(famille);
  police.setPixelSize(16);
  police.setBold(style != spRegulier);
  police.setItalic(style == spGrasItalique);
  return police;
}
}  // namespace

QFont PoliceArial(TStylePolice style) { return Police(QStringLiteral("Arial"), style); }

QFont PoliceMsSansSerif(TStylePolice style) {
  return Police(QStringLiteral("MS Sans Serif"), style);
}

QColor clInfoBk() { return QApplication::palette().color(QPalette::ToolTipBase); }

void PeindreFond(QWidget* widget, const QColor& couleur) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, couleur);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void ColorerTexte(QWidget* widget, QPalette::ColorRole role, const QColor& couleur) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Active, role, couleur);
  palette.setColor(QPalette::Inactive, role, couleur);
  widget->setPalette(palette);
}
