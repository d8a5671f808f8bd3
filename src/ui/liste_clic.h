#pragma once
// A single-selection list that tells apart what the user selects from what the program selects.

#include <QListWidget>
#include <functional>

class TListBoxClic : public QListWidget {
 public:
  explicit TListBoxClic(QWidget* parent);

  // Runs after every selection the user makes: a mouse click on an item (the one already
  // selected included) or a key that moves the selection. Setting the current row from code
  // never runs it, so a handler may correct the selection it was called for.
  std::function<void()> OnClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Clic();

  bool boutonEnfonce_ = false;
  int ligneAvantClic_ = -1;
};
