#pragma once
// The "Progrès" window: the neck coloured by how often each note is found, the share of right
// answers day by day, the totals, and the export and clearing of the history.

#include <QDate>
#include <QDialog>
#include <array>
#include <optional>

#include "exercise/poids_revision.h"
#include "journal/entree_journal.h"
#include "music/manche.h"
#include "ui/echelle_progres.h"
#include "ui/vue_progres.h"

class QChartView;
class QGridLayout;
class QLabel;
class QLineSeries;
class QPushButton;
class QValueAxis;
class TAnnonce;
class TJournal;

// The share of right answers of one local day.
struct TCompteJour {
  QDate Jour;
  TCompte Compte;
};

// Quarters of an hour since 1970 UTC, in increasing order, grouped into the days of the local
// time zone, in order.
std::vector<TCompteJour> ComptesParJour(const std::vector<TCompteQuart>& quarts);

// Said in place of the totals when the journal cannot read its history.
QString PhraseHistoriqueIllisible();

// The window linked in (for tests and tools), as a TFabriqueProgres; never fails.
TVueProgres* CreerFenetreProgres(TJournal& journal, QWidget* parent, std::string& erreur);

class TFenetreProgres : public QDialog, public TVueProgres {
  Q_OBJECT

 public:
  // Reads nothing until Actualiser; the journal outlives the window.
  TFenetreProgres(TJournal& journal, QWidget* parent);

  QDialog* Fenetre() override { return this; }
  void Actualiser(TNotation notation) override;
  void Orienter(bool gaucher) override;
  void Accorder(const TAccordage& accordage) override { accordage_ = accordage; }

  // In the order of BoutonsManche.
  std::array<QLabel*, NombreBoutonsManche> Cases{};
  // The fret numbers above the neck, fret f at index f.
  std::array<QLabel*, NombreFrettes> NumerosFrettes{};
  std::array<QLabel*, PartsLegende.size()> Legende{};
  QLabel* LegendeSansReponse;
  QLabel* LabelLegende;  // "Réponses justes :" before the patches
  // The notes not yet sure that most need practice now, with their share of right answers; their
  // places on the neck are ringed.
  QLabel* LabelARevoir;
  QLabel* LabelNotesSures;  // "Notes sûres : 31 sur 37", the neck's notes sure now
  QChartView* VueCourbe;
  QLineSeries* Courbe;
  QLineSeries* CourbeSures;  // the sure notes at the end of each day
  QLabel* LabelTotaux;
  QLabel* LabelEtat;  // what the last export or clearing did
  QPushButton* ButtonExporter;
  QPushButton* ButtonEffacerHistorique;
  QPushButton* ButtonFermer;
  TAnnonce* Annonce;  // tells a screen reader what the export or the clearing did

  void ButtonExporterClick();
  void ButtonEffacerHistoriqueClick();

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  void changeEvent(QEvent* evenement) override;

 private:
  void Retraduire();
  QWidget* ConstruireManche();
  void ChoisirPoint(int point);  // -1: none
  QString PhrasePoint(int point) const;
  void Dire(const QString& phrase);
  QWidget* ConstruireLegende();
  void ConstruireCourbe();
  void AfficherCase(std::size_t index, const TCompte& compte, bool aRevoir);
  // Up to five notes answered at least once and not sure, the neediest first; empty without the
  // journal's sums.
  std::vector<TNumeroNote> NotesARevoir(const TBilan& bilan,
                                        const std::optional<TEtatRevision>& revision) const;
  void AfficherNotesSures(const TBilan& bilan, const std::optional<TEtatRevision>& revision);

  QGridLayout* grilleManche_ = nullptr;
  QValueAxis* axeParts_ = nullptr;
  QValueAxis* axeSures_ = nullptr;
  TJournal& journal_;
  TNotation notation_ = ntLatine;
  TAccordage accordage_ = AccordageStandard;
  std::vector<TCompteJour> jours_;  // the curve's points, in order
  std::vector<int> suresParJour_;   // the sure notes at each point
  int pointCourbe_ = -1;            // the point the arrows are on
};
