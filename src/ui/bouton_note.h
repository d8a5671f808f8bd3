#pragma once
// A fretboard button: a push button whose caption is navy while it is enabled.

#include <QPushButton>

class TBoutonNote : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  // Only the caption takes the colour. Left in the widget's palette it would make every button
  // a palette of its own, and the style would draw 78 button faces instead of reusing one:
  // a tenth of the time the window takes to first show.
  void paintEvent(QPaintEvent* event) override;
};
