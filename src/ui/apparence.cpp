/*
 * Builds the fonts and the palette that give the window the same look under any desktop theme, and
 * recolours single widgets. The two widget functions copy the widget's present palette, change one
 * role and set it back, so they can be applied in turn to one widget without undoing each other.
 */
#include "ui/apparence.h"

#include <QWidget>
#include <utility>

namespace {
// Both styles other than spRegulier are bold; spGrasItalique is italic as well.
QFont Police(const QString& famille, TStylePolice style) {
  QFont police(famille);
  police.setPixelSize(16);
  police.setBold(style != spRegulier);
  police.setItalic(style == spGrasItalique);
  return police;
}
}  // namespace

QFont PoliceArial(TStylePolice style) {
  return Police(QStringLiteral("Arial"), style);
}

QFont PoliceMsSansSerif(TStylePolice style) {
  return Police(QStringLiteral("MS Sans Serif"), style);
}

// Every role is set, so that none falls back to the desktop's palette.
QPalette PaletteDessinee() {
  const std::pair<QPalette::ColorRole, QColor> couleurs[] = {
      {QPalette::Window, clAqua},
      {QPalette::WindowText, clWindowText},
      {QPalette::Base, clWindow},
      {QPalette::AlternateBase, clWindow},
      {QPalette::Text, clWindowText},
      {QPalette::PlaceholderText, clGrayText},
      {QPalette::Button, clBtnFace},
      {QPalette::ButtonText, clWindowText},
      {QPalette::BrightText, clWhite},
      {QPalette::Light, clWhite},
      {QPalette::Midlight, {227, 227, 227}},
      {QPalette::Mid, {160, 160, 160}},
      {QPalette::Dark, {160, 160, 160}},
      {QPalette::Shadow, {105, 105, 105}},
      {QPalette::Highlight, clHighlight},
      {QPalette::HighlightedText, clWhite},
      {QPalette::ToolTipBase, clInfoBk},
      {QPalette::ToolTipText, clWindowText},
      {QPalette::Link, clBlue},
      {QPalette::LinkVisited, clPurple},
  };
  QPalette palette;
  for (const auto& [role, couleur] : couleurs) palette.setColor(role, couleur);
  // Must follow the loop above: setColor without a group writes all groups, Disabled included, and
  // would overwrite this grey.
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, clGrayText);
  }
  return palette;
}

void PeindreFond(QWidget* widget, const QColor& couleur) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, couleur);
  widget->setPalette(palette);
  // Without this a plain child widget leaves its background to its parent, and the colour would
  // not show.
  widget->setAutoFillBackground(true);
}

void ColorerTexte(QWidget* widget, QPalette::ColorRole role, const QColor& couleur) {
  QPalette palette = widget->palette();
  // The groups are named one by one so that the Disabled colour is left alone.
  palette.setColor(QPalette::Active, role, couleur);
  palette.setColor(QPalette::Inactive, role, couleur);
  widget->setPalette(palette);
}
