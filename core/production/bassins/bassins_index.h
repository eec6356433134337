#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stockage/index_listes.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The pond register's derived table `index_bassins`.
extern const IndexListe kIndexBassins;

// The pond's declared position (latitude, longitude), when both are texts that read as numbers within
// ±90 and ±180; nullopt otherwise.
std::optional<std::pair<double, double>> positionGps(const Json& bassin);

// A used pond (text `nom`) as screens list it, without parsing its record. `figures()` is the part of
// the record its state, volume and choice label read (id, code, nom, type, statut, fermeId, surface,
// profondeur, densiteMax, assecMinJours).
struct BassinLu {
  long long rang = 0;
  std::string id, code, nom, type, statut, fermeId, aeration;
  double surface = 0, profondeur = 0, densiteMax = 0, assecMinJours = 0;
  std::string recherche;  // code, nom, type, region, commune, village joined and lower-cased
  Json figures() const;
};

// In list order; nothing when the register does not read as a list.
std::vector<BassinLu> lireBassins(const Magasin& magasin);
// How many there are.
size_t nombreBassins(const Magasin& magasin);
// The same for the ponds of these ids only.
std::vector<BassinLu> lireBassinsAuxIds(const Magasin& magasin, const std::vector<std::string>& ids);

}  // namespace nivoka
