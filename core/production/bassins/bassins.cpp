/*
 * Works out what a pond can hold, which species it carries and what state it is in on a given day.
 * Batches are the source: OccupationsBassins gathers from them, per pond, the running batches and
 * the latest date a batch left, by ending there or by a transfer out. etatBassin turns that record
 * into a state, and the species functions pick the largest running batch. Some answers can come
 * either from parsed JSON lists or from the index tables, and both ways have to keep the same
 * rules.
 */
#include "production/bassins/bassins.h"

#include <algorithm>
#include <unordered_map>

#include "production/indicateurs/donnees_lots.h"
#include "production/lots/lots.h"
#include "production/lots/lots_index.h"
#include "production/references/references.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// Calls `vidange(bassinId, date)` for each time the batch left a pond: its end in its current pond,
// then each transfer out of a pond.
template <class Vidange>
void pourChaqueVidange(const Json& lot, Vidange vidange) {
  // A running batch has not left its current pond, so only its transfers count. Dates that are not
  // YYYY-MM-DD are skipped, because callers compare them as text.
  const std::string dateFin = champTexte(lot, "dateFin");
  if (!estEnCours(lot) && estDateIso(dateFin)) vidange(champTexte(lot, "bassinId"), dateFin);
  for (const Json& transfert : transfertsDe(lot)) {
    const std::string date = champTexte(transfert, "date");
    if (estDateIso(date)) vidange(champTexte(transfert, "deBassinId"), date);
  }
}

}  // namespace

double volumeBassin(const Json* bassin) {
  // A null pond has no volume, so the result of a failed search can be passed as it is.
  if (!bassin) return 0;
  return volumeBassin(nombreLu(*bassin, "surface"), nombreLu(*bassin, "profondeur"));
}

double volumeBassin(double surface, double profondeur) {
  // Each factor is clamped on its own: clamping only the product would let two negatives through,
  // −2 × −3 giving 6.
  return std::max(0.0, surface) * std::max(0.0, profondeur);
}

// A surface of 50, a depth of 1.2 and a density of 20 give 60 × 20 = 1200.
double capaciteBassin(const Json& bassin) { return volumeBassin(&bassin) * nombreLu(bassin, "densiteMax"); }

// The dates come in list order, not sorted, and one is repeated when two batches left on the same
// day.
std::vector<std::string> datesVidange(std::string_view bassinId, const Json& lots) {
  std::vector<std::string> dates;
  for (const Json& lot : lots) {
    pourChaqueVidange(lot, [&](const std::string& bassin, const std::string& date) {
      if (bassin == bassinId) dates.push_back(date);
    });
  }
  return dates;
}

// Creates the record on first use, so it serves building only; reading goes through de(), which
// adds nothing.
OccupationBassin& OccupationsBassins::occupation(const std::string& bassinId) {
  auto it = parBassin_.find(bassinId);
  if (it == parBassin_.end()) it = parBassin_.emplace(bassinId, OccupationBassin{}).first;
  return it->second;
}

OccupationsBassins::OccupationsBassins(const std::vector<LotLu>& lots) {
  for (const LotLu& lot : lots) {
    // The record points to the copy held in enCours_, so that container must not move its elements
    // as it grows.
    if (lot.enCours()) occupation(lot.bassinId).lotsEnCours.push_back(&enCours_.emplace_back(lot.figures()));
    auto vidange = [&](const std::string& bassinId, const std::string& date) {
      std::string& derniere = occupation(bassinId).derniereVidange;
      // ISO dates sort as text in time order, and the empty starting text is below them all, so
      // the maximum is the latest emptying.
      derniere = std::max(derniere, date);
    };
    if (!lot.enCours() && estDateIso(lot.dateFin)) vidange(lot.bassinId, lot.dateFin);
    if (lot.sortiesParTransfert.empty()) continue;
    // The text holds an array of [pond id, date] pairs. If it does not parse to an array, only
    // this batch's transfers are skipped.
    auto sorties = lireJson(lot.sortiesParTransfert);
    if (!sorties || !sorties->is_array()) continue;
    for (const Json& sortie : *sorties) vidange(sortie[0].get<std::string>(), sortie[1].get<std::string>());
  }
}

// The pond filter reaches the ends of batches only: running batches are read here for every pond.
OccupationsBassins OccupationsBassins::lire(const Magasin& magasin, const std::vector<std::string>* bassins) {
  return lire(magasin, bassins, lireLots(magasin, true));
}

// Narrows the running batches as well, so idsEnCours() then lists only those of the given ponds.
OccupationsBassins OccupationsBassins::desBassins(const Magasin& magasin,
                                                  const std::vector<std::string>& bassins) {
  return lire(magasin, &bassins, lireLotsEnCoursDesBassins(magasin, bassins));
}

OccupationsBassins OccupationsBassins::lire(const Magasin& magasin, const std::vector<std::string>* bassins,
                                            const std::vector<LotLu>& enCours) {
  OccupationsBassins occupations;
  for (const LotLu& lot : enCours) {
    occupations.occupation(lot.bassinId)
        .lotsEnCours.push_back(&occupations.enCours_.emplace_back(lot.figures()));
  }
  // The running batches are already recorded at this point, so an unreadable list costs only the
  // emptying dates.
  if (lotsIllisibles(magasin)) return occupations;
  // Both queries below feed this, so the later of an end and a transfer out wins, whichever is
  // read first.
  auto vidange = [&](std::string_view bassinId, std::string_view date) {
    std::string& derniere = occupations.occupation(std::string(bassinId)).derniereVidange;
    if (date > derniere) derniere = date;
  };
  // The end of each batch that ended in its pond (a YYYY-MM-DD text only), then each transfer out (a
  // range on the transfers, which the engine searches through their index; IS NOT NULL it scans).
  Lecture fins(
      magasin,
      std::string("SELECT bassin_id, max(date_fin) FROM index_lots WHERE a_nom = 1 AND statut IS NOT ?1 AND"
                  " date_fin GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'") +
          (bassins ? " AND bassin_id IN (SELECT value FROM json_each(?2))" : "") + " GROUP BY bassin_id");
  // IS NOT, where <> would drop them, keeps batches whose status is NULL, and they count as ended.
  // The second parameter exists only in the filtered query, hence the same test before binding it.
  fins.lier(1, kLotEnCours);
  if (bassins) fins.lier(2, versTexteJson(Json(*bassins)));
  while (fins.suivante()) vidange(fins.texte(0), fins.texte(1));
  // The pond filter is not applied here, so emptying dates are also kept for ponds that were not
  // asked for.
  Lecture transferts(magasin,
                     "SELECT json_extract(t.value, '$[0]') AS bassin, max(json_extract(t.value, '$[1]'))"
                     " FROM index_lots l, json_each(l.transferts) t WHERE l.a_nom = 1 AND l.transferts > ''"
                     " GROUP BY bassin");
  while (transferts.suivante()) vidange(transferts.texte(0), transferts.texte(1));
  return occupations;
}

// Here the records point into the caller's list, which must outlive this object and stay
// unchanged. enCours_ is left empty, so idsEnCours() returns nothing for an object built this way.
OccupationsBassins::OccupationsBassins(const Json& lots) {
  for (const Json& lot : lots) {
    if (estEnCours(lot)) occupation(champTexte(lot, "bassinId")).lotsEnCours.push_back(&lot);
    pourChaqueVidange(lot, [&](const std::string& bassinId, const std::string& date) {
      std::string& derniere = occupation(bassinId).derniereVidange;
      derniere = std::max(derniere, date);
    });
  }
}

std::vector<std::string> OccupationsBassins::idsEnCours() const {
  std::vector<std::string> ids;
  for (const Json& lot : enCours_) ids.push_back(champTexte(lot, "id"));
  return ids;
}

// The reference belongs to this object and must not outlive it. An unknown pond gets the shared
// empty record, which reads as never stocked.
const OccupationBassin& OccupationsBassins::de(std::string_view bassinId) const {
  auto it = parBassin_.find(bassinId);
  return it == parBassin_.end() ? vide_ : it->second;
}

bool estEnProduction(std::string_view statut, const OccupationBassin& occupation) {
  return statut == kBassinActif && !occupation.lotsEnCours.empty();
}

// The order of the tests is the rule: an inactive pond is out of service even with batches in it,
// and a running batch outweighs any past emptying.
EtatBassin etatBassin(const Json& bassin, const OccupationBassin& occupation,
                      std::string_view dateReference) {
  if (champTexte(bassin, "statut") != kBassinActif) return {"Hors service", false, "Bassin inactif"};
  if (estEnProduction(champTexte(bassin, "statut"), occupation)) {
    std::string codes;
    for (const Json* lot : occupation.lotsEnCours) {
      if (!codes.empty()) codes += ", ";
      codes += champTexte(*lot, "code");
    }
    return {std::string(kEnProduction), false, codes};
  }
  const std::string& vidange = occupation.derniereVidange;
  if (vidange.empty()) return {"Disponible", true, "Jamais empoissonné"};
  // Emptied on 2024-03-01 with 10 days of drying: on 2024-03-08 only 7 have passed, so it is
  // drying and ready on 11/03/2024; on 2024-03-11 the 10 days are reached and it is available. A
  // gap that cannot be computed counts as 0 days.
  const long ecoules = ecartJours(vidange, dateReference).value_or(0);
  const double assec = nombreLu(bassin, "assecMinJours");
  if (static_cast<double>(ecoules) >= assec) {
    return {"Disponible", true, "vidé depuis " + std::to_string(ecoules) + " j"};
  }
  return {std::string(kEnAssec), false, "prêt le " + formatDateFr(ajouterJours(vidange, assec))};
}

EtatBassin etatBassin(const Json& bassin, const Json& lots, std::string_view dateReference) {
  // The temporary lives until the end of the full expression, so the reference from de() stays
  // valid during the call.
  return etatBassin(bassin, OccupationsBassins(lots).de(champTexte(bassin, "id")), dateReference);
}

std::string libelleChoixBassin(const Json& bassin, const EtatBassin& etat) {
  return champTexte(bassin, "code") + " · " + champTexte(bassin, "nom") + " · " + etat.libelle;
}

namespace {

// The comparison is strict, so a tie keeps the first batch in list order. normaliserEspece
// receives a temporary, so the view it returns must not point into its argument.
std::string_view especeDe(const std::vector<const Json*>& lotsEnCours) {
  const Json* retenu = nullptr;
  for (const Json* lot : lotsEnCours) {
    if (!retenu || nombreLu(*lot, "nombreInitial") > nombreLu(*retenu, "nombreInitial")) retenu = lot;
  }
  return retenu ? normaliserEspece(retenu->value("espece", Json())) : normaliserEspece(Json());
}

}  // namespace

std::string_view especeDuBassin(std::string_view bassinId, const Json& lots) {
  std::vector<const Json*> lotsEnCours;
  for (const Json& lot : lots) {
    if (estEnCours(lot) && champTexte(lot, "bassinId") == bassinId) lotsEnCours.push_back(&lot);
  }
  return especeDe(lotsEnCours);
}

std::string_view especeDuBassin(const OccupationBassin& occupation) {
  return especeDe(occupation.lotsEnCours);
}

// A pond with no running batch is absent from the map, and the caller has to supply the default
// species.
std::unordered_map<std::string, std::string_view> especesDesBassins(const Magasin& magasin,
                                                                    const std::vector<std::string>* bassins) {
  std::unordered_map<std::string, std::string_view> especes;
  if (lotsIllisibles(magasin)) return especes;
  std::unordered_map<std::string, double> stockes;  // the retained batch's stocked count, per pond
  Lecture lecture(
      magasin, std::string("SELECT bassin_id, espece, nombre_initial FROM index_lots WHERE a_nom = 1"
                           " AND statut = ?1") +
                   (bassins ? " AND bassin_id IN (SELECT value FROM json_each(?2))" : "") + " ORDER BY rang");
  lecture.lier(1, kLotEnCours);
  if (bassins) lecture.lier(2, versTexteJson(Json(*bassins)));
  while (lecture.suivante()) {
    const std::string bassinId(lecture.texte(0));
    auto [stocke, nouveau] = stockes.try_emplace(bassinId, lecture.nombre(2));
    // Rows come in rank order and an equal count is skipped, the same rule as especeDe: counts of
    // 500, 800 and 800 keep the second batch.
    if (!nouveau && lecture.nombre(2) <= stocke->second) continue;
    stocke->second = lecture.nombre(2);
    especes[bassinId] = normaliserEspece(Json(lecture.texte(1)));
  }
  return especes;
}

std::string_view especeDuBassin(const Magasin& magasin, std::string_view bassinId) {
  // Reads the species of every pond to answer for one, so a loop over ponds should call
  // especesDesBassins once instead.
  const auto especes = especesDesBassins(magasin);
  const auto espece = especes.find(std::string(bassinId));
  return espece == especes.end() ? normaliserEspece(Json()) : espece->second;
}

LiensBassin liensBassin(std::string_view bassinId, const Json& lots, const Json& releves) {
  LiensBassin liens;
  for (const Json& lot : lots) {
    // A batch counts once however many of its transfers touch the pond, in either direction, and
    // ended batches count too.
    bool lie = champTexte(lot, "bassinId") == bassinId;
    for (const Json& transfert : transfertsDe(lot)) {
      lie = lie || champTexte(transfert, "deBassinId") == bassinId ||
            champTexte(transfert, "versBassinId") == bassinId;
    }
    if (lie) ++liens.lots;
  }
  for (const Json& releve : releves) {
    if (champTexte(releve, "bassinId") == bassinId) ++liens.releves;
  }
  return liens;
}

Json versJson(const EtatBassin& etat) {
  return {{"libelle", etat.libelle}, {"disponible", etat.disponible}, {"detail", etat.detail}};
}

}  // namespace nivoka
