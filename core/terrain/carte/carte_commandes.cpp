/*
 * Links the map's commands to the functions that do the work. A handler passes the store and the
 * arguments on, then turns the outcome into an accepted answer or a refusal with its message.
 * Registration pairs each name with its declared arguments and its handler, and adds the pack
 * commands to the same table.
 */
#include "terrain/carte/carte_commandes.h"

#include "api/table_commandes.h"
#include "stockage/saisie.h"
#include "terrain/carte/carte_ecran.h"
#include "terrain/carte/carte_packs.h"
#include "terrain/carte/contours.h"
#include "terrain/carte/geojson.h"

namespace nivoka {

namespace {

Json vue(Contexte& contexte, const Json& arguments) {
  return reponseOk(vueCarteSig(contexte.magasin, arguments));
}

// carte.importerContour {contenu}: the file's bytes in Base64 (an outline file is at most 100 000 bytes,
// one message).
Json importerContour(Contexte& contexte, const Json& arguments) {
  if (!arguments.contains("contenu")) return refus(kImportImpossible);
  const auto octets = octetsDeBase64(champTexte(arguments, "contenu"));
  if (!octets) return refus(kImportImpossible);
  auto contour = enregistrerContour(contexte.magasin, contexte.horloge, *octets);
  // The refusal must be ruled out first: `std::get<Json>` throws when the result holds one.
  if (const Refus* refuse = refusDe(contour)) return refus(refuse->message);
  return reponseOk({{"code", std::get<Json>(contour)["code"]}});
}

Json retirer(Contexte& contexte, const Json& arguments) {
  // `texteAffiche` also accepts a code sent as a number.
  if (auto refuse = retirerContour(contexte.magasin, contexte.horloge, texteAffiche(arguments, "code")))
    return refus(refuse->message);
  return reponseOk();
}

}  // namespace

void enregistrerCommandesCarte(TableCommandes& table) {
  table.enregistrer("carte.vue", argumentsVueCarte(), vue);
  table.enregistrer("carte.importerContour", {{texte("contenu", kImportImpossible)}}, importerContour);
  table.enregistrer("carte.retirerContour", {{texteTape("code")}}, retirer);
  enregistrerCommandesPacks(table);
}

}  // namespace nivoka
