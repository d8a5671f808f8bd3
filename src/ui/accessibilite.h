#pragma once
// What assistive technologies see of the window beyond Qt's defaults: push buttons whose press
// action respects the playback, and the object that announces each verdict.

#include <QWidget>

// Installs the window's accessibility factory; once per process, later calls do nothing.
void InstallerAccessibilite();

// Nothing on screen: a screen reader presents it as a notification each time it is shown, and
// so speaks its text without the focus leaving where it is.
class TAnnonce : public QWidget {
  Q_OBJECT

 public:
  explicit TAnnonce(QWidget* parent);

  void Annoncer(const QString& texte);
};
