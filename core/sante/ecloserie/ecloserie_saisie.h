#pragma once

#include <optional>

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;
class Magasin;

// The register's stored elements, each in its place, for a command that rewrites it; nullopt when the
// stored list is unreadable (it is then never replaced).
std::optional<Json> lirePontesModifiables(const Magasin& magasin);
// Writes the register back; false, with nothing changed, when the engine refuses.
bool ecrirePontes(Contexte& contexte, const Json& pontes);

// reproduction.enregistrer {ponte:{femelleId, maleId, methode, datePonte, poidsOeufs, nbOeufs,
//   observations}} → {message}
Json enregistrerPonte(Contexte& contexte, const Json& arguments);

// reproduction.eclosion {id, dateEclosion, issue, nbLarves} → {message}; only for a spawning still in
// incubation.
Json enregistrerEclosion(Contexte& contexte, const Json& arguments);

// reproduction.supprimer {id, confirme}: without `confirme`, the confirmation texts; with it, removes a
// spawning that has no batch.
Json supprimerPonte(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
