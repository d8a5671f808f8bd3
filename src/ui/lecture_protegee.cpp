/*
 * While an instance exists, it filters the application's events: the constructor installs the
 * filter and raises the shared count behind EnCours(), and the destructor undoes both. Patienter()
 * delivers what is queued, and eventFilter() sees it first, dropping input and only remembering a
 * request to close the window. The destructor makes that request again.
 */
#include "ui/lecture_protegee.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
bool EstSaisie(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}
}  // namespace

TLectureProtegee::TLectureProtegee(QWidget* fenetre) : fenetre_(fenetre) {
  QCoreApplication::instance()->installEventFilter(this);
  ++enCours_;
}

TLectureProtegee::~TLectureProtegee() {
  // A count rather than a flag: with two overlapping instances it goes 2, then 1, and EnCours()
  // stays true until the last one ends.
  --enCours_;
  QCoreApplication::instance()->removeEventFilter(this);
  if (fermetureDemandee_ && fenetre_) {
    // Queued, so that it takes effect after the handler that plays, as a close request that
    // waited for it would.
    QMetaObject::invokeMethod(
        fenetre_,
        [fenetre = fenetre_] {
          if (fenetre) fenetre->close();
        },
        Qt::QueuedConnection);
  }
}

void TLectureProtegee::Patienter() {
  QCoreApplication::processEvents();
}

bool TLectureProtegee::eventFilter(QObject* destinataire, QEvent* evenement) {
  if (evenement->type() == QEvent::Close && destinataire == fenetre_) {
    fermetureDemandee_ = true;
    // Returning true alone would leave the close event accepted, and Qt would then close the
    // window.
    evenement->ignore();
    return true;
  }
  return EstSaisie(evenement->type());
}
