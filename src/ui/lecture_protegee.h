#pragma once
// Keeps the window alive while a sequence plays on the user-interface thread, without letting
// the user act on it.

#include <QObject>
#include <QPointer>
#include <QWidget>

// For the lifetime of one playback: the desktop's events go on being handled (painting, the
// window manager's liveness checks), mouse and keyboard input is dropped, and a request to close
// the window is held back and made again once the playback handler has returned.
class TLectureProtegee : public QObject {
  Q_OBJECT

 public:
  explicit TLectureProtegee(QWidget* fenetre);
  ~TLectureProtegee() override;
  TLectureProtegee(const TLectureProtegee&) = delete;
  TLectureProtegee& operator=(const TLectureProtegee&) = delete;

  // Handles what is pending; the player calls it every few milliseconds.
  static void Patienter();

  // While true, no handler may run: whatever reaches one, an accessibility action or a click
  // timed before, is refused where handlers are dispatched.
  static bool EnCours() { return enCours_ > 0; }

  // Whether the window was asked to close meanwhile: the playback should stop, and the window
  // closes as the guard ends.
  bool FermetureDemandee() const { return fermetureDemandee_; }

 protected:
  bool eventFilter(QObject* destinataire, QEvent* evenement) override;

 private:
  QPointer<QWidget> fenetre_;
  bool fermetureDemandee_ = false;
  static inline int enCours_ = 0;
};
