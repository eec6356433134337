/*
 * Writes cells as text and walks rows held in memory.
 */
#include "rapports/tableau.h"

#include <algorithm>
#include <cmath>

#include "stockage/json_texte.h"

namespace nivoka {

std::string texteCellule(const Cellule& cellule) {
  if (const double* nombre = std::get_if<double>(&cellule)) {
    if (std::isnan(*nombre)) return "NaN";
    if (std::isinf(*nombre)) return *nombre < 0 ? "-Infinity" : "Infinity";
    return nombreJs(*nombre);
  }
  if (const std::string* texte = std::get_if<std::string>(&cellule)) return *texte;
  return {};
}

void LignesFixes::parcourir(PlaceLigne depuis,
                            const std::function<bool(const Ligne&, PlaceLigne)>& recevoir) const {
  // A place here is the index of the next row: row 0 gives place 1. kDebutLignes, being negative,
  // is raised to 0, and a place past the end gives no row.
  for (auto i = static_cast<std::size_t>(std::max<PlaceLigne>(depuis, 0)); i < lignes_.size(); ++i) {
    if (!recevoir(lignes_[i], static_cast<PlaceLigne>(i + 1))) return;
  }
}

}  // namespace nivoka
