#include "ui/dialogue_entree_micro.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/jauge_niveau.h"

namespace {
// The meter reads 0 at -60 dB and full at 0 dB: a guitar's level is judged on a log scale.
constexpr double PlancherDb = -60.0;
constexpr auto PeriodeMesure = std::chrono::milliseconds(50);
// The level in words comes from the recent peak, which falls by 20 dB over 2 s of quiet so that
// one loud pluck is judged for a while. The detector hears a guitar peaking down to -40 dBFS; a
// peak this close to full scale is clipped or about to be.
constexpr double OubliCrete = 0.9441;   // per PeriodeMesure: 10^(-1/40)
constexpr double CreteFaible = 0.0056;  // -45 dBFS
constexpr double CreteSaturee = 0.89;   // -1 dBFS
}  // namespace

QString PhraseSansEntree() {
  return QCoreApplication::translate("TDialogueEntreeMicro",
                                     "Aucune entrée : seules les sorties sont disponibles.");
}

QString AvisNiveau(double crete) {
  if (crete >= CreteSaturee)
    return QCoreApplication::translate("TDialogueEntreeMicro", "Saturation : baissez le gain.");
  if (crete < CreteFaible)
    return QCoreApplication::translate("TDialogueEntreeMicro",
                                       "Niveau trop faible : jouez plus fort ou montez le gain.");
  return QCoreApplication::translate("TDialogueEntreeMicro", "Niveau correct.");
}

TDialogueEntreeMicro::TDialogueEntreeMicro(QWidget* parent, std::vector<TEntreeMicro> entrees,
                                           const std::string& choisie, TNouvelleSource nouvelle)
    : QDialog(parent),
      entrees_(std::move(entrees)),
      nouvelle_(std::move(nouvelle)),
      minuterie_(new QTimer(this)) {
  setObjectName(u"DialogueEntreeMicro"_qs);
  setWindowTitle(tr("Entrée du micro"));

  auto* etiquette = new QLabel(tr("&Entrées :"), this);
  ListeEntrees = new QListWidget(this);
  ListeEntrees->setObjectName(u"ListeEntrees"_qs);
  ListeEntrees->setAccessibleName(tr("Entrées du micro"));
  etiquette->setBuddy(ListeEntrees);
  int selection = -1;
  for (std::size_t i = 0; i < entrees_.size(); ++i) {
    const TEntreeMicro& entree = entrees_[i];
    QString texte =
        QString::fromStdString(entree.Description.empty() ? entree.Nom : entree.Description);
    if (entree.ParDefaut) texte += tr(" (par défaut)");
    ListeEntrees->addItem(texte);
    if (selection < 0 && entree.ParDefaut) selection = static_cast<int>(i);
  }
  if (const auto i = std::find_if(entrees_.begin(), entrees_.end(),
                                  [&](const TEntreeMicro& e) { return e.Nom == choisie; });
      i != entrees_.end()) {
    selection = static_cast<int>(i - entrees_.begin());
  }
  if (selection < 0 && !entrees_.empty()) selection = 0;

  auto* etiquetteNiveau = new QLabel(tr("Niveau :"), this);
  NiveauEntree = new TJaugeNiveau(tr("Niveau de l'entrée"), this);
  NiveauEntree->setObjectName(u"NiveauEntree"_qs);
  NiveauEntree->setMinimumHeight(16);
  // Reached by Tab, where the screen reader follows its value.
  NiveauEntree->setFocusPolicy(Qt::TabFocus);
  AvisEntree = new QLabel(AvisNiveau(0.0), this);
  AvisEntree->setObjectName(u"AvisEntree"_qs);
  AvisEntree->setWordWrap(true);

  auto* boutons = new QDialogButtonBox(this);
  QPushButton* ok = boutons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(u"BoutonOK"_qs);
  ok->setEnabled(!entrees_.empty());
  QPushButton* annuler = boutons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
  annuler->setObjectName(u"BoutonAnnuler"_qs);
  // With nothing to choose, Enter closes the dialog rather than pressing a greyed OK, and the
  // list says why it is empty, on screen and when it takes the focus.
  (entrees_.empty() ? annuler : ok)->setDefault(true);
  AvisListe = new QLabel(PhraseSansEntree(), this);
  AvisListe->setObjectName(u"AvisListe"_qs);
  AvisListe->setWordWrap(true);
  AvisListe->setVisible(entrees_.empty());
  if (entrees_.empty()) ListeEntrees->setAccessibleDescription(PhraseSansEntree());
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* disposition = new QVBoxLayout(this);
  disposition->addWidget(etiquette);
  disposition->addWidget(ListeEntrees);
  disposition->addWidget(AvisListe);
  disposition->addWidget(etiquetteNiveau);
  disposition->addWidget(NiveauEntree);
  disposition->addWidget(AvisEntree);
  disposition->addWidget(boutons);
  setTabOrder(ListeEntrees, NiveauEntree);
  setTabOrder(NiveauEntree, ok);
  setTabOrder(ok, annuler);

  minuterie_->setInterval(PeriodeMesure);
  connect(minuterie_, &QTimer::timeout, this, &TDialogueEntreeMicro::Mesurer);
  connect(ListeEntrees, &QListWidget::currentRowChanged, this, &TDialogueEntreeMicro::Selectionnee);
  if (selection >= 0) ListeEntrees->setCurrentRow(selection);
  ListeEntrees->setFocus();
}

TDialogueEntreeMicro::~TDialogueEntreeMicro() {
  if (mesure_ != nullptr) mesure_->Fermer();
}

void TDialogueEntreeMicro::done(int resultat) {
  minuterie_->stop();
  if (mesure_ != nullptr) mesure_->Fermer();
  QDialog::done(resultat);
}

std::string TDialogueEntreeMicro::Choix() const {
  const int ligne = ListeEntrees->currentRow();
  // The current row is -1 when nothing is selected; the empty name tells Selectionnee to open
  // nothing.
  if (ligne < 0 || ligne >= static_cast<int>(entrees_.size())) return {};
  return entrees_[static_cast<std::size_t>(ligne)].Nom;
}

void TDialogueEntreeMicro::Selectionnee() {
  minuterie_->stop();
  ouverte_ = false;
  NiveauEntree->setValue(0);
  crete_ = 0.0;
  AvisEntree->setText(AvisNiveau(crete_));
  if (mesure_ != nullptr) mesure_->Fermer();
  if (mesure_ == nullptr && nouvelle_) mesure_ = nouvelle_();
  const std::string nom = Choix();
  if (mesure_ == nullptr || nom.empty()) return;
  mesure_->Choisir(nom);
  minuterie_->start();
  Mesurer();
}

void TDialogueEntreeMicro::Mesurer() {
  // The input opens in the background: looked at until it is open, or could not be.
  if (!ouverte_) {
    ouverte_ = mesure_->Ouvrir();
    if (!ouverte_ && mesure_->Prete()) minuterie_->stop();
    return;
  }
  lus_.clear();
  if (!mesure_->Lire(lus_)) {
    minuterie_->stop();
    NiveauEntree->setValue(0);
    return;
  }
  if (lus_.empty()) return;
  double somme = 0.0;
  crete_ *= OubliCrete;
  for (const float e : lus_) {
    somme += static_cast<double>(e) * e;
    crete_ = std::max(crete_, static_cast<double>(std::abs(e)));
  }
  if (const QString avis = AvisNiveau(crete_); AvisEntree->text() != avis)
    AvisEntree->setText(avis);
  const double rms = std::sqrt(somme / static_cast<double>(lus_.size()));
  const double db = rms > 0.0 ? 20.0 * std::log10(rms) : PlancherDb;
  NiveauEntree->setValue(
      static_cast<int>(std::lround(100.0 * std::clamp(1.0 - db / PlancherDb, 0.0, 1.0))));
}
