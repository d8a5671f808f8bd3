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
inline const QColor clWhite{255, 255, 255};

// The system colours of the window's design, fixed: taken from the desktop's theme they would
// meet the fixed text colours above at any contrast, down to none.
inline const QColor clWindowText = clBlack;
inline const QColor clInfoBk{255, 255, 225};
inline const QColor clBtnFace{240, 240, 240};
inline const QColor clWindow = clWhite;
inline const QColor clHighlight = clNavy;
inline const QColor clGrayText{100, 100, 100};  // still 4.5:1 on every face above

// Every role a control of the client area draws with, in the colours of the design.
QPalette PaletteDessinee();

// The widget and its children paint their background in this colour.
void PeindreFond(QWidget* widget, const QColor& couleur);

// Text colour while enabled; a disabled control keeps the style's greyed text so that it
// still looks disabled.
void ColorerTexte(QWidget* widget, QPalette::ColorRole role, const QColor& couleur);
