// Every text of the window against its background, whatever the desktop's theme.

#include <QGroupBox>
#include <QMenuBar>
#include <QStyle>

#include "contraste.h"
#include "fenetre_fixture.h"
#include "palettes_bureau.h"
#include "ui/apparence.h"
#include "ui/bouton_note.h"

namespace {
struct TTheme {
  const char* nom;
  QPalette palette;
};
}  // namespace

class LisibiliteTest : public FenetreTest, public testing::WithParamInterface<int> {
 protected:
  // The position in this list is the test parameter, so its order must match the names in NomTheme
  // and the values at the bottom: parameter 1 is "dark" here and "Dark" there. A theme appended
  // here alone would not be run.
  static std::vector<TTheme> Themes() {
    return {{"default", QApplication::style()->standardPalette()},
            {"dark", PaletteSombre()},
            {"high contrast", PaletteContrasteEleve()}};
  }

  // The desktop's palette is in force before the window is made, as a theme is.
  void SetUp() override {
    // The palette belongs to the whole application, so without this copy the theme would carry
    // over into later tests of the same process.
    paletteAvant_ = QApplication::palette();
    QApplication::setPalette(Themes()[static_cast<std::size_t>(GetParam())].palette);
    FenetreTest::SetUp();
  }
  void TearDown() override {
    // The reverse of SetUp: the fixture is taken down while the theme is still in force, and only
    // then does the saved palette return.
    FenetreTest::TearDown();
    QApplication::setPalette(paletteAvant_);
  }

 private:
  QPalette paletteAvant_;
};

// Reads each control's text and background colours from the palette it paints with.
TEST_P(LisibiliteTest, EveryTextMeetsFourAndAHalfToOne) {
  form->LabelsJustes[0]->setVisible(true);
  form->LabelsFaux[1]->setVisible(true);
  std::vector<std::tuple<QString, QColor, QColor>> paires;
  const auto ajouter = [&](const QWidget* w, QPalette::ColorGroup groupe, QPalette::ColorRole texte,
                           QPalette::ColorRole fond) {
    paires.emplace_back(w->objectName(), w->palette().color(groupe, texte),
                        w->palette().color(groupe, fond));
  };
  const auto groupe = [](const QWidget* w) {
    return w->isEnabled() ? QPalette::Active : QPalette::Disabled;
  };
  // The search is recursive and includes hidden children. The note button is tested before the
  // plain push button, so that it gets its own two pairs; a widget of no listed kind adds none.
  for (const QWidget* w : form->findChildren<QWidget*>()) {
    if (const auto* note = qobject_cast<const TBoutonNote*>(w)) {
      // Navy while enabled, painted by the button itself.
      paires.emplace_back(w->objectName(), clNavy, note->palette().color(QPalette::Button));
      // Added whatever the button's present state, so both of its looks are measured in one pass.
      ajouter(w, QPalette::Disabled, QPalette::ButtonText, QPalette::Button);
    } else if (qobject_cast<const QPushButton*>(w)) {
      ajouter(w, groupe(w), QPalette::ButtonText, QPalette::Button);
    } else if (qobject_cast<const QLabel*>(w) || qobject_cast<const QGroupBox*>(w)) {
      ajouter(w, QPalette::Active, QPalette::WindowText, QPalette::Window);
    } else if (qobject_cast<const QLineEdit*>(w)) {
      ajouter(w, QPalette::Active, QPalette::Text, QPalette::Base);
    } else if (qobject_cast<const QListWidget*>(w)) {
      ajouter(w, QPalette::Active, QPalette::Text, QPalette::Base);
      ajouter(w, QPalette::Active, QPalette::HighlightedText, QPalette::Highlight);
      // A selected row takes its Inactive colours when the window loses activation, so that pair
      // must be readable too.
      ajouter(w, QPalette::Inactive, QPalette::HighlightedText, QPalette::Highlight);
    } else if (qobject_cast<const QMenuBar*>(w)) {
      ajouter(w, QPalette::Active, QPalette::WindowText, QPalette::Window);
      ajouter(w, QPalette::Active, QPalette::ButtonText, QPalette::Button);
    }
  }
  // The loop below would pass on an empty list; this demands at least 118 pairs first.
  ASSERT_GT(paires.size(), 78u + 19u + 20u);
  for (const auto& [nom, texte, fond] : paires) {
    EXPECT_GE(Contraste(texte, fond), 4.5)
        << nom.toStdString() << ": " << texte.name().toStdString() << " on "
        << fond.name().toStdString();
  }
}

// The designed faces stay, whatever the theme: what is painted is the design.
TEST_P(LisibiliteTest, DesignedFacesArePaintedUnderEveryTheme) {
  // Widget coordinates index this image directly, which holds at a device pixel ratio of 1.
  const QImage image = form->grab().toImage();
  const auto pixel = [&](const char* nom, QPoint point) {
    return image.pixelColor(Trouver(nom)->mapTo(form.get(), point));
  };
  EXPECT_EQ(pixel("GroupBoxNbNotes", {195, 2}), QColor(255, 255, 225));
  EXPECT_EQ(pixel("Label21", {Trouver("Label21")->width() - 1, 19}), QColor(0, 255, 255));
  const auto* fin = Trouver<QListWidget>("ListBoxFin");
  // Item rectangles are in viewport coordinates, hence the mapping from the viewport and not from
  // the list with its frame.
  const QPoint entree(60, fin->visualItemRect(fin->item(4)).top() + 1);  // above the text
  EXPECT_EQ(image.pixelColor(fin->viewport()->mapTo(form.get(), entree)), QColor(255, 255, 255));
}

namespace {
// GoogleTest accepts only letters, digits and underscores here, so "high contrast" loses its
// space.
std::string NomTheme(const testing::TestParamInfo<int>& info) {
  constexpr const char* noms[] = {"Default", "Dark", "HighContrast"};
  return noms[info.param];
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Themes, LisibiliteTest, testing::Values(0, 1, 2), NomTheme);
