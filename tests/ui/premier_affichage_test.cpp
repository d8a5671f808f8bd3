/*
 * Checks that the callback given to ApresPremierAffichage waits for a window to be shown and runs
 * a single time, however often that window is painted or shown again.
 */
#include "ui/premier_affichage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

TEST(ApresPremierAffichage, RunsOnceAfterTheFirstFrameOnly) {
  int appels = 0;
  bool fenetreDejaPeinte = false;
  QLabel fenetre("texte");
  ApresPremierAffichage(*qApp, [&] {
    ++appels;
    fenetreDejaPeinte = fenetre.isVisible();
  });
  QCoreApplication::processEvents();
  EXPECT_EQ(appels, 0);  // nothing shown yet

  fenetre.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return appels == 1; }));
  EXPECT_TRUE(fenetreDejaPeinte);
  fenetre.repaint();
  fenetre.hide();
  fenetre.show();
  // Leaves time for a wrong second call to arrive.
  QTest::qWait(50);
  EXPECT_EQ(appels, 1);
}
