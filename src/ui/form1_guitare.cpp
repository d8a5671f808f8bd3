// Answering on the guitar: the switch in the "Option" menu, the indicator, and each note heard
// turned into the same answer as a click on its fretboard button, without playing it back.

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <utility>

#include "ui/accessibilite.h"
#include "ui/apparence.h"
#include "ui/controles.h"
#include "ui/form1.h"
#include "ui/jauge_niveau.h"
#include "ui/lecture_protegee.h"
#include "ui/parametres.h"

// Why the guitar is not heard, for a developer: off unless QT_LOGGING_RULES turns it on.
Q_LOGGING_CATEGORY(JournalMicro, "velmora.micro", QtInfoMsg)

namespace {
const QString CleRepondreGuitare = u"Guitare/Repondre"_qs;
// The input chosen, by the sound server's name for it; the default one when absent.
const QString CleEntree = u"Guitare/Entree"_qs;
// A pluck the detector could not tell from its octave or its neighbour.
QString PhraseIncertaine() {
  return QCoreApplication::translate("TForm1", "Note incertaine : rejouez-la.");
}
// Said as the switch is turned, with what the listening then finds.
QString PhraseBascule(bool activee) {
  return activee ? QCoreApplication::translate("TForm1", "Répondre à la guitare : activé.")
                 : QCoreApplication::translate("TForm1", "Répondre à la guitare : désactivé.");
}
// Often enough for a verdict within a few hops of the pluck, seldom enough to cost nothing.
constexpr auto PeriodeEcoute = std::chrono::milliseconds(10);

QString Texte(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The indicator's font, a pixel smaller at a time, until each line of `texte` fits its width and
// all its lines its height: a note name with a sharp, a long state, a capital's accent.
void AjusterPolice(QLabel* label, const QString& texte) {
  QFont police = PoliceMsSansSerif();
  const QRect place = label->contentsRect();
  const auto large = [&] {
    const QFontMetrics mesure(police);
    for (const QString& ligne : texte.split(u'\n'))
      if (mesure.horizontalAdvance(ligne) > place.width()) return true;
    return mesure
               .boundingRect(place, static_cast<int>(label->alignment()) | Qt::TextWordWrap, texte)
               .height() > place.height();
  };
  while (large() && police.pixelSize() > 9) police.setPixelSize(police.pixelSize() - 1);
  if (label->font() != police) label->setFont(police);
}

// What the indicator shows of the state; nothing while the switch is off.
QString TexteEtat(TEtatEcoute etat) {
  switch (etat) {
    case TEtatEcoute::Eteinte:
      return {};
    case TEtatEcoute::AucunMicro:
      return QCoreApplication::translate("TForm1", "Aucun micro");
    case TEtatEcoute::EnPause:
      return QCoreApplication::translate("TForm1", "En pause");
    case TEtatEcoute::Ecoute:
      return QCoreApplication::translate("TForm1", "Écoute");
    case TEtatEcoute::MicroMuet:
      return QCoreApplication::translate("TForm1", "Micro muet");
    case TEtatEcoute::SansDetecteur:
      return QCoreApplication::translate("TForm1", "Écoute impossible.");
  }
  return {};
}

std::string EntreeChoisie() {
  return TParametres().value(CleEntree).toString().toStdString();
}
}  // namespace

void TForm1::ConstruireGuitare() {
  Repondreguitare1 = Option1->addAction(QString());
  Repondreguitare1->setObjectName(u"Repondreguitare1"_qs);
  Repondreguitare1->setCheckable(true);

  // In the free space of the top band, between "Ecouter" and the address.
  // Shown from the start, empty while the switch is off: a screen reader finds it in the window
  // whatever its state.
  IndicateurMicro = CreerLabel(ZoneClient, u"IndicateurMicro"_qs, {337, 8, 108, 28}, {});
  IndicateurMicro->setWordWrap(true);
  IndicateurMicro->setFont(PoliceMsSansSerif());
  NiveauMicro = new TJaugeNiveau(QString(), ZoneClient);
  NiveauMicro->setObjectName(u"NiveauMicro"_qs);
  NiveauMicro->setGeometry(337, 38, 108, 8);
  NiveauMicro->setFocusPolicy(Qt::NoFocus);

  minuterieEcoute_ = new QTimer(this);
  minuterieEcoute_->setInterval(PeriodeEcoute);
  connect(minuterieEcoute_, &QTimer::timeout, this, &TForm1::EcouterGuitare);
  BrancherMicro(sourceAbsente_, detecteurEnAttente_);
}

void TForm1::ConstruireEntreeMicro() {
  Entreemicro1 = Option1->addAction(QString());
  Entreemicro1->setObjectName(u"Entreemicro1"_qs);
}

void TForm1::BrancherMicro(TSourceMicro& source, TFabriqueDetecteur& detecteurs,
                           TDialogueEntreeMicro::TNouvelleSource nouvelle) {
  source_ = &source;
  nouvelleSource_ = std::move(nouvelle);
  source.Choisir(EntreeChoisie());
  ecoute_ = std::make_unique<TEcouteGuitare>(source, detecteurs,
                                             [] { return std::chrono::steady_clock::now(); });
  ecoute_->Accorder({NotePlusGraveManche(accordage_), NotePlusAigueManche(accordage_)});
  // Off at the first start; as left afterwards.
  Repondreguitare1->setChecked(TParametres().value(CleRepondreGuitare, false).toBool());
  AppliquerGuitare();
}

void TForm1::Repondreguitare1Click() {
  TParametres().setValue(CleRepondreGuitare, Repondreguitare1->isChecked());
  basculeADire_ = true;
  AppliquerGuitare();
}

// Nothing is written here: at start-up, writing back the setting just read would cost the first
// paint a file's replacement.
void TForm1::AppliquerGuitare() {
  const bool allumee = Repondreguitare1->isChecked();
  ecoute_->Allumer(allumee);
  if (allumee) {
    minuterieEcoute_->start();
    EcouterGuitare();
  } else {
    minuterieEcoute_->stop();
  }
  AfficherEcoute();
}

// Each note heard while the fretboard is enabled is an answer. While a sequence plays the
// listening is suspended and the fretboard disabled: nothing gets through.
void TForm1::EcouterGuitare() {
  ecoute_->Attendre(Manche.front()->isEnabled() && !TLectureProtegee::EnCours());
  for (const TNoteEntendue& note : ecoute_->Avancer()) {
    // Better no verdict than a red for a note the player may well have got right.
    if (note.Incertaine)
      AnnonceVerdict->Annoncer(PhraseIncertaine());
    else
      Juger(note.Note, mnGuitare);
  }
  AfficherEcoute();
}

// The server is asked for its inputs off the window's thread, by a capture of its own: one that
// never answers holds nothing, and the dialog opens with what it said, or with no input after its
// second.
void TForm1::Entreemicro1Click() {
  if (entreesDemandees_.valid()) return;
  std::unique_ptr<TSourceMicro> demande = nouvelleSource_ ? nouvelleSource_() : nullptr;
  if (demande == nullptr) {
    OuvrirDialogueEntree(source_->Entrees());
    return;
  }
  entreesDemandees_ =
      std::async(std::launch::async, [demande = std::move(demande)] { return demande->Entrees(); });
  if (minuterieEntrees_ == nullptr) {
    minuterieEntrees_ = new QTimer(this);
    minuterieEntrees_->setInterval(PeriodeEcoute);
    connect(minuterieEntrees_, &QTimer::timeout, this, [this] {
      if (entreesDemandees_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
      minuterieEntrees_->stop();
      OuvrirDialogueEntree(entreesDemandees_.get());
    });
  }
  minuterieEntrees_->start();
}

// Opened beside the window, which goes on listening meanwhile.
// The last one is kept, closed, until the next is opened: a screen reader, often seconds behind,
// still asks after its objects, and would find them gone.
void TForm1::OuvrirDialogueEntree(std::vector<TEntreeMicro> entrees) {
  delete dialogueEntree_;
  auto* dialogue =
      new TDialogueEntreeMicro(this, std::move(entrees), EntreeChoisie(), nouvelleSource_);
  dialogueEntree_ = dialogue;
  connect(dialogue, &QDialog::accepted, this, [this, dialogue] {
    const std::string choix = dialogue->Choix();
    TParametres().setValue(CleEntree, QString::fromStdString(choix));
    source_->Choisir(choix);
    ecoute_->Rouvrir();
    if (Repondreguitare1->isChecked()) EcouterGuitare();
  });
  dialogue->open();
}

// Each change of state once, with the source's reason when there is one; returns what a screen
// reader is told of it (the states that stop the answers on the guitar).
QString TForm1::SignalerEcoute() {
  const TEtatEcoute etat = ecoute_->Etat();
  if (etat == etatSignale_) return {};
  const TEtatEcoute avant = std::exchange(etatSignale_, etat);
  const QString raison = QString::fromStdString(ecoute_->Raison());
  if (etat == TEtatEcoute::AucunMicro) {
    qCDebug(JournalMicro).noquote() << u"no input: "_qs + raison;
  } else if (etat == TEtatEcoute::SansDetecteur) {
    qCWarning(JournalMicro).noquote() << u"no note detector: "_qs + raison;
  } else if (etat == TEtatEcoute::MicroMuet) {
    qCDebug(JournalMicro) << "the input has been silent for 10 s: muted or unplugged";
  } else if (avant == TEtatEcoute::AucunMicro || avant == TEtatEcoute::Eteinte) {
    if (ecoute_->Remplacee()) qCDebug(JournalMicro).noquote() << raison;
  }
  if (etat != TEtatEcoute::AucunMicro && etat != TEtatEcoute::MicroMuet &&
      etat != TEtatEcoute::SansDetecteur)
    return {};
  // Said as a sentence.
  const QString texte = TexteEtat(etat);
  return texte.endsWith(u'.') ? texte : texte + u"."_qs;
}

void TForm1::AfficherEcoute() {
  QString dire = SignalerEcoute();
  if (std::exchange(basculeADire_, false)) {
    const QString bascule = PhraseBascule(Repondreguitare1->isChecked());
    dire = dire.isEmpty() ? bascule : bascule + u" "_qs + dire;
  }
  if (!dire.isEmpty()) AnnonceVerdict->Annoncer(dire);
  const QString etat = TexteEtat(ecoute_->Etat());
  QString note, detail;
  const auto& derniere = ecoute_->Derniere();
  const bool incertaine =
      derniere && derniere->Incertaine &&
      (ecoute_->Etat() == TEtatEcoute::Ecoute || ecoute_->Etat() == TEtatEcoute::EnPause);
  if (derniere && !derniere->Incertaine && !etat.isEmpty()) {
    // The notation in force is the one the fretboard shows.
    const bool lettres = NotationAffichee() == ntAngloSaxonne;
    const int cents = static_cast<int>(std::lround(derniere->Cents));
    note =
        tr("Entendu : %1").arg(Texte(NomNote(derniere->Note, lettres ? ntAngloSaxonne : ntLatine)));
    detail = u"%1%2 c"_qs.arg(cents < 0 ? u"-"_qs : u"+"_qs).arg(std::abs(cents));
  }
  // The chosen input absent: said for as long as the default one is listened to.
  if (ecoute_->Remplacee() && !etat.isEmpty())
    note = note.isEmpty() ? tr("entrée par défaut") : tr("%1, entrée par défaut").arg(note);
  const int niveau = static_cast<int>(std::lround(100.0 * std::min(1.0f, ecoute_->Niveau())));
  const bool allumee = !etat.isEmpty();
  NiveauMicro->setVisible(allumee && ecoute_->Etat() != TEtatEcoute::AucunMicro &&
                          ecoute_->Etat() != TEtatEcoute::SansDetecteur);
  // The uncertain pluck's sentence takes both lines until the next note or change of state.
  const QString texte = incertaine       ? tr("Note incertaine :\nrejouez-la.")
                        : note.isEmpty() ? etat
                                         : etat + u"\n"_qs + note;
  if (IndicateurMicro->text() != texte) {
    IndicateurMicro->setText(texte);
    AjusterPolice(IndicateurMicro, texte);
  }
  if (NiveauMicro->value() != niveau) NiveauMicro->setValue(niveau);
  const QString nom = !allumee           ? tr("Micro : éteint")
                      : incertaine       ? tr("Micro : %1").arg(PhraseIncertaine())
                      : note.isEmpty()   ? tr("Micro : %1").arg(etat)
                      : detail.isEmpty() ? tr("Micro : %1, %2").arg(etat, note)
                                         : tr("Micro : %1, %2 %3").arg(etat, note, detail);
  if (IndicateurMicro->accessibleName() != nom) IndicateurMicro->setAccessibleName(nom);
}
