#include "taille_fenetre.h"

#include <gtest/gtest.h>

namespace nivoka {
namespace {

constexpr Dimensions kInitiale{1440, 900};
constexpr Dimensions kMinimale{1000, 700};

struct Cas {
  const char* nom;
  Rectangle zone;
  Dimensions decorations;
  Placement attendu;
};

TEST(PlacerFenetre, TientDansLaZoneDeTravailSansDescendreSousLeMinimum) {
  const Cas cas[] = {
      // A large screen: the initial size, centred.
      {"1920 × 1080", {0, 0, 1920, 1080}, {0, 28}, {{1440, 900}, 240, 76}},
      {"1920 × 1080 sous une barre de 40 px", {0, 40, 1920, 1040}, {2, 60}, {{1440, 900}, 239, 80}},
      // The laptops of the Sahel: the frame fills the work area.
      {"1366 × 768", {0, 0, 1366, 768}, {0, 28}, {{1366, 740}, 0, 0}},
      {"1366 × 768 avec titre et barre des tâches", {0, 0, 1366, 728}, {2, 60}, {{1364, 700}, 0, 0}},
      {"1280 × 800 sur un second écran", {1920, 0, 1280, 800}, {0, 28}, {{1280, 772}, 1920, 0}},
      // Smaller than the minimum: the minimum, from the work area's top left.
      {"1024 × 600", {0, 0, 1024, 600}, {0, 28}, {{1024, 700}, 0, 0}},
      {"800 × 600", {0, 24, 800, 576}, {0, 28}, {{1000, 700}, 0, 24}},
      // Exactly the initial frame: nothing to take away.
      {"1440 × 928", {0, 0, 1440, 928}, {0, 28}, {{1440, 900}, 0, 0}},
  };
  for (const Cas& c : cas) {
    const Placement p = placerFenetre(c.zone, c.decorations, kInitiale, kMinimale);
    EXPECT_EQ(p.interieur.largeur, c.attendu.interieur.largeur) << c.nom;
    EXPECT_EQ(p.interieur.hauteur, c.attendu.interieur.hauteur) << c.nom;
    EXPECT_EQ(p.x, c.attendu.x) << c.nom;
    EXPECT_EQ(p.y, c.attendu.y) << c.nom;
  }
}

}  // namespace
}  // namespace nivoka
