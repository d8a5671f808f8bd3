#pragma once
// The application object: one per process, with the program icon, and the place where an
// exception that escapes an event handler is caught and shown.

#include <QApplication>
#include <exception>
#include <functional>

class TApplication : public QApplication {
  Q_OBJECT

 public:
  // Shows one error message; by default a critical message box titled with the application's
  // name, "velmora".
  using TAfficheurErreur = std::function<void(const QString& message)>;

  TApplication(int& argc, char** argv);

  // Delivers the event. Handlers catch their own exceptions; one that escapes elsewhere, out of
  // a paint for instance, is shown here and the loop goes on.
  bool notify(QObject* destinataire, QEvent* evenement) override;

  void AfficherErreur(const std::exception& erreur) const;
  void DefinirAfficheurErreur(TAfficheurErreur afficheur) { afficheur_ = std::move(afficheur); }

 private:
  TAfficheurErreur afficheur_;
};

// Shows an exception that a handler let out, in the application's standard way.
void AfficherErreurGestionnaire(const std::exception& erreur);
