#pragma once
// Desktop palettes as Qt applications receive them from a theme: a dark one and a high-contrast
// one. The documentation's pictures and the readability tests apply them before the window exists.

#include <QColor>
#include <QPalette>

// Every face in one colour with one text colour, as themes of these kinds give them.
inline QPalette PaletteUnie(QColor fond, QColor texte, QColor surbrillance,
                            QColor texteSurbrillance) {
  QPalette palette(texte, fond, fond.lighter(130), fond.darker(130), fond.darker(110), texte, texte,
                   fond, fond);
  palette.setColor(QPalette::ToolTipBase, fond);
  palette.setColor(QPalette::ToolTipText, texte);
  palette.setColor(QPalette::Highlight, surbrillance);
  palette.setColor(QPalette::HighlightedText, texteSurbrillance);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, texte.darker(200));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, texte.darker(200));
  return palette;
}

inline QPalette PaletteSombre() {
  return PaletteUnie({53, 53, 53}, {238, 238, 238}, {42, 130, 218}, Qt::white);
}

inline QPalette PaletteContrasteEleve() {
  return PaletteUnie(Qt::black, Qt::white, {0, 255, 255}, Qt::black);
}
