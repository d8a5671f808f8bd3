#pragma once
// Fonts and colours of the window, under the names the window's design uses.

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

enum TStylePolice { spRegulier, spGras, spGrasItalique };

// Every font of the window is 16 pixels high; the family is asked for by name and left to
// fontconfig to resolve ("Arial" maps to a metric-compatible face).
QFont PoliceArial(TStylePolice style = spRegulier);
QFont PoliceMsSansSerif(TStylePolice style = spRegulier);

inline const QColor clAqua{0, 255, 255};
inline const QColor clLime{0, 255, 0};
inline const QColor clRed{255, 0, 0};
inline const QColor clNavy{0, 0, 128};
inline const QColor clPurple{128, 0, 128};
inline const QColor clBlue{0, 0, 255};
inline const QColor clBlack{0, 0, 0};

// The desktop's tooltip background.
QColor clInfoBk();

// The widget and its children paint their background in this colour.
void PeindreFond(QWidget* widget, const QColor& couleur);

// Text colour while enabled; a disabled control keeps the style's greyed text so that it
// still looks disabled.
void ColorerTexte(QWidget* widget, QPalette::ColorRole role, const QColor& couleur);
