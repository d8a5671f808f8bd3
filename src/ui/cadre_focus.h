#pragma once
// The keyboard focus drawn the same plain way on every control of the window.

#include <QColor>
#include <QPointer>
#include <QWidget>

// A ring drawn around whichever control of the area has the focus, over its neighbours but
// transparent to the mouse, and moving with it. Styles draw focus faintly, some not at all on a
// coloured window.
class TCadreFocus : public QWidget {
  Q_OBJECT

 public:
  static constexpr int Epaisseur = 2;
  static constexpr int Ecart = 1;  // between the control and the ring

  TCadreFocus(QWidget* zone, const QColor& couleur);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void Suivre(QWidget* focus);

  QPointer<QWidget> zone_;
  QPointer<QWidget> suivi_;  // the control ringed, watched for moves
  QColor couleur_;
};
