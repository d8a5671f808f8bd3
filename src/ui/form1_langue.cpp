// Option › Langue: the window in French, the texts' own language, or in English; remembered, and
// switched at once, Qt's own texts included.

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "ui/form1.h"
#include "ui/langue.h"
#include "ui/parametres.h"

namespace {
// Each language named in itself, whatever the window speaks.
constexpr std::array<std::pair<TLangue, const char16_t*>, 2> Langues{{
    {TLangue::Francais, u"Français"},
    {TLangue::Anglais, u"English"},
}};
}  // namespace

// Before any control is built, so that the first thing the window says is in its language.
// French at the first start, for any value this program does not know, and when the English
// cannot be loaded.
void TForm1::InstallerLangueChoisie() {
  const QString lu = TParametres().value(CleLangue).toString();
  const TLangue voulue = lu == CodeLangue(TLangue::Anglais) ? TLangue::Anglais : TLangue::Francais;
  langue_ = InstallerLangue(voulue) ? voulue : LangueInstallee();
}

void TForm1::ConstruireLangue() {
  Langue1 = Option1->addMenu(QString());
  Langue1->setObjectName(u"Langue1"_qs);
  auto* groupe = new QActionGroup(Langue1);
  for (std::size_t i = 0; i < Langues.size(); ++i) {
    Langues1[i] = AjouterEntreeRadio(
        Langue1, groupe, QString::fromUtf16(Langues[i].second),
        u"Langue%1_1"_qs.arg(CodeLangue(Langues[i].first)),
        [this, i] { ChoisirLangue(Langues[i].first); }, &TForm1::MarquerLangue);
  }
  MarquerLangue();
}

void TForm1::ChoisirLangue(TLangue langue) {
  if (langue != langue_ && InstallerLangue(langue)) {
    langue_ = langue;
    TParametres().setValue(CleLangue, CodeLangue(langue));
  }
  MarquerLangue();
}

void TForm1::MarquerLangue() {
  for (std::size_t i = 0; i < Langues.size(); ++i)
    Langues1[i]->setChecked(Langues[i].first == langue_);
}
