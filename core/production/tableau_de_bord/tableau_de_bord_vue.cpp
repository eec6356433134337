/*
 * Assembles the home screen's answer by calling one function per panel and placing each result
 * under its key. The farmers' list and the local date are read once and handed to the panels that
 * need them; nothing is kept between calls, so a change in the registers shows at the next one.
 */
#include "production/tableau_de_bord/tableau_de_bord_vue.h"

#include "api/table_commandes.h"
#include "pilotage/alertes/alertes.h"
#include "production/tableau_de_bord/comparaison_annuelle.h"
#include "production/tableau_de_bord/impact_economique.h"
#include "production/tableau_de_bord/indicateurs_essentiels.h"
#include "production/tableau_de_bord/mouvements_lots.h"
#include "production/tableau_de_bord/panneau_alertes.h"
#include "registre/pisciculteurs/pisciculteurs.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr size_t kPisciculteursMontres = 4;

// The first of commune and region that has a text wins: an empty commune with region "Dosso" gives
// "Dosso".
std::string localisation(const Json& pisciculteur) {
  for (std::string_view champ : {"commune", "region"}) {
    if (std::string texte = texteAffiche(pisciculteur, champ); !texte.empty()) return texte;
  }
  return "Localisation non renseignée";
}

// The newest farmers, in list order.
Json activiteRecente(const Json& pisciculteurs) {
  Json lignes = Json::array();
  for (const Json& pisciculteur : pisciculteurs) {
    // Stops at the limit; a shorter list simply gives fewer rows, and an empty one an empty array.
    if (lignes.size() == kPisciculteursMontres) break;
    lignes.push_back({{"id", texteAffiche(pisciculteur, "id")},
                      {"initiales", initialesPisciculteur(pisciculteur)},
                      {"nom", nomPisciculteur(&pisciculteur)},
                      {"ligne", texteAffiche(pisciculteur, "code") + " · " + localisation(pisciculteur)},
                      {"statut", texteAffiche(pisciculteur, "statut")}});
  }
  return lignes;
}

}  // namespace

Json lireTableauDeBord(Contexte& contexte, const Json&) {
  const Magasin& magasin = contexte.magasin;
  // One date serves both the comparison and the alerts, so the two cannot fall on different days
  // when a call runs across midnight.
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const Json pisciculteurs = lireCollection(magasin, *cleDe("pisciculteurs"));
  const Json fermes = lireCollection(magasin, *cleDe("fermes"));
  // The cards and the species come out of the same call and are moved into the answer, so
  // `essentiels` must not be read after it.
  IndicateursEssentiels essentiels = indicateursEssentiels(magasin, pisciculteurs, fermes);
  return reponseOk({{"indicateurs", std::move(essentiels.cartes)},
                    {"especes", std::move(essentiels.especes)},
                    {"economie", impactEconomique(magasin)},
                    {"comparaison", comparaisonAnnuelle(magasin, aujourdhui)},
                    {"alertes", panneauAlertes(calculerAlertes(magasin, aujourdhui))},
                    {"mouvements", mouvementsDesLots(magasin)},
                    {"activite", activiteRecente(pisciculteurs)}});
}

}  // namespace nivoka
