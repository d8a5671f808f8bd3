// Runs the program as velmora does, from wherever it is placed, and says on standard output what
// its start-up mapped and what its modules did, for the start-up and installation checks:
//   sonde_demarrage            the heavy libraries mapped at the first paint
//   sonde_demarrage guitare    then turns "Répondre à la guitare" on (unless left on) and waits for
//                              the detector's module, or for the indicator to say it is missing
//   sonde_demarrage progres    then opens "Progrès", twice, and says what the window did
// then checks that the exercise still takes a length and draws a sequence, and quits.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string_view>

#include "ui/programme.h"

namespace {
// What start-up should leave for later: the detector and its libraries, the charts and OpenGL.
constexpr std::string_view Lourdes[] = {"libaubio",          "libavcodec",   "libfftw3",
                                        "libQt6Charts",      "libQt6OpenGL", "libvelmora-detecteur",
                                        "libvelmora-progres"};

// The heavy libraries mapped now, each once, in the order of Lourdes.
QString Chargees() {
  QFile cartes(u"/proc/self/maps"_qs);
  if (!cartes.open(QIODevice::ReadOnly)) return u"(maps unreadable)"_qs;
  const QString texte = QString::fromUtf8(cartes.readAll());
  QStringList noms;
  for (const std::string_view lourde : Lourdes) {
    const QString nom = QString::fromUtf8(lourde.data(), static_cast<qsizetype>(lourde.size()));
    if (texte.contains(u"/"_qs + nom)) noms << nom;
  }
  return noms.isEmpty() ? u"-"_qs : noms.join(u' ');
}

void Dire(const QString& ligne) {
  std::printf("%s\n", ligne.toUtf8().constData());
  std::fflush(stdout);
}

QMainWindow* Fenetre() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<QMainWindow*>(w)) return f;
  return nullptr;
}

template <typename T>
T* Element(const char* nom) {
  return Fenetre()->findChild<T*>(QString::fromLatin1(nom));
}

void Guitare() {
  auto* interrupteur = Element<QAction>("Repondreguitare1");
  if (!interrupteur->isChecked()) interrupteur->trigger();
  auto* indicateur = Element<QLabel>("IndicateurMicro");
  // The loader maps the module, then aubio, then aubio's own libraries: what is read while it
  // is at work would miss some. Either all of them, or the sentence.
  const auto charge = [] {
    const QString cartes = Chargees();
    for (const auto* nom : {"libvelmora-detecteur", "libaubio", "libavcodec", "libfftw3"})
      if (!cartes.contains(QString::fromLatin1(nom))) return false;
    return true;
  };
  const bool fini = QTest::qWaitFor(
      [&] { return charge() || indicateur->text() == u"Écoute impossible."_qs; }, 20000);
  Dire(u"guitare: %1 | %2"_qs.arg(fini ? indicateur->text() : u"(waited 20 s)"_qs, Chargees()));
}

void Progres() {
  auto* progres = Element<QAction>("Progres1");
  auto* label = Element<QLabel>("LabelProgres");
  for (int fois = 1; fois <= 2; ++fois) {
    progres->trigger();
    QDialog* ouverte = nullptr;
    for (QDialog* d : Fenetre()->findChildren<QDialog*>())
      if (d->isVisible()) ouverte = d;
    Dire(u"progres %1: %2 | %3 | %4"_qs.arg(fois)
             .arg(ouverte != nullptr   ? u"ouverte"_qs
                  : label->isVisible() ? label->text()
                                       : u"-"_qs)
             .arg(progres->isEnabled() ? u"active"_qs : u"grisee"_qs)
             .arg(Chargees()));
    if (ouverte != nullptr) ouverte->close();
  }
}
}  // namespace

int main(int argc, char* argv[]) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  return ExecuterVelmora(argc, argv, [mode] {
    Dire(u"premier-affichage: "_qs + Chargees());
    // Once the program has done what it leaves until after the first paint.
    QTimer::singleShot(0, [mode] {
      if (mode == "guitare") Guitare();
      if (mode == "progres") Progres();
      Element<QPushButton>("ButtonNbNotes")->click();
      Element<QPushButton>("Button_nouvellenote")->click();
      Dire(Element<QPushButton>("Button_question")->isEnabled() ? u"exercice: ok"_qs
                                                                : u"exercice: en panne"_qs);
      QCoreApplication::quit();
    });
  });
}
