/*
 * Works out a window's opening size and position by solving the same one-axis problem twice, so
 * the width can shrink while the height does not.
 */
#include "taille_fenetre.h"

#include <algorithm>

namespace nivoka {

namespace {

// One direction: the inner length that fits, and where the frame starts.
struct Axe {
  int interieur;
  int debut;
};

Axe placer(int debutZone, int longueurZone, int decoration, int initiale, int minimale) {
  // The minimum is applied last and wins: a zone of 600 with 28 of decoration gives min(900, 572)
  // = 572, raised to 700.
  const int interieur = std::max(minimale, std::min(initiale, longueurZone - decoration));
  const int exterieur = interieur + decoration;
  // That frame of 728 would start 64 before the zone; the clamp to 0 keeps it at debutZone.
  return {interieur, debutZone + std::max(0, (longueurZone - exterieur) / 2)};
}

}  // namespace

Placement placerFenetre(const Rectangle& zoneTravail, Dimensions decorations, Dimensions initiale,
                        Dimensions minimale) {
  const Axe horizontal =
      placer(zoneTravail.x, zoneTravail.largeur, decorations.largeur, initiale.largeur, minimale.largeur);
  const Axe vertical =
      placer(zoneTravail.y, zoneTravail.hauteur, decorations.hauteur, initiale.hauteur, minimale.hauteur);
  return {{horizontal.interieur, vertical.interieur}, horizontal.debut, vertical.debut};
}

}  // namespace nivoka
