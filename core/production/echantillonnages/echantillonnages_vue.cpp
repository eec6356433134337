/*
 * Builds what the weighing screen shows: the list with its cards and warning, the options of the
 * form, and the curve of one batch. For the list, running batches are loaded first, then the
 * ponds, the follow-up summary and the counts. Each batch that passes the search becomes a Ligne
 * holding its computed figures, from which rows, cards and warning are all drawn, so they cannot
 * disagree. Nothing here writes to the store, and an unreadable list of weighings gives a warning
 * or a shorter curve rather than a failure.
 */
#include "production/echantillonnages/echantillonnages_vue.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/bassins/bassins_index.h"
#include "production/echantillonnages/echantillonnages.h"
#include "production/enregistrements.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots.h"
#include "production/lots/lots_index.h"
#include "production/lots/lots_options.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// The text of the aEchantillonner card repeats this number, so both must change together.
constexpr long kJoursSansMesure = 21;

std::string gain(double valeur) { return formatNombre(valeur, 2) + " g/j"; }

// The computed state of one batch, shared by its row, the cards and the warning. lot points into
// the array built by listerEchantillonnages, which must neither grow nor be destroyed while rows
// are in use.
struct Ligne {
  const Json* lot;
  int nombre = 0;  // samplings of the batch
  IndicateursLot indicateurs;
  CroissanceLot croissance;
  // Days left before the target weight; empty when no estimate can be given.
  std::optional<long> joursCible;
};

// Never weighed gives an empty string, which is smaller than any date and so falls last in the
// descending sort.
std::string dateDernier(const Ligne& ligne) {
  return ligne.croissance.dernier ? ligne.croissance.dernier->date : "";
}

// The test on the target keeps a batch with a target of 0 from counting as ready at any weight.
bool pret(const Ligne& ligne) {
  const double cible = nombreLu(*ligne.lot, "poidsCible");
  return cible > 0 && ligne.indicateurs.poidsMoyen >= cible;
}

// More than three weeks since the latest weighing, or since the stocking when never weighed.
bool aEchantillonner(const Ligne& ligne, const std::string& aujourdhui) {
  const std::string depuis =
      ligne.croissance.dernier ? dateDernier(ligne) : champTexte(*ligne.lot, "dateEmpoissonnement");
  // Exactly 21 days is still on time; 22 is late. When no number of days can be worked out from
  // the date, the batch is not counted as late.
  const auto jours = ecartJours(depuis, aujourdhui);
  return jours && *jours > kJoursSansMesure;
}

// The same three keys are present in each case, so the screen can test for null instead of for a
// missing field. With 300 days left on 10 March 2024, the date is 04/01/2025 and the delay "dans
// 300 j".
Json recolte(const Ligne& ligne, const std::string& aujourdhui) {
  if (pret(ligne)) return {{"pret", true}, {"date", nullptr}, {"dans", nullptr}};
  if (!ligne.joursCible) return {{"pret", false}, {"date", nullptr}, {"dans", nullptr}};
  return {{"pret", false},
          {"date", formatDateFr(ajouterJours(aujourdhui, static_cast<double>(*ligne.joursCible)))},
          {"dans", "dans " + std::to_string(*ligne.joursCible) + " j"}};
}

// Turns the figures into display text. A growth that cannot be computed becomes a dash and is not
// flagged negative, whereas a missing last weighing is sent as null so that the screen can choose
// its own wording.
Json versJson(const Ligne& ligne, const std::string& bassin, const std::string& aujourdhui) {
  const Json& lot = *ligne.lot;
  const auto age = ecartJours(champTexte(lot, "dateEmpoissonnement"), aujourdhui);
  const auto& recent = ligne.croissance.gmqRecent;
  const auto& global = ligne.croissance.gmqGlobal;
  return {{"id", champTexte(lot, "id")},
          {"libelle", libelleLot(&lot)},
          {"nombre", std::to_string(ligne.nombre) + " échantillonnage(s)"},
          {"espece", texteAffiche(lot, "espece")},
          {"age", age ? formatNombre(static_cast<double>(*age), 0) + " jour(s)" : "—"},
          {"bassin", bassin.empty() ? "—" : bassin},
          {"dernier", ligne.croissance.dernier ? Json(formatDateFr(dateDernier(ligne))) : Json()},
          {"poids", formatNombre(ligne.indicateurs.poidsMoyen, 1) + " g"},
          {"vise", "visé " + formatNombre(nombreLu(lot, "poidsCible"), 0) + " g"},
          {"croissance", recent ? gain(*recent) : "—"},
          {"croissanceNegative", recent && *recent < 0},
          {"depuis", global ? gain(*global) : "—"},
          {"biomasse", formatNombre(ligne.indicateurs.biomasse, 1) + " kg"},
          {"effectif", formatNombre(ligne.indicateurs.effectif, 0) + " poissons"},
          {"recolte", recolte(ligne, aujourdhui)},
          {"aDesEchantillonnages", ligne.nombre > 0}};
}

// Totals cover the rows it is given, hence those that match the search and not just the page
// shown. A batch can be followed without being measured: weighed only on its stocking day, it has
// a weighing but no recent growth.
Json cartes(const std::vector<Ligne>& lignes, const std::string& aujourdhui) {
  int echantillonnages = 0, suivis = 0, mesures = 0, prets = 0, aPeser = 0;
  double somme = 0;
  for (const Ligne& ligne : lignes) {
    echantillonnages += ligne.nombre;
    if (ligne.nombre > 0) ++suivis;
    if (ligne.croissance.gmqRecent) {
      ++mesures;
      somme += *ligne.croissance.gmqRecent;
    }
    if (pret(ligne)) ++prets;
    if (aEchantillonner(ligne, aujourdhui)) ++aPeser;
  }
  // The average gives each measured batch the same weight, whatever its number of fish; without
  // any, a dash avoids a division by zero.
  return {
      {"echantillonnages",
       carteChiffre(formatNombre(echantillonnages, 0), formatNombre(suivis, 0) + " lot(s) suivis")},
      {"croissance", carteChiffre(mesures > 0 ? gain(somme / mesures) : "—",
                                  formatNombre(mesures, 0) + " lot(s) en cours mesurés")},
      {"prets", carteChiffre(formatNombre(prets, 0), "poids visé atteint")},
      {"aEchantillonner", carteChiffre(formatNombre(aPeser, 0), "aucune mesure depuis plus de 21 jours")}};
}

// Names the batches whose recent growth is zero or less. Those without a recent growth are
// skipped, as nothing is known of them, and null tells the screen to show no banner.
Json avertissement(const std::vector<Ligne>& lignes) {
  std::string lots;
  for (const Ligne& ligne : lignes) {
    const auto& recent = ligne.croissance.gmqRecent;
    if (!recent || *recent > 0) continue;
    if (!lots.empty()) lots += " · ";
    lots += libelleLot(ligne.lot) + " (" + gain(*recent) + ")";
  }
  if (lots.empty()) return nullptr;
  return "⚠️ Croissance nulle ou négative : " + lots +
         ". Vérifiez la ration, la qualité de l’eau et la densité.";
}

// A running batch as a row reads it: its figures, target weight and pond, from its derived row.
Json lotEnCours(const LotLu& lu) {
  Json lot = lu.figures();
  // pret and the displayed target read poidsCible, and the pond's name is looked up by bassinId,
  // so both have to be added to the figures.
  lot["poidsCible"] = lu.poidsCible;
  lot["bassinId"] = lu.bassinId;
  return lot;
}

// Values are text because they fill form fields. The total starts at 0, which the save refuses, so
// a weight must be entered before anything can be recorded.
Json modele(const std::string& premierLot, const std::string& aujourdhui) {
  return {{"lotId", premierLot}, {"date", aujourdhui},   {"nbPeses", "30"},
          {"poidsTotal", "0"},   {"tailleMoyenne", "0"}, {"observations", ""}};
}

}  // namespace

Json listerEchantillonnages(Contexte& contexte, const Json& arguments) {
  const std::string recherche = champTexte(arguments, "recherche");
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const Magasin& magasin = contexte.magasin;
  // Only running batches have a row: their records, the summary of their follow-up, their ponds' names.
  std::vector<std::string> ids;
  Json lots = Json::array();
  for (const LotLu& lot : lireLots(magasin, true)) {
    ids.push_back(lot.id);
    lots.push_back(lotEnCours(lot));
  }
  std::unordered_map<std::string, std::string> nomsDesBassins;
  // emplace keeps the first pond if two share an id.
  for (const BassinLu& bassin : lireBassins(magasin)) nomsDesBassins.emplace(bassin.id, bassin.nom);
  const DonneesLots donnees = DonneesLots::lire(magasin, &ids);
  std::unordered_map<std::string, int> nombres;
  // An unreadable list leaves the map empty, so every batch shows 0 weighings while the warning in
  // the reply explains why.
  if (!listeIllisible(magasin, *cleDe("echantillonnages"))) {
    Lecture lecture(magasin,
                    "SELECT lot_id, count(*) FROM index_echantillonnages WHERE objet = 1 AND id IS NOT NULL"
                    " AND lot_id IN (SELECT value FROM json_each(?1)) GROUP BY lot_id");
    // The ids are bound as one JSON array that json_each expands into rows, so a single parameter
    // serves any number of batches.
    lecture.lier(1, versTexteJson(Json(ids)));
    while (lecture.suivante()) nombres[std::string(lecture.texte(0))] = static_cast<int>(lecture.entier(1));
  }

  std::vector<Ligne> lignes;
  std::vector<std::string> nomsBassins;
  // From here on, lots must not change: each Ligne keeps the address of its element.
  for (const Json& lot : lots) {
    auto bassin = nomsDesBassins.find(champTexte(lot, "bassinId"));
    std::string nomBassin = bassin == nomsDesBassins.end() ? "" : bassin->second;
    // Filtering happens before the figures are computed, which spares work and makes the cards
    // follow the search. The pond's name takes part, so "étang SUD" finds the batches of "Étang
    // sud".
    if (!correspondRecherche(recherche, {texteAffiche(lot, "code"), texteAffiche(lot, "nom"),
                                         texteAffiche(lot, "espece"), nomBassin}))
      continue;
    // Looking up a batch without weighings in the map creates its count at 0.
    Ligne ligne{
        &lot, nombres[champTexte(lot, "id")], indicateursLot(lot, donnees), croissanceLot(lot, donnees), {}};
    // The estimate needs both the current weight and the growth, so it can only be filled in once
    // they are there.
    ligne.joursCible = joursAvantCible(lot, ligne.indicateurs, ligne.croissance);
    lignes.push_back(std::move(ligne));
    nomsBassins.push_back(std::move(nomBassin));
  }
  // Latest weighing first; batches never weighed last, in collection order.
  std::vector<size_t> ordre(lignes.size());
  // Indices are sorted rather than the rows, because lignes and nomsBassins run in parallel and
  // must stay aligned.
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::stable_sort(ordre.begin(), ordre.end(),
                   [&](size_t a, size_t b) { return dateDernier(lignes[a]) > dateDernier(lignes[b]); });
  // The cards and the warning cover every running batch; the table shows a page of them.
  Json rangees = Json::array();
  for (size_t i : ordre) {
    if (rangees.size() == limitePage(arguments)) break;
    rangees.push_back(versJson(lignes[i], nomsBassins[i], aujourdhui));
  }

  // nombreLignes counts all the matching rows, even those beyond the page. The form's default
  // batch is the first running one regardless of the search, or empty when none is running.
  return reponseOk({{"lignes", std::move(rangees)},
                    {"nombreLignes", lignes.size()},
                    {"cartes", cartes(lignes, aujourdhui)},
                    {"alerteCroissance", avertissement(lignes)},
                    {"modele", modele(ids.empty() ? "" : ids.front(), aujourdhui)},
                    {"aujourdhui", aujourdhui},
                    {"avertissement", listeIllisible(contexte.magasin, *cleDe("echantillonnages"))
                                          ? Json(kEchantillonnagesIllisibles)
                                          : Json()}});
}

// Offers only running batches, chosen by the search and page of the request. The total is passed
// separately, as the options hold just the page.
Json optionsEchantillonnages(Contexte& contexte, const Json& arguments) {
  const LotsOfferts offerts = lotsEnCoursOfferts(contexte.magasin, demandeOptions(arguments));
  Json options = Json::array();
  for (const LotLu& lu : offerts.lots) {
    const Json lot = lu.figures();
    options.push_back(
        {{"valeur", lu.id}, {"libelle", libelleLot(&lot) + " · " + texteAffiche(lot, "espece")}});
  }
  return reponseOptions(std::move(options), offerts.nombreTotal);
}

// Answers the same weighings in two orders: oldest first for the curve, latest first for the
// table.
Json courbeEchantillonnages(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const std::optional<Json> trouve = enregistrementStocke(magasin, "lots", champTexte(arguments, "lotId"));
  if (!trouve) return refus("Lot introuvable.");
  // Points into trouve, which therefore has to live until the reply is built.
  const Json* lot = &*trouve;
  // Latest first; among equal dates, collection order (newest record first) is kept. Only this batch's
  // records are read, through their derived rows.
  std::vector<long long> rangs;
  // With an unreadable list no rank is collected, and the answer holds just the stocking point and
  // an empty table.
  if (!listeIllisible(magasin, *cleDe("echantillonnages"))) {
    Lecture lecture(magasin,
                    "SELECT rang FROM index_echantillonnages WHERE lot_id = ?1 ORDER BY date DESC, rang");
    lecture.lier(1, champTexte(*lot, "id"));
    while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  }
  const Json echantillonnages = lireElementsAuxRangs(magasin, *cleDe("echantillonnages"), rangs);
  std::vector<const Json*> siens;
  for (const Json& e : echantillonnages) siens.push_back(&e);

  // The stocking opens the curve under a fixed id of its own, so even a batch never weighed has
  // one point.
  Json points = Json::array({{{"id", "empoissonnement"},
                              {"date", champTexte(*lot, "dateEmpoissonnement")},
                              {"valeur", nombreLu(*lot, "poidsMoyenInitial")}}});
  Json lignes = Json::array();
  // siens is latest first, so walking it backwards puts the points in order of time.
  for (auto it = siens.rbegin(); it != siens.rend(); ++it) {
    points.push_back({{"id", champTexte(**it, "id")},
                      {"date", champTexte(**it, "date")},
                      {"valeur", nombreLu(**it, "poidsMoyen")}});
  }
  for (const Json* e : siens) {
    const double taille = nombreLu(*e, "tailleMoyenne");
    const std::string observations = champTexte(*e, "observations");
    // The confirmation question is prepared with each row, so the screen can ask it without
    // composing text or calling again.
    lignes.push_back({{"id", champTexte(*e, "id")},
                      {"code", texteAffiche(*e, "code")},
                      {"date", formatDateFr(e->value("date", Json()))},
                      {"peses", formatNombre(nombreLu(*e, "nbPeses"), 0)},
                      {"poids", formatNombre(nombreLu(*e, "poidsMoyen"), 1) + " g"},
                      {"taille", taille > 0 ? formatNombre(taille, 1) + " cm" : "—"},
                      {"observations", observations.empty() ? "—" : observations},
                      {"question", questionSuppressionEchantillonnage(*e)}});
  }
  return reponseOk(
      {{"titre", libelleLot(lot)}, {"points", std::move(points)}, {"lignes", std::move(lignes)}});
}

}  // namespace nivoka
