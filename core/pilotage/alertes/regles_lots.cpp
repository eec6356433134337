/*
 * Raises the alerts about running batches: recent deaths, waiting periods, overcrowded ponds,
 * growth and sampling. The batches are loaded once with their computed figures, and that one
 * constant list is handed to four rules, two of which also query the health or pond index. Alert
 * keys join a fixed prefix to the batch or pond id, so each subject has its own alert, except the
 * waiting periods, which share a single one.
 */
#include <unordered_map>

#include "pilotage/alertes/regles.h"
#include "production/bassins/bassins.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots_index.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"

namespace nivoka {

namespace {

// A running batch with the figures the rules read.
struct LotSuivi {
  LotLu lu;
  Json figures;  // the part of the record the batch figures read
  IndicateursLot indicateurs;
  CroissanceLot croissance;
  std::string finAttente;
  std::string libelle;
};

// The ids are gathered first so that the data of all the batches is read in one call, then the
// figures of each batch are computed from it. They must be copied before the second loop, which
// moves the batches out of `lus`.
std::vector<LotSuivi> lotsEnCours(const Regles& regles) {
  std::vector<LotSuivi> lots;
  std::vector<LotLu> lus = lireLots(regles.magasin, true);
  std::vector<std::string> ids;
  ids.reserve(lus.size());
  for (const LotLu& lu : lus) ids.push_back(lu.id);
  const DonneesLots donnees = DonneesLots::lire(regles.magasin, &ids);
  lots.reserve(lus.size());
  for (LotLu& lu : lus) {
    LotSuivi lot{std::move(lu), {}, {}, {}, {}, {}};
    // Read from `lot.lu`, since `lu` has just been moved from.
    lot.figures = lot.lu.figures();
    lot.indicateurs = indicateursLot(lot.figures, donnees);
    lot.croissance = croissanceLot(lot.figures, donnees);
    lot.finAttente = finDelaiAttente(lot.figures, donnees, regles.aujourdhui);
    lot.libelle = libelleLot(&lot.figures);
    lots.push_back(std::move(lot));
  }
  return lots;
}

// Deaths of done records on batches dated on or after `depuis`, per batch.
std::unordered_map<std::string, double> mortsDepuis(const Magasin& magasin, const std::string& depuis) {
  std::unordered_map<std::string, double> morts;
  // With unreadable health records the map stays empty and no mortality alert is raised.
  if (listeIllisible(magasin, *cleDe("sante"))) return morts;
  Lecture lecture(magasin,
                  "SELECT lot_id, total(nb_morts) FROM index_sante WHERE realise_lot = 1 AND date >= ?1"
                  " AND objet = 1 AND id IS NOT NULL GROUP BY lot_id");
  lecture.lier(1, depuis);
  while (lecture.suivante()) morts.emplace(lecture.texte(0), lecture.nombre(1));
  return morts;
}

// The rate sets the deaths of the last 7 days against the present headcount with those deaths
// added back: 30 deaths and a headcount of 970 give 30 / 1000, or 3 %, hence kAttention; 50 deaths
// and 950 give 5 %, hence kUrgent. Below 2 % nothing is said.
void mortalites(const Regles& regles, const std::vector<LotSuivi>& lots) {
  const auto morts = mortsDepuis(regles.magasin, ajouterJours(regles.aujourdhui, -7));
  for (const LotSuivi& lot : lots) {
    const auto trouves = morts.find(lot.lu.id);
    if (trouves == morts.end() || trouves->second <= 0) continue;
    const double nombre = trouves->second;
    const double taux = nombre / std::max(1.0, lot.indicateurs.effectif + nombre) * 100;
    if (taux < 2) continue;
    const bool anormale = taux >= 5;
    regles.lever(2, "mort-" + lot.lu.id, anormale ? kUrgent : kAttention, "Santé",
                 (anormale ? "Mortalité anormale : " : "Mortalité élevée : ") + lot.libelle,
                 formatNombre(nombre, 3) + " poisson(s) mort(s) en 7 jours (" + formatNombre(taux, 1) +
                     " %) · contrôler l’oxygène et l’ammoniac",
                 "sante");
  }
}

void delaisAttente(const Regles& regles, const std::vector<LotSuivi>& lots) {
  std::vector<std::string> enAttente;
  for (const LotSuivi& lot : lots) {
    if (!lot.finAttente.empty()) enAttente.push_back(lot.libelle + " → " + formatDateFr(lot.finAttente));
  }
  if (enAttente.empty()) return;
  regles.lever(5, "attente", kInformation, "Santé",
               std::to_string(enAttente.size()) + " lot(s) en délai d’attente", joindrePoints(enAttente),
               "sante");
}

// Several batches can share a pond, so biomass is added up per pond before it is compared with
// what the volume may carry. With 50 m³ and 20 kg/m³ allowed the limit is 1000 kg: 1100 kg gives
// kAttention at 22 kg/m³, while 1300 kg is urgent, being more than 20 % over.
void surdensites(const Regles& regles, const std::vector<LotSuivi>& lots) {
  if (listeIllisible(regles.magasin, *cleDe("bassins"))) return;
  std::unordered_map<std::string, double> biomasses;
  for (const LotSuivi& lot : lots) biomasses[lot.lu.bassinId] += lot.indicateurs.biomasse;
  Lecture lecture(regles.magasin,
                  "SELECT id, nom, surface, profondeur, densite_max FROM index_bassins WHERE statut = ?1 AND"
                  " objet = 1 AND id IS NOT NULL AND densite_max > 0 ORDER BY rang");
  lecture.lier(1, kBassinActif);
  while (lecture.suivante()) {
    const std::string id(lecture.texte(0));
    const double volume = volumeBassin(lecture.nombre(2), lecture.nombre(3));
    const double densiteMax = lecture.nombre(4);
    const auto biomasse = biomasses.find(id);
    // Testing the volume here also protects the division by `volume` in the message. A pond that
    // no running batch occupies has no entry and is skipped.
    if (volume <= 0 || biomasse == biomasses.end() || biomasse->second <= volume * densiteMax) continue;
    const bool urgent = biomasse->second > volume * densiteMax * 1.2;
    regles.lever(6, "dens-" + id, urgent ? kUrgent : kAttention, "Bassins",
                 "Surdensité : " + std::string(lecture.texte(1)),
                 formatNombre(biomasse->second / volume, 2) + " kg/m³ pour " + formatNombre(densiteMax, 1) +
                     " kg/m³ maximum · dédoubler le lot ou récolter partiellement",
                 "bassins");
  }
}

// One batch can raise all three alerts at once; their key prefixes keep them apart.
void croissances(const Regles& regles, const std::vector<LotSuivi>& lots) {
  for (const LotSuivi& lot : lots) {
    const IndicateursLot& indicateurs = lot.indicateurs;
    const double cible = lot.lu.poidsCible;
    // Without the `cible > 0` test, a batch with a target of 0 would count as ready from the
    // start.
    if (cible > 0 && indicateurs.poidsMoyen >= cible) {
      regles.lever(7, "pret-" + lot.lu.id, kInformation, "Récoltes", "Lot prêt à récolter : " + lot.libelle,
                   formatNombre(indicateurs.poidsMoyen, 0) + " g de poids moyen (visé " +
                       formatNombre(cible, 0) + " g) · environ " + formatNombre(indicateurs.biomasse, 0) +
                       " kg",
                   "production");
    }
    // Zero growth counts as stopped; a batch with no recent figure is passed over.
    if (const auto gmq = lot.croissance.gmqRecent; gmq && *gmq <= 0) {
      regles.lever(
          7, "stag-" + lot.lu.id, kAttention, "Croissance", "Croissance arrêtée : " + lot.libelle,
          formatNombre(*gmq, 2) + " g/j au dernier échantillonnage · vérifier ration, eau et densité",
          "echantillonnages");
    }
    const auto& dernier = lot.croissance.dernier;
    // Counts from the last sampling, or from stocking when there is none. The alert starts at 31
    // days, and a gap that cannot be computed counts as 0 and raises nothing.
    const long jours =
        ecartJours(dernier ? dernier->date : lot.lu.dateEmpoissonnement, regles.aujourdhui).value_or(0);
    if (jours > 30) {
      const std::string duree = " (" + std::to_string(jours) + " j)";
      regles.lever(7, "ech-" + lot.lu.id, kInformation, "Croissance", "Échantillonnage à faire",
                   lot.libelle + (dernier ? " : dernière mesure le " + formatDateFr(dernier->date) + duree
                                          : " : aucune mesure depuis l’empoissonnement" + duree),
                   "echantillonnages");
    }
  }
}

}  // namespace

void reglesLots(const Regles& regles) {
  const std::vector<LotSuivi> lots = lotsEnCours(regles);
  mortalites(regles, lots);
  delaisAttente(regles, lots);
  surdensites(regles, lots);
  croissances(regles, lots);
}

}  // namespace nivoka
