#include "ui/accessibilite.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ui/accessibilite_champ.h"
#include "ui/accessibilite_liste.h"
#include "ui/accessibilite_menu.h"
#include "ui/jauge_niveau.h"
#include "ui/lecture_protegee.h"

namespace {
// Qt's own interface for buttons presses them on a timer, so a press asked for while a sequence
// plays would land afterwards. This one refuses it at once.
class TAccessibleBouton : public QAccessibleWidget {
 public:
  explicit TAccessibleBouton(QAbstractButton* bouton)
      : QAccessibleWidget(bouton, QAccessible::Button) {}

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return Bouton()->text().remove(u'&');
    }
    return QAccessibleWidget::text(type);
  }

  QAccessible::State state() const override {
    QAccessible::State etat = QAccessibleWidget::state();
    etat.pressed = Bouton()->isDown();
    if (const auto* bouton = qobject_cast<const QPushButton*>(Bouton())) {
      etat.defaultButton = bouton->isDefault();
    }
    return etat;
  }

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action != pressAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    if (Bouton()->isEnabled() && !TLectureProtegee::EnCours()) Bouton()->animateClick();
  }

 private:
  QAbstractButton* Bouton() const { return static_cast<QAbstractButton*>(widget()); }
};

// A group box whose title is the name of the one field it frames: the title is spoken as the
// field's name, so the box itself is a mere layout and says nothing.
constexpr char ProprieteTitreNomme[] = "velmora_titre_nomme";
constexpr char ProprietePastille[] = "velmora_pastille";

class TAccessibleCadreNomme : public QAccessibleWidget {
 public:
  explicit TAccessibleCadreNomme(QWidget* cadre)
      : QAccessibleWidget(cadre, QAccessible::Grouping) {}

  QString text(QAccessible::Text type) const override {
    return type == QAccessible::Name ? QString() : QAccessibleWidget::text(type);
  }
};

QAccessibleInterface* FabriqueAccessible(const QString&, QObject* objet) {
  if (auto* annonce = qobject_cast<TAnnonce*>(objet)) {
    return new QAccessibleWidget(annonce, QAccessible::Notification);
  }
  if (auto* bouton = qobject_cast<QPushButton*>(objet)) return new TAccessibleBouton(bouton);
  if (auto* pastille = qobject_cast<QWidget*>(objet);
      pastille != nullptr && pastille->property(ProprietePastille).toBool()) {
    return new QAccessibleWidget(pastille, QAccessible::Graphic);
  }
  if (auto* jauge = qobject_cast<TJaugeNiveau*>(objet)) return CreerAccessibleJauge(jauge);
  if (auto* action = qobject_cast<QAction*>(objet)) return CreerAccessibleElementMenu(action);
  if (auto* liste = qobject_cast<QListWidget*>(objet)) return CreerAccessibleListe(liste);
  // By name, so the box must be named before the first event that asks for its interface.
  if (auto* champ = qobject_cast<QLineEdit*>(objet);
      champ != nullptr && champ->objectName() == u"EditLongueurSequence"_qs) {
    return CreerAccessibleChamp(champ);
  }
  if (auto* cadre = qobject_cast<QGroupBox*>(objet);
      cadre != nullptr && cadre->property(ProprieteTitreNomme).toBool()) {
    return new TAccessibleCadreNomme(cadre);
  }
  return nullptr;
}

// Qt's AT-SPI bridge, through the connection it opened under this name.
QDBusConnection BusAccessibilite() {
  return QDBusConnection(u"a11y"_qs);
}

QString CheminAtspi(QAccessibleInterface* objet) {
  if (objet->role() == QAccessible::Application) return u"/org/a11y/atspi/accessible/root"_qs;
  return u"/org/a11y/atspi/accessible/"_qs + QString::number(QAccessible::uniqueId(objet));
}

// Qt's bridge sends a name change with the object in place of its new name: a screen reader
// has nothing to speak, logs an error, and keeps the old name in its cache. This one carries
// the name. False if the bridge's connection is not there.
bool SignalerNouveauNom(QAccessibleInterface* objet) {
  QDBusConnection bus = BusAccessibilite();
  if (!bus.isConnected()) return false;
  QDBusMessage signal = QDBusMessage::createSignal(
      CheminAtspi(objet), u"org.a11y.atspi.Event.Object"_qs, u"PropertyChange"_qs);
  QDBusArgument application;
  application.beginStructure();
  application << bus.baseService() << QDBusObjectPath(u"/org/a11y/atspi/accessible/root"_qs);
  application.endStructure();
  signal << u"accessible-name"_qs << 0 << 0
         << QVariant::fromValue(QDBusVariant(objet->text(QAccessible::Name)))
         << QVariant::fromValue(application);
  return bus.send(signal);
}

void Relayer(QAccessibleEvent* evenement);

// Delivers the event as Qt would without this handler.
void LivrerParQt(QAccessibleEvent* evenement) {
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(evenement);
  QAccessible::installUpdateHandler(&Relayer);
}

// What the window's controls tell assistive technologies passes here first.
void Relayer(QAccessibleEvent* evenement) {
  switch (evenement->type()) {
    case QAccessible::TableModelChanged:
      // Qt has already passed it to the view's interface, and the bridge ignores it.
      return;
    case QAccessible::NameChanged:
      if (QAccessibleInterface* objet = evenement->accessibleInterface();
          objet != nullptr && SignalerNouveauNom(objet)) {
        return;
      }
      break;
    case QAccessible::Focus:
      // A list takes the focus on its current entry: that entry is what is read, as when the
      // arrows move it.
      if (auto* vue = qobject_cast<QAbstractItemView*>(evenement->object());
          vue != nullptr && evenement->child() < 0 && vue->currentIndex().isValid()) {
        QAccessibleInterface* liste = evenement->accessibleInterface();
        QAccessibleTableInterface* table = liste != nullptr ? liste->tableInterface() : nullptr;
        const QModelIndex courant = vue->currentIndex();
        if (QAccessibleInterface* entree =
                table != nullptr ? table->cellAt(courant.row(), courant.column()) : nullptr) {
          QAccessibleEvent focus(entree, QAccessible::Focus);
          LivrerParQt(&focus);
          return;
        }
      }
      break;
    default:
      break;
  }
  LivrerParQt(evenement);
}
}  // namespace

void InstallerAccessibilite() {
  static const bool installe = (QAccessible::installFactory(&FabriqueAccessible),
                                QAccessible::installUpdateHandler(&Relayer), true);
  (void)installe;
}

void PresenterCommePastille(QWidget* pastille) {
  pastille->setProperty(ProprietePastille, true);
}

void NommerParCadre(QGroupBox* cadre, QWidget* champ) {
  cadre->setProperty(ProprieteTitreNomme, true);
  // The box's interface may already be made, by the change of its title: the next one is ours.
  if (QAccessibleInterface* ancienne = QAccessible::queryAccessibleInterface(cadre)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(ancienne));
  }
  champ->setAccessibleName(cadre->title());
}

TAnnonce::TAnnonce(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(0, 0);
  hide();
}

// Shown afresh for every message: the showing state changes each time, even for the same text.
void TAnnonce::Annoncer(const QString& texte) {
  hide();
  setAccessibleName(texte);
  show();
}
