#include "ui/fenetre_progres.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <optional>

#include "exercise/maitrise.h"
#include "journal/journal.h"
#include "ui/accessibilite.h"
#include "ui/controles.h"

namespace {
constexpr QSize TailleCase{56, 30};
// Limits the written list and the rings on the neck alike, since both come from NotesARevoir.
constexpr std::size_t NombreARevoir = 5;
constexpr int EpaisseurAnneau = 3;

// "0 juste sur 3", "1 juste sur 4", "7 justes sur 9": French keeps the singular below two.
QString JustesSur(std::int64_t justes, std::int64_t reponses) {
  return (justes < 2 ? QCoreApplication::translate("TFenetreProgres", "%1 juste sur %2")
                     : QCoreApplication::translate("TFenetreProgres", "%1 justes sur %2"))
      .arg(justes)
      .arg(reponses);
}

QString Texte(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A label that paints its own background, with text chosen to read on it.
void Colorer(QLabel* label, const QColor& fond) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, fond);
  palette.setColor(QPalette::WindowText, TexteSur(fond));
  label->setPalette(palette);
  // A plain QLabel lets its parent show through; without this the Window colour set above would
  // not be painted.
  label->setAutoFillBackground(true);
}

// "0 note sûre", "1 note sûre", "2 notes sûres": the same rule.
QString NotesSuresTexte(int sures) {
  return (sures < 2 ? QCoreApplication::translate("TFenetreProgres", "%1 note sûre")
                    : QCoreApplication::translate("TFenetreProgres", "%1 notes sûres"))
      .arg(sures);
}

// The day's share of right answers, in percent.
double PartJuste(const TCompteJour& jour) {
  return 100.0 * static_cast<double>(jour.Compte.Justes) /
         static_cast<double>(std::max<std::int64_t>(jour.Compte.Reponses, 1));
}

// Room for `texte` in a patch, its side margins and a ring included; never under TailleCase, the
// size at the usual desktop font.
QSize TaillePour(const QLabel* label, const QString& texte) {
  const QFontMetrics mesure(label->font());
  const int bord = 2 * EpaisseurAnneau + 2;
  return QSize(mesure.horizontalAdvance(texte) + 8 + bord, mesure.height() + bord)
      .expandedTo(TailleCase);
}

QLabel* Pastille(QWidget* parent, const QString& nom, const QString& texte, const QColor& fond) {
  auto* label = new QLabel(parent);
  PresenterCommePastille(label);
  label->setText(texte);
  label->setObjectName(nom);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumSize(TaillePour(label, texte));
  label->setContentsMargins(4, 0, 4, 0);
  Colorer(label, fond);
  return label;
}
}  // namespace

QString PhraseHistoriqueIllisible() {
  return QCoreApplication::translate("TFenetreProgres", "L'historique ne peut pas être lu.");
}

// A local time is looked up once per day, not once per quarter: years of daily practice hold a
// hundred thousand quarters, and each look-up costs a microsecond or two.
std::vector<TCompteJour> ComptesParJour(const std::vector<TCompteQuart>& quarts) {
  std::vector<TCompteJour> jours;
  std::int64_t finJour = 0;  // where the last day found ends, in ms since 1970 UTC
  for (const TCompteQuart& q : quarts) {
    const std::int64_t debut = q.Quart * DureeQuartMs;
    // Relies on the quarters being in increasing order: one that starts before finJour belongs to
    // the last day pushed. Days without a quarter get no entry.
    if (jours.empty() || debut >= finJour) {
      const QDate jour = QDateTime::fromMSecsSinceEpoch(debut).date();
      // The date is compared too, so a look-up that lands on the day already open adds to it
      // instead of starting a second entry.
      if (jours.empty() || jours.back().Jour != jour) jours.push_back({jour, {}});
      // Local midnight of the next date, not 24 hours later: a day on which the clocks change
      // lasts longer or shorter.
      finJour = QDateTime(jour.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    }
    jours.back().Compte.Reponses += q.Compte.Reponses;
    jours.back().Compte.Justes += q.Compte.Justes;
  }
  return jours;
}

TVueProgres* CreerFenetreProgres(TJournal& journal, QWidget* parent, std::string&) {
  return new TFenetreProgres(journal, parent);
}

TFenetreProgres::TFenetreProgres(TJournal& journal, QWidget* parent)
    : QDialog(parent), journal_(journal) {
  setObjectName(u"FenetreProgres"_qs);
  auto* colonne = new QVBoxLayout(this);
  colonne->addWidget(ConstruireManche());
  colonne->addWidget(ConstruireLegende());
  LabelARevoir = new QLabel(this);
  LabelARevoir->setObjectName(u"LabelARevoir"_qs);
  LabelARevoir->setTextFormat(Qt::PlainText);
  LabelARevoir->setWordWrap(true);
  colonne->addWidget(LabelARevoir);
  LabelNotesSures = new QLabel(this);
  LabelNotesSures->setObjectName(u"LabelNotesSures"_qs);
  LabelNotesSures->setTextFormat(Qt::PlainText);
  colonne->addWidget(LabelNotesSures);
  ConstruireCourbe();
  colonne->addWidget(VueCourbe, 1);
  LabelTotaux = new QLabel(this);
  LabelTotaux->setObjectName(u"LabelTotaux"_qs);
  colonne->addWidget(LabelTotaux);

  auto* boutons = new QHBoxLayout;
  // Their texts, as every fixed text of the window, are set in Retraduire.
  ButtonExporter = new QPushButton(this);
  ButtonExporter->setObjectName(u"ButtonExporter"_qs);
  ButtonEffacerHistorique = new QPushButton(this);
  ButtonEffacerHistorique->setObjectName(u"ButtonEffacerHistorique"_qs);
  ButtonFermer = new QPushButton(this);
  ButtonFermer->setObjectName(u"ButtonFermer"_qs);
  LabelEtat = new QLabel(this);
  LabelEtat->setObjectName(u"LabelEtat"_qs);
  LabelEtat->setTextFormat(Qt::PlainText);
  boutons->addWidget(ButtonExporter);
  boutons->addWidget(ButtonEffacerHistorique);
  boutons->addWidget(LabelEtat, 1);
  boutons->addWidget(ButtonFermer);
  colonne->addLayout(boutons);

  Annonce = new TAnnonce(this);
  Annonce->setObjectName(u"AnnonceProgres"_qs);

  connect(ButtonExporter, &QPushButton::clicked, this, &TFenetreProgres::ButtonExporterClick);
  connect(ButtonEffacerHistorique, &QPushButton::clicked, this,
          &TFenetreProgres::ButtonEffacerHistoriqueClick);
  connect(ButtonFermer, &QPushButton::clicked, this, &QDialog::close);
  Retraduire();
}

void TFenetreProgres::changeEvent(QEvent* evenement) {
  QDialog::changeEvent(evenement);
  // Told by its own window and again through its parent's: read once per language.
  if (evenement->type() == QEvent::LanguageChange && axeParts_ != nullptr &&
      windowTitle() != tr("Progrès"))
    Retraduire();
}

// Every fixed text, again when the language changes; the figures are read afresh if on show.
void TFenetreProgres::Retraduire() {
  setWindowTitle(tr("Progrès"));
  LabelLegende->setText(tr("Réponses justes :"));
  for (std::size_t i = 0; i < PartsLegende.size(); ++i)
    Legende[i]->setAccessibleName(tr("Réponses justes : %1 %").arg(PartsLegende[i]));
  LegendeSansReponse->setText(tr("aucune réponse"));
  LegendeSansReponse->setMinimumSize(TaillePour(LegendeSansReponse, LegendeSansReponse->text()));
  LegendeSansReponse->setAccessibleName(tr("Aucune réponse"));
  Courbe->setName(tr("Réponses justes par jour"));
  CourbeSures->setName(tr("Notes sûres"));
  axeParts_->setTitleText(tr("Réponses justes"));
  axeSures_->setTitleText(tr("Notes sûres"));
  // Tall enough for the vertical axis's title whole, at whatever size the desktop's font makes it,
  // with the day labels and the chart's margins beneath it.
  const QFontMetrics titre(axeParts_->titleFont());
  const QFontMetrics etiquettes(VueCourbe->chart()->axes(Qt::Horizontal).value(0)->labelsFont());
  VueCourbe->setMinimumHeight(
      std::max(200, std::max(titre.horizontalAdvance(axeParts_->titleText()),
                             titre.horizontalAdvance(axeSures_->titleText())) +
                        3 * etiquettes.height() + 60));
  ButtonExporter->setText(tr("Exporter…"));
  ButtonEffacerHistorique->setText(tr("Effacer l'historique"));
  ButtonFermer->setText(tr("Fermer"));
  // The point the arrows were on stays chosen.
  const int point = pointCourbe_;
  if (isVisible()) Actualiser(notation_);
  ChoisirPoint(point < static_cast<int>(jours_.size()) ? point : -1);
}

// Strings as rows from string 1, frets as columns from the open string, as on the main window.
QWidget* TFenetreProgres::ConstruireManche() {
  auto* manche = new QWidget(this);
  manche->setObjectName(u"MancheProgres"_qs);
  grilleManche_ = new QGridLayout(manche);
  grilleManche_->setSpacing(2);
  for (TFrette frette = 0; frette <= FretteMax; ++frette)
    NumerosFrettes[static_cast<std::size_t>(frette)] = new QLabel(QString::number(frette), manche);
  for (TCorde corde = 1; corde <= NombreCordes; ++corde)
    grilleManche_->addWidget(new QLabel(QString::number(corde), manche), corde, 0, Qt::AlignCenter);
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    const TBoutonManche& b = BoutonsManche[i];
    Cases[i] = Pastille(manche, u"Case%1_%2"_qs.arg(b.Corde).arg(b.Frette), {}, CouleurSansReponse);
    // As wide as two-figure counts need, at the desktop's font.
    Cases[i]->setFixedSize(TaillePour(Cases[i], u"88/88"_qs));
  }
  Orienter(false);
  return manche;
}

// Frets in the grid's columns 1 to 13, from the left, or from the right for a left-handed player;
// the string numbers stay on the left, as on the main window.
void TFenetreProgres::Orienter(bool gaucher) {
  const auto colonne = [gaucher](TFrette frette) {
    return 1 + (gaucher ? FretteMax - frette : frette);
  };
  for (TFrette frette = 0; frette <= FretteMax; ++frette) {
    QLabel* numero = NumerosFrettes[static_cast<std::size_t>(frette)];
    grilleManche_->removeWidget(numero);
    grilleManche_->addWidget(numero, 0, colonne(frette), Qt::AlignCenter);
  }
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    grilleManche_->removeWidget(Cases[i]);
    grilleManche_->addWidget(Cases[i], BoutonsManche[i].Corde, colonne(BoutonsManche[i].Frette));
  }
}

QWidget* TFenetreProgres::ConstruireLegende() {
  auto* legende = new QWidget(this);
  legende->setObjectName(u"Legende"_qs);
  auto* ligne = new QHBoxLayout(legende);
  ligne->setContentsMargins(0, 0, 0, 0);
  LabelLegende = new QLabel(legende);
  ligne->addWidget(LabelLegende);
  for (std::size_t i = 0; i < PartsLegende.size(); ++i) {
    const int part = PartsLegende[i];
    Legende[i] = Pastille(legende, u"Legende%1"_qs.arg(part), u"%1 %"_qs.arg(part),
                          CouleurPart(part / 100.0));
    ligne->addWidget(Legende[i]);
  }
  LegendeSansReponse = Pastille(legende, u"LegendeSansReponse"_qs, {}, CouleurSansReponse);
  ligne->addWidget(LegendeSansReponse);
  ligne->addStretch();
  return legende;
}

// In the dialog's own colours, so that its texts read as the desktop's theme reads. The count of
// sure notes is drawn beside the share, dashed, on its own axis on the right.
void TFenetreProgres::ConstruireCourbe() {
  Courbe = new QLineSeries;
  Courbe->setPointsVisible(true);
  CourbeSures = new QLineSeries;
  CourbeSures->setPointsVisible(true);
  // In the text's colour, which reads on the chart's background under every theme.
  QPen tirets(palette().text().color(), 2, Qt::DashLine);
  CourbeSures->setPen(tirets);
  CourbeSures->setBrush(palette().text());
  auto* graphique = new QChart;
  graphique->addSeries(Courbe);
  graphique->addSeries(CourbeSures);
  graphique->legend()->hide();
  graphique->setBackgroundBrush(palette().base());
  graphique->setTitleBrush(palette().text());
  auto* axeJours = new QDateTimeAxis;
  axeJours->setFormat(u"dd/MM"_qs);
  axeParts_ = new QValueAxis;
  axeParts_->setRange(0, 100);
  axeParts_->setLabelFormat(u"%d %"_qs);
  axeSures_ = new QValueAxis;
  axeSures_->setLabelFormat(u"%d"_qs);
  for (QAbstractAxis* axe : std::initializer_list<QAbstractAxis*>{axeJours, axeParts_, axeSures_}) {
    axe->setLabelsBrush(palette().text());
    axe->setTitleBrush(palette().text());
  }
  graphique->addAxis(axeJours, Qt::AlignBottom);
  graphique->addAxis(axeParts_, Qt::AlignLeft);
  graphique->addAxis(axeSures_, Qt::AlignRight);
  Courbe->attachAxis(axeJours);
  Courbe->attachAxis(axeParts_);
  CourbeSures->attachAxis(axeJours);
  CourbeSures->attachAxis(axeSures_);
  VueCourbe = new QChartView(graphique, this);
  VueCourbe->setObjectName(u"VueCourbe"_qs);
  VueCourbe->setRenderHint(QPainter::Antialiasing);
  // The arrows walk its points, each said with its day and share.
  VueCourbe->setFocusPolicy(Qt::StrongFocus);
  VueCourbe->installEventFilter(this);
}

bool TFenetreProgres::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet != VueCourbe || evenement->type() != QEvent::KeyPress || jours_.empty())
    return QDialog::eventFilter(objet, evenement);
  const int dernier = static_cast<int>(jours_.size()) - 1;
  int point = pointCourbe_;
  switch (static_cast<QKeyEvent*>(evenement)->key()) {
    case Qt::Key_Left:
      point = point < 0 ? dernier : std::max(0, point - 1);
      break;
    case Qt::Key_Right:
      point = point < 0 ? 0 : std::min(dernier, point + 1);
      break;
    case Qt::Key_Home:
      point = 0;
      break;
    case Qt::Key_End:
      point = dernier;
      break;
    default:
      return QDialog::eventFilter(objet, evenement);
  }
  ChoisirPoint(point);
  return true;
}

QString TFenetreProgres::PhrasePoint(int point) const {
  const TCompteJour& jour = jours_[static_cast<std::size_t>(point)];
  const auto part = static_cast<int>(std::lround(PartJuste(jour)));
  // The day in the language's own words: its locale's name is translated with the texts.
  return tr("%1 : %2 % de réponses justes, %3")
      .arg(QLocale(tr("fr_FR")).toString(jour.Jour, tr("d MMMM yyyy")))
      .arg(part)
      .arg(NotesSuresTexte(suresParJour_[static_cast<std::size_t>(point)]));
}

// Marked on the curve, and its day and share become the curve's name, which a screen reader
// says as it changes under the focus.
void TFenetreProgres::ChoisirPoint(int point) {
  pointCourbe_ = point;
  Courbe->deselectAllPoints();
  CourbeSures->deselectAllPoints();
  if (point < 0) {
    VueCourbe->setAccessibleName(tr("Réponses justes par jour"));
    return;
  }
  Courbe->selectPoint(point);
  CourbeSures->selectPoint(point);
  VueCourbe->setAccessibleName(tr("Réponses justes par jour, %1").arg(PhrasePoint(point)));
}

void TFenetreProgres::Actualiser(TNotation notation) {
  notation_ = notation;
  // What the last export or clearing did belongs to that visit.
  LabelEtat->clear();
  const std::optional<TBilan> lu = journal_.Bilan();
  // An unreadable history is said as such, never drawn as an empty one.
  const TBilan bilan = lu.value_or(TBilan{});
  const std::optional<TEtatRevision> revision = journal_.EtatRevision();
  const std::vector<TNumeroNote> aRevoir = NotesARevoir(bilan, revision);
  for (std::size_t i = 0; i < BoutonsManche.size(); ++i) {
    const TNumeroNote note =
        accordage_.NoteEnPosition(BoutonsManche[i].Corde, BoutonsManche[i].Frette);
    AfficherCase(i, bilan.Notes[note],
                 std::find(aRevoir.begin(), aRevoir.end(), note) != aRevoir.end());
  }
  QStringList lignes;
  for (const TNumeroNote note : aRevoir) {
    const TCompte& compte = bilan.Notes[note];
    lignes << tr("%1 : %2").arg(Texte(NomNote(note, notation_)),
                                JustesSur(compte.Justes, compte.Reponses));
  }
  LabelARevoir->setText(
      tr("À revoir : %1").arg(lignes.isEmpty() ? tr("aucune note") : lignes.join(tr(" ; "))));
  LabelARevoir->setVisible(lu.has_value());

  jours_ = ComptesParJour(bilan.Quarts);
  const std::vector<TCompteJour>& jours = jours_;
  AfficherNotesSures(bilan, revision);
  QList<QPointF> points, sures;
  for (std::size_t i = 0; i < jours.size(); ++i) {
    const double midi =
        static_cast<double>(QDateTime(jours[i].Jour, QTime(12, 0)).toMSecsSinceEpoch());
    points.append({midi, PartJuste(jours[i])});
    sures.append({midi, static_cast<double>(suresParJour_[i])});
  }
  Courbe->replace(points);
  CourbeSures->replace(sures);
  ChoisirPoint(-1);
  auto* axeJours = qobject_cast<QDateTimeAxis*>(VueCourbe->chart()->axes(Qt::Horizontal).value(0));
  const QDate premier = jours.empty() ? QDate::currentDate() : jours.front().Jour;
  const QDate dernier = jours.empty() ? QDate::currentDate() : jours.back().Jour;
  axeJours->setRange(QDateTime(premier.addDays(-1), QTime(12, 0)),
                     QDateTime(dernier.addDays(1), QTime(12, 0)));
  axeJours->setTickCount(static_cast<int>(std::clamp<qint64>(premier.daysTo(dernier) + 3, 2, 8)));
  VueCourbe->setAccessibleDescription(jours.empty() ? tr("aucune réponse")
                                                    : tr("du %1 au %2")
                                                          .arg(premier.toString(u"dd/MM/yyyy"_qs),
                                                               dernier.toString(u"dd/MM/yyyy"_qs)));

  LabelTotaux->setText(lu ? tr("Réponses : %1    Séquences : %2    Jours : %3")
                                .arg(bilan.Reponses)
                                .arg(bilan.Sequences)
                                .arg(jours.size())
                          : PhraseHistoriqueIllisible());
}

std::vector<TNumeroNote> TFenetreProgres::NotesARevoir(
    const TBilan& bilan, const std::optional<TEtatRevision>& revision) const {
  std::vector<TNumeroNote> notes;
  if (!revision) return notes;
  // The neck played now: notes of another tuning's wait for it. A note already sure needs none.
  for (TNumeroNote note = NotePlusGraveManche(accordage_); note <= NotePlusAigueManche(accordage_);
       ++note) {
    if (bilan.Notes[note].Reponses > 0 && !EstSure(revision->Bilans[note], revision->Instant))
      notes.push_back(note);
  }
  // The neediest first; the lower note first among equals, so that the list does not flicker.
  const auto besoin = [&](TNumeroNote note) {
    return BesoinPratique(revision->Bilans[note], revision->Instant);
  };
  std::stable_sort(notes.begin(), notes.end(),
                   [&](TNumeroNote a, TNumeroNote b) { return besoin(a) > besoin(b); });
  if (notes.size() > NombreARevoir) notes.resize(NombreARevoir);
  return notes;
}

// Now, from the sums the draw reads; for each day of the curve, from each note's answers by day.
void TFenetreProgres::AfficherNotesSures(const TBilan& bilan,
                                         const std::optional<TEtatRevision>& revision) {
  const TNumeroNote debut = NotePlusGraveManche(accordage_), fin = NotePlusAigueManche(accordage_);
  const int notes = fin - debut + 1;
  const std::int64_t maintenant =
      revision ? revision->Instant : QDateTime::currentMSecsSinceEpoch();
  // Each day as its practice left it: at the end of its last quarter of an hour with answers.
  const QDate origine(1970, 1, 1);
  std::vector<TFinJour> finsJours;
  std::size_t quart = 0;
  for (const TCompteJour& jour : jours_) {
    const std::int64_t finJour = QDateTime(jour.Jour.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    std::int64_t finPratique = 0;
    for (; quart < bilan.Quarts.size() && bilan.Quarts[quart].Quart * DureeQuartMs < finJour;
         ++quart)
      finPratique = (bilan.Quarts[quart].Quart + 1) * DureeQuartMs - 1;
    finsJours.push_back({origine.daysTo(jour.Jour), std::min(finPratique, maintenant)});
  }
  suresParJour_ = NotesSuresParJour(bilan.JoursNotes, finsJours, debut, fin);
  // Today's point says what the label says.
  const int sures = revision ? NotesSures(revision->Bilans, debut, fin, maintenant)
                             : (suresParJour_.empty() ? 0 : suresParJour_.back());
  if (revision && !jours_.empty() && jours_.back().Jour == QDate::currentDate())
    suresParJour_.back() = sures;
  // Whole numbers of notes on the axis.
  axeSures_->setRange(0, notes);
  axeSures_->setTickType(QValueAxis::TicksDynamic);
  axeSures_->setTickAnchor(0);
  axeSures_->setTickInterval(notes > 20 ? 10 : 5);
  LabelNotesSures->setText(tr("Notes sûres : %1 sur %2").arg(sures).arg(notes));
  LabelNotesSures->setVisible(revision.has_value());
}

void TFenetreProgres::AfficherCase(std::size_t index, const TCompte& compte, bool aRevoir) {
  const TBoutonManche& b = BoutonsManche[index];
  QLabel* c = Cases[index];
  // A ring in the colour of the case's text, which reads on its background.
  c->setFrameShape(aRevoir ? QFrame::Box : QFrame::NoFrame);
  c->setLineWidth(aRevoir ? EpaisseurAnneau : 0);
  const QString position =
      tr("Corde %1, case %2 : %3")
          .arg(b.Corde)
          .arg(b.Frette)
          .arg(Texte(NomNote(accordage_.NoteEnPosition(b.Corde, b.Frette), notation_)));
  const QString revoir = aRevoir ? tr(", à revoir") : QString();
  if (compte.Reponses == 0) {
    c->setText(u"–"_qs);
    c->setAccessibleName(position + tr(", aucune réponse") + revoir);
    Colorer(c, CouleurSansReponse);
    return;
  }
  c->setText(u"%1/%2"_qs.arg(compte.Justes).arg(compte.Reponses));
  // Longer counts widen their case, and so their column.
  c->setFixedSize(TaillePour(c, c->text()).expandedTo(TaillePour(c, u"88/88"_qs)));
  c->setAccessibleName(position + u", "_qs + JustesSur(compte.Justes, compte.Reponses) + revoir);
  Colorer(c,
          CouleurPart(static_cast<double>(compte.Justes) / static_cast<double>(compte.Reponses)));
}

void TFenetreProgres::ButtonExporterClick() {
  const QString chemin = QFileDialog::getSaveFileName(
      this, tr("Exporter l'historique"), QDir::home().filePath(u"velmora-progres.csv"_qs),
      u"CSV (*.csv)"_qs, nullptr, QFileDialog::DontUseNativeDialog);
  if (chemin.isEmpty()) return;
  Dire(journal_.Exporter(chemin) ? tr("Historique exporté.") : tr("L'export a échoué."));
}

void TFenetreProgres::ButtonEffacerHistoriqueClick() {
  QMessageBox question(QMessageBox::Question, tr("Effacer l'historique"),
                       tr("Effacer toutes les réponses gardées ? Elles seront perdues."),
                       QMessageBox::NoButton, this);
  question.setObjectName(u"QuestionEffacer"_qs);
  QPushButton* effacer = question.addButton(tr("Effacer"), QMessageBox::DestructiveRole);
  question.setDefaultButton(question.addButton(tr("Annuler"), QMessageBox::RejectRole));
  question.exec();
  if (question.clickedButton() != effacer) return;
  const bool efface = journal_.Effacer();
  Actualiser(notation_);
  Dire(efface ? tr("Historique effacé.") : tr("L'historique n'a pas pu être effacé."));
}

// Shown beside the buttons, and said once the focus is back from the file dialog or question.
void TFenetreProgres::Dire(const QString& phrase) {
  LabelEtat->setText(phrase);
  QTimer::singleShot(0, Annonce, [this, phrase] { Annonce->Annoncer(phrase); });
}
