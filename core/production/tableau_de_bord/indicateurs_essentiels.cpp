/*
 * Gathers the dashboard's headline figures and the split of the running batches by species. The
 * farmers and farms arrive already read, while ponds, batches and harvests are read here from the
 * store. The running batches are loaded once: their occupations feed the pond card, and one pass
 * over them yields both the overall fish and biomass totals and the totals per species. The cards
 * are assembled only after that pass.
 */
#include "production/tableau_de_bord/indicateurs_essentiels.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "api/ecran.h"
#include "production/bassins/bassins.h"
#include "production/bassins/bassins_index.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots_index.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// The comparison is exact on the text texteAffiche gives, so a value in another case or spelling
// is not counted.
long long compter(const Json& fiches, std::string_view champ, std::string_view valeur) {
  return std::count_if(fiches.begin(), fiches.end(),
                       [&](const Json& fiche) { return texteAffiche(fiche, champ) == valeur; });
}

Json cartePisciculteurs(const Json& pisciculteurs) {
  return carteChiffre("Pisciculteurs", formatNombre(pisciculteurs.size(), 0),
                      formatNombre(compter(pisciculteurs, "sexe", "Femme"), 0) + " femme(s) · " +
                          formatNombre(compter(pisciculteurs, "categorieAge", "Jeune"), 0) + " jeune(s)");
}

// The area adds up all the farms, whereas the detail counts the active ones apart: an inactive
// farm still weighs in the hectares.
Json carteFermes(const Json& fermes) {
  double surface = 0;
  for (const Json& ferme : fermes) surface += nombreLu(ferme, "superficie");
  return carteChiffre(
      "Fermes piscicoles", formatNombre(fermes.size(), 0),
      formatNombre(compter(fermes, "statut", "Actif"), 0) + " active(s) · " + formatNombre(surface) + " ha");
}

// The active ponds, those of them in production and their volume.
Json carteBassins(const Magasin& magasin, const OccupationsBassins& occupations) {
  // A pond that is not active is skipped before anything is added, so it contributes neither
  // volume nor production. The ponds in production are therefore a subset of the active ones shown
  // as the card's value.
  long long actifs = 0, enProduction = 0;
  double volume = 0;
  for (const BassinLu& bassin : lireBassins(magasin)) {
    if (bassin.statut != kBassinActif) continue;
    ++actifs;
    volume += volumeBassin(bassin.surface, bassin.profondeur);
    if (estEnProduction(bassin.statut, occupations.de(bassin.id))) ++enProduction;
  }
  return carteChiffre("Bassins & cages", formatNombre(actifs, 0),
                      formatNombre(enProduction, 0) + " en production · " + formatNombre(volume, 0) + " m³");
}

// Every harvest with a text id, from the totals its derived table keeps.
Json carteRecoltes(const Magasin& magasin) {
  // The zeros stand both for an unreadable register and for a totals table without a row, and both
  // lead to the "Aucune récolte" card. The test is on the number of harvests, not the kg, so
  // harvests that weigh nothing in kg are still reported.
  long long nombre = 0;
  double kg = 0, valeur = 0;
  if (!listeIllisible(magasin, *cleDe("production"))) {
    Lecture totaux(magasin, "SELECT nombre, kg, valeur FROM production_totaux");
    if (totaux.suivante()) {
      nombre = totaux.entier(0);
      kg = totaux.nombre(1);
      valeur = totaux.nombre(2);
    }
  }
  if (nombre == 0) return carteChiffre("Récoltes enregistrées", "Aucune récolte", "à saisir dans Récoltes");
  return carteChiffre("Récoltes enregistrées", formatNombre(kg, 0) + " kg",
                      formatNombre(nombre, 0) + " récolte(s) · " + formatMontant(valeur));
}

// Running totals of one species: its fish, its biomass in kg and how many running batches hold it.
struct Espece {
  std::string nom;
  double poissons = 0, biomasse = 0;
  long long lots = 0;
};

}  // namespace

IndicateursEssentiels indicateursEssentiels(const Magasin& magasin, const Json& pisciculteurs,
                                            const Json& fermes) {
  // The running batches as their derived rows give them, each pond's occupation with them.
  const OccupationsBassins occupations(lireLots(magasin, true));
  const std::deque<Json>& enCours = occupations.lotsEnCours();
  const std::vector<std::string> ids = occupations.idsEnCours();
  // Read once before the loop for the ids of the running batches, then shared by each
  // indicateursLot call.
  const DonneesLots donnees = DonneesLots::lire(magasin, &ids);

  // Species in the order they first appear in the batch list, which equal biomasses keep.
  std::vector<Espece> especes;
  // The overall and per-species sums take the same figures, so the species add up to the two
  // overall cards before rounding. With no running batch both stay at 0 and the species list is
  // empty.
  double poissons = 0, biomasse = 0;
  for (const Json& lot : enCours) {
    const IndicateursLot chiffres = indicateursLot(lot, donnees);
    poissons += chiffres.effectif;
    biomasse += chiffres.biomasse;
    const std::string nom = champTexte(lot, "espece");
    // Names are matched exactly, so "Tilapia" and "tilapia" would make two cards. Batches without
    // a species are grouped under the empty name.
    auto espece = std::find_if(especes.begin(), especes.end(), [&](const Espece& e) { return e.nom == nom; });
    // Inserting may move the vector's elements, so the iterator is taken again from what insert
    // returns before the totals are updated through it.
    if (espece == especes.end()) espece = especes.insert(especes.end(), Espece{nom});
    espece->poissons += chiffres.effectif;
    espece->biomasse += chiffres.biomasse;
    ++espece->lots;
  }
  // Largest biomass first. With 40, 90 and 40 kg in list order, the second species moves to the
  // front and the two others keep their order.
  std::stable_sort(especes.begin(), especes.end(),
                   [](const Espece& a, const Espece& b) { return a.biomasse > b.biomasse; });

  IndicateursEssentiels resultat;
  resultat.cartes = Json::array(
      {cartePisciculteurs(pisciculteurs), carteFermes(fermes), carteBassins(magasin, occupations),
       carteChiffre("Poissons en bassin", formatNombre(poissons),
                    formatNombre(enCours.size(), 0) + " lot(s) en cours"),
       carteChiffre("Biomasse estimée", formatNombre(biomasse, 0) + " kg", "effectif × poids moyen"),
       carteRecoltes(magasin)});
  for (const Espece& espece : especes) {
    resultat.especes.push_back(
        carteChiffre(espece.nom, formatNombre(espece.poissons),
                     formatNombre(espece.lots, 0) + " lot(s) · " + formatNombre(espece.biomasse, 0) + " kg"));
  }
  return resultat;
}

}  // namespace nivoka
