/*
 * Builds the answers that the water-quality screen reads: the list of ponds with its cards, the
 * ponds offered by the form, and the history of one pond. The list judges every active pond on the
 * derived values of its latest reading, sorts by severity, then parses and writes findings only
 * for the rows of the page. The cards are counted before the page is cut, so they do not depend on
 * its size. The history reads a single pond and returns the same readings twice, as curves and as
 * table rows.
 */
#include "production/eau/qualite_eau_vue.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/bassins/bassins.h"
#include "production/bassins/bassins_index.h"
#include "production/bassins/bassins_options.h"
#include "production/eau/eau_index.h"
#include "production/eau/qualite_eau.h"
#include "production/enregistrements.h"
#include "production/references/references.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// Must stay identical to the entry in kOrdreEtats, otherwise ponds without a reading would sort
// after "Bon".
constexpr std::string_view kAucunReleve = "Aucun relevé";
// Rows are listed most worrying first.
constexpr std::array<std::string_view, 4> kOrdreEtats = {"Urgent", "Attention", "Aucun relevé", "Bon"};
// Compared with a strict "greater than": a reading exactly 3 days old is still recent enough, one
// of 4 days is not.
constexpr long kJoursSansReleve = 3;

// The position in the list is the rank, from 0 for "Urgent" to 3 for "Bon"; a state that is not
// listed gets 4 and goes last.
size_t rangEtat(std::string_view etat) {
  return static_cast<size_t>(std::find(kOrdreEtats.begin(), kOrdreEtats.end(), etat) - kOrdreEtats.begin());
}

// A measured value with its decimals and unit; "—" when not measured.
std::string mesure(const Json& releve, std::string_view cle, int decimales, std::string_view unite = "") {
  auto valeur = releve.find(cle);
  if (valeur == releve.end() || !valeur->is_number()) return "—";
  return formatNombre(*valeur, decimales) + std::string(unite);
}

// A pond without a reading goes through the same code with an empty object, so each of its cells
// becomes a dash.
Json mesures(const Json* releve) {
  const Json vide = Json::object();
  const Json& r = releve ? *releve : vide;
  return {{"temperature", mesure(r, "temperature", 1, " °C")},
          {"oxygene", mesure(r, "oxygene", 1, " mg/L")},
          {"ph", mesure(r, "ph", 1)},
          {"ammoniac", mesure(r, "ammoniac", 2, " mg/L")},
          {"nitrites", mesure(r, "nitrites", 2, " mg/L")},
          {"transparence", mesure(r, "transparence", 0, " cm")}};
}

std::string dateHeure(const Json& releve) {
  return formatDateFr(releve.value("date", Json())) + " " + champTexte(releve, "heure");
}

// The pond and its readings are pointers into collections held by listerQualiteEau, which must
// stay alive and unchanged until the rows are written.
struct Ligne {
  const BassinLu* bassin = nullptr;
  const RelevesDuBassin* releves = nullptr;  // null when the pond has no reading
  std::string_view espece;
  bool peuple = false;            // holds a running batch
  std::vector<Constat> constats;  // written for the page's rows only
  long age = 0;
  std::string etat;
};

// A row of the table; `dernier` is the pond's latest reading, parsed, when it has one.
Json versJson(const Ligne& ligne, const Json* dernier) {
  const BassinLu& bassin = *ligne.bassin;
  // Stays null when there is no reading, and the screen receives that null as "dernier".
  Json quand;
  if (dernier) quand = {{"date", dateHeure(*dernier)}, {"age", "il y a " + std::to_string(ligne.age) + " j"}};
  return {{"id", bassin.id},
          {"nom", bassin.nom},
          {"detail", bassin.code + " · " + std::string(ligne.peuple ? ligne.espece : "sans poisson")},
          {"dernier", std::move(quand)},
          {"mesures", mesures(dernier)},
          {"etat", ligne.etat},
          {"constats", texteConstats(ligne.constats)},
          {"aDesReleves", ligne.releves != nullptr && ligne.releves->nombre > 0}};
}

// The oxygen and temperature figures are taken from the species, so they follow any change made
// there. The pH, ammonia and nitrite limits are plain text and have to be edited here by hand.
std::string aide() {
  const Espece& tilapia = especeDe(Json("Tilapia"));
  const Espece& clarias = especeDe(Json("Clarias"));
  return "Seuils indicatifs : oxygène ≥ " + nombreJs(tilapia.o2Min) + " mg/L pour le tilapia (≥ " +
         nombreJs(clarias.o2Min) +
         " mg/L pour le clarias, qui respire aussi l’air) · pH 6,5 à 8,5 · ammoniac ≤ 1 mg/L · nitrites ≤ "
         "0,5 "
         "mg/L · température optimale du tilapia " +
         nombreJs(tilapia.tMin) + "–" + nombreJs(tilapia.tMax) +
         " °C. Mesurez l’oxygène au lever du jour, quand il est au plus bas. En cas d’alerte : aérer, "
         "renouveler l’eau et réduire ou suspendre l’aliment.";
}

Json parametres() {
  Json liste = Json::array();
  for (const ParametreEau& p : parametresEau) {
    liste.push_back({{"cle", p.cle}, {"libelle", p.libelle}, {"pas", p.pas}});
  }
  return liste;
}

// The blank form. Parameters are empty strings, which saving reads as "not measured", so sending
// it back untouched is refused for lack of a measurement.
Json modele(const std::string& bassinId, const std::string& aujourdhui) {
  Json champs = {{"bassinId", bassinId}, {"date", aujourdhui}, {"heure", "06:30"}};
  for (const ParametreEau& p : parametresEau) champs[std::string(p.cle)] = "";
  champs["observations"] = "";
  return champs;
}

}  // namespace

Json listerQualiteEau(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const std::vector<BassinLu> bassins = lireBassins(magasin);
  const auto especes = especesDesBassins(magasin);
  const auto releves = derniersReleves(magasin);

  // Every active pond is judged on its latest reading's derived values; only the page's findings are
  // written and only its readings parsed.
  std::vector<Ligne> lignes;
  for (const BassinLu& bassin : bassins) {
    // Inactive ponds get no row, but their readings still count in the total card below.
    if (bassin.statut != kBassinActif) continue;
    Ligne ligne;
    ligne.bassin = &bassin;
    const auto espece = especes.find(bassin.id);
    ligne.peuple = espece != especes.end();
    // A pond without a running batch is judged with the species obtained from a null, whose ranges
    // are those of "Autre".
    ligne.espece = ligne.peuple ? espece->second : normaliserEspece(Json());
    if (auto siens = releves.find(bassin.id); siens != releves.end()) ligne.releves = &siens->second;
    if (ligne.releves) {
      // When the gap in days cannot be worked out the age is 0, and the pond is then not counted
      // among those missing a reading.
      ligne.age = ecartJours(ligne.releves->date, aujourdhui).value_or(0);
      // Works out the level alone, without the sentences, because this runs for every active pond.
      ligne.etat = std::string(niveauReleve(ligne.releves->mesures, ligne.espece));
    } else {
      ligne.etat = std::string(kAucunReleve);
    }
    lignes.push_back(std::move(ligne));
  }
  // The sort is stable, so ponds in the same state keep the order in which they were read.
  std::stable_sort(lignes.begin(), lignes.end(),
                   [](const Ligne& a, const Ligne& b) { return rangEtat(a.etat) < rangEtat(b.etat); });

  // The cards count every active pond; the table shows a page of them.
  const size_t limite = limitePage(arguments);
  int urgences = 0, aSurveiller = 0, manquants = 0;
  for (const Ligne& ligne : lignes) {
    if (ligne.etat == kUrgent) ++urgences;
    if (ligne.etat == kAttention) ++aSurveiller;
    // Two ways to be missing: no reading ever, or one that is too old. Ponds without fish are left
    // out in both cases.
    if (ligne.peuple && (!ligne.releves || ligne.age > kJoursSansReleve)) ++manquants;
  }
  // The limit may exceed the number of ponds, so the smaller of the two bounds the loops below.
  const size_t page = std::min(limite, lignes.size());
  std::vector<long long> rangs;
  for (size_t i = 0; i < page; ++i) {
    if (!lignes[i].releves) continue;
    // Ranks are collected in row order, skipping rows without a reading; the second loop relies on
    // that same order.
    rangs.push_back(lignes[i].releves->rang);
    lignes[i].constats = evaluerReleve(lignes[i].releves->mesures, lignes[i].espece);
  }
  const Json derniers = relevesAuxRangs(magasin, rangs);
  Json rangees = Json::array();
  // The second index moves only on rows that have a reading. With rows B, A and C where C has
  // none, two readings are fetched: B takes the first, A the second, and C gets null. Skipping
  // other rows here than in the loop above would attach readings to the wrong ponds.
  for (size_t i = 0, lu = 0; i < page; ++i) {
    rangees.push_back(versJson(lignes[i], lignes[i].releves ? &derniers[lu++] : nullptr));
  }
  int total = 0, suivis = 0;
  // A reading with an empty pond id is counted in the total, but does not make one more followed
  // pond.
  for (const auto& [bassinId, siens] : releves) {
    total += siens.nombre;
    if (!bassinId.empty()) ++suivis;
  }
  const Json cartes = {
      {"releves", carteChiffre(formatNombre(total, 0), formatNombre(suivis, 0) + " bassin(s) suivis")},
      {"urgences", carteChiffre(formatNombre(urgences, 0), "bassin(s) en danger")},
      {"aSurveiller", carteChiffre(formatNombre(aSurveiller, 0), "paramètre(s) hors optimum")},
      {"manquants",
       carteChiffre(formatNombre(manquants, 0), "bassin(s) en production sans relevé depuis 3 jours")}};
  // The number of rows is that of all active ponds, not of the page, so the screen can tell that
  // more exist. The form starts on the first row after the sort, or on no pond when the list is
  // empty, and the warning is null when the list can be read.
  return reponseOk({{"lignes", std::move(rangees)},
                    {"nombreLignes", lignes.size()},
                    {"cartes", cartes},
                    {"parametres", parametres()},
                    {"modele", modele(lignes.empty() ? "" : lignes.front().bassin->id, aujourdhui)},
                    {"aujourdhui", aujourdhui},
                    {"aide", aide()},
                    {"avertissement", listeIllisible(contexte.magasin, *cleDe("eau"))
                                          ? Json("La liste enregistrée des relevés d’eau est illisible.")
                                          : Json()}});
}

// Each option carries the species of its pond, worked out from the batches that occupy it. The
// total is passed on next to the options, as it is counted apart from those returned here.
Json optionsQualiteEau(Contexte& contexte, const Json& arguments) {
  const BassinsOfferts offerts = bassinsActifsOfferts(contexte.magasin, demandeOptions(arguments));
  Json options = Json::array();
  for (const BassinLu& bassin : offerts.bassins) {
    options.push_back({{"valeur", bassin.id},
                       {"libelle", bassin.code + " · " + bassin.nom},
                       {"espece", std::string(especeDuBassin(offerts.occupations.de(bassin.id)))}});
  }
  return reponseOptions(std::move(options), offerts.nombreTotal);
}

Json historiqueEau(Contexte& contexte, const Json& arguments) {
  // The one pond, found without reading the others.
  const std::optional<Json> bassin =
      enregistrementStocke(contexte.magasin, "bassins", champTexte(arguments, "bassinId"));
  // Stops before any reading is looked up, so an unknown pond gives an error and not an empty
  // history.
  if (!bassin) return refus("Bassin introuvable.");
  const std::string bassinId = champTexte(*bassin, "id");
  const Json releves = relevesDuBassin(contexte.magasin, bassinId);
  // Pointers into the array above, which must not change while they are in use.
  std::vector<const Json*> siens;
  for (const Json& releve : releves) siens.push_back(&releve);

  // Curves run oldest first; only measured values become points.
  Json oxygene = Json::array(), temperature = Json::array();
  // The readings arrive newest first, so they are walked backwards for the curves and forwards for
  // the table.
  for (auto it = siens.rbegin(); it != siens.rend(); ++it) {
    const Json& r = **it;
    // The same steps serve both curves, so a reading that measured only oxygen adds a point to one
    // and nothing to the other.
    for (auto [cle, points] : {std::pair{"oxygene", &oxygene}, std::pair{"temperature", &temperature}}) {
      auto valeur = r.find(cle);
      // A stored 0 is a number and becomes a point with the value 0; null or absent values are
      // skipped.
      if (valeur != r.end() && valeur->is_number())
        points->push_back(
            {{"id", champTexte(r, "id")}, {"date", champTexte(r, "date")}, {"valeur", *valeur}});
    }
  }
  Json lignes = Json::array();
  for (const Json* r : siens) {
    Json ligne = {{"id", champTexte(*r, "id")}, {"code", texteAffiche(*r, "code")}, {"date", dateHeure(*r)}};
    // Units are left out of these cells, except for the percent sign of the renewal; the decimals
    // match those of the list.
    ligne["ph"] = mesure(*r, "ph", 1);
    ligne["temperature"] = mesure(*r, "temperature", 1);
    ligne["oxygene"] = mesure(*r, "oxygene", 1);
    ligne["ammoniac"] = mesure(*r, "ammoniac", 2);
    ligne["nitrites"] = mesure(*r, "nitrites", 2);
    ligne["transparence"] = mesure(*r, "transparence", 0);
    ligne["renouvellement"] = mesure(*r, "renouvellement", 0, " %");
    // The confirmation names the code and the day, so that the user can check which reading is
    // about to go.
    ligne["question"] = "Supprimer le relevé " + texteAffiche(*r, "code") + " du " +
                        formatDateFr(r->value("date", Json())) + " ?";
    lignes.push_back(std::move(ligne));
  }
  return reponseOk({{"titre", texteAffiche(*bassin, "nom")},
                    {"oxygene", std::move(oxygene)},
                    {"temperature", std::move(temperature)},
                    {"lignes", std::move(lignes)}});
}

}  // namespace nivoka
