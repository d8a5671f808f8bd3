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

QString CodeLangue(TLangue langue) {
  return langue == TLangue::Anglais ? u"en"_qs : u"fr"_qs;
}
}  // namespace

// French at the first start, and for any value this program does not know.
void TForm1::ConstruireLangue() {
  Langue1 = Option1->addMenu(QString());
  Langue1->setObjectName(u"Langue1"_qs);
  auto* groupe = new QActionGroup(Langue1);
  for (std::size_t i = 0; i < Langues.size(); ++i) {
    QAction* entree = Langue1->addAction(QString::fromUtf16(Langues[i].second));
    entree->setObjectName(u"Langue%1_1"_qs.arg(CodeLangue(Langues[i].first)));
    entree->setCheckable(true);
    groupe->addAction(entree);
    Langues1[i] = entree;
    connect(entree, &QAction::triggered, this, [this, i] {
      if (!Executer([this, i] { ChoisirLangue(Langues[i].first); })) MarquerLangue();
    });
  }
  const QString lu = TParametres().value(CleLangue).toString();
  langue_ = lu == CodeLangue(TLangue::Anglais) ? TLangue::Anglais : TLangue::Francais;
  InstallerLangue(langue_);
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
