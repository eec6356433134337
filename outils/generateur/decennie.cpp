/*
 * Turns day numbers, running counts and volumes into the codes, creation instants and record
 * counts of a generated decade, and tells whether a batch is under withdrawal on a given day.
 */
#include "decennie.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "alea.h"

namespace nivoka::generation {

namespace {

std::string instantA(int jour, int heureDebut, long seconde, long secondesParJour) {
  // A running index may exceed the span: it wraps around, and its last three digits give the
  // milliseconds. Through instantDe, 36,005 wraps to 5 seconds and gives 07:00:05.005.
  const long s = seconde % secondesParJour;
  char heure[32];
  std::snprintf(heure, sizeof heure, "T%02ld:%02ld:%02ld.%03ldZ", heureDebut + s / 3600, (s / 60) % 60,
                s % 60, seconde % 1000);
  return dateDe(jour) + heure;
}

}  // namespace

long Decennie::nombre(double volume) const { return compte(volume, options.echelle); }

bool Decennie::enAttente(size_t lot, int jour) const {
  return std::any_of(attentes[lot].begin(), attentes[lot].end(),
                     [&](const Attente& a) { return a.debut <= jour && jour <= a.fin; });
}

std::string codeDe(std::string_view prefixe, long numero) {
  std::string chiffres = std::to_string(numero);
  // Pads only short numbers: 7 becomes 0007, while 12345 keeps its five digits.
  if (chiffres.size() < 4) chiffres.insert(0, 4 - chiffres.size(), '0');
  return std::string(prefixe) + "-" + chiffres;
}

std::string instantDe(int jour, long seconde) { return instantA(jour, 7, seconde, 36'000); }

std::string instantDuSoir(int jour, long seconde) { return instantA(jour, 18, seconde, 21'600); }

long compte(double valeur, double echelle) { return std::max(1L, std::lround(valeur * echelle)); }

}  // namespace nivoka::generation
