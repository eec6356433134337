/*
 * Works out figures from unsaved form values and writes nothing: the expected hatching date from a
 * female and a laying date, then two percentages from a stored spawning. The stored record
 * supplies each total and the form supplies the part, so an unknown spawning leaves both
 * percentages null.
 */
#include "sante/ecloserie/ecloserie_vue.h"

#include <cmath>

#include "api/table_commandes.h"
#include "production/references/references.h"
#include "sante/ecloserie/ecloserie.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// A total of 0 gives an infinite or undefined rate, which isfinite turns into the same dash as a
// missing part; 900 of 1 000 gives "90 %".
Json pourcentage(const std::optional<double>& part, double total) {
  if (!part) return "—";
  const double taux = *part / total * 100;
  return std::isfinite(taux) ? Json(formatNombre(taux, 0) + " %") : Json("—");
}

}  // namespace

Json calculsEcloserie(Contexte& contexte, const Json& arguments) {
  const Json geniteurs = lireCollection(contexte.magasin, *cleDe("geniteurs"));
  const Json* femelle = trouverParId(geniteurs, champTexte(arguments, "femelleId"));
  const std::string datePonte = champTexte(arguments, "datePonte");
  Json prevue = "Choisissez la femelle et la date";
  if (femelle && estDateValide(datePonte)) {
    const Json& espece = femelle->value("espece", Json());
    const int jours = especeDe(espece).dureeIncubationJours;
    prevue = formatDateFr(dateEclosionPrevue(datePonte, espece)) + " · " + std::to_string(jours) +
             " jour(s) (" + champTexte(*femelle, "espece") + ")";
  }
  Json taux = nullptr;
  Json survie = nullptr;
  const std::string ponteId = champTexte(arguments, "ponteId");
  // Without a spawning id the register is not read, and the lookup in the empty array finds
  // nothing.
  const Json pontes =
      ponteId.empty() ? Json::array() : lireCollection(contexte.magasin, *cleDe("reproduction"));
  if (const Json* ponte = trouverParId(pontes, ponteId)) {
    const double oeufs = nombreLu(*ponte, "nbOeufs");
    // A failed hatching has no rate, and 0 stored eggs cannot serve as a total: both leave null.
    if (oeufs > 0 && champTexte(arguments, "issue") != kEchec)
      taux = pourcentage(nombreFormulaire(arguments, "nbLarves"), oeufs);
    const double larves = nombreLu(*ponte, "nbLarves");
    if (larves > 0) {
      const Json part = pourcentage(nombreFormulaire(arguments, "nbAlevins"), larves);
      survie = texteDe(part) + " des " + formatNombre(larves, 0) + " larves";
    }
  }
  return reponseOk(
      {{"eclosionPrevue", std::move(prevue)}, {"tauxEclosion", taux}, {"survieLarvaire", survie}});
}

}  // namespace nivoka
