#pragma once
// One copy of the program a user session, as desktop applications do: the first start takes a
// name on the session bus; a later start asks that copy to bring its window forward, and ends.
// Two copies on top of each other both listened to the microphone.

#include <QObject>
#include <QPointer>

class QWidget;

class TInstanceUnique : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.example.velmora")

 public:
  // The application's id, as its desktop metadata gives it.
  static constexpr char NomService[] = "org.example.velmora";

  // False when another copy holds the name: it has been asked to show its window. True when the
  // name is this copy's, and also without a session bus (each copy then runs on its own; the
  // journal's safety for two copies still holds).
  bool Prendre();

  // The window brought forward at another start's request.
  void Suivre(QWidget* fenetre) { fenetre_ = fenetre; }

 public Q_SLOTS:
  Q_SCRIPTABLE void Montrer();

 private:
  QPointer<QWidget> fenetre_;
};
