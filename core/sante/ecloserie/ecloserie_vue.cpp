/*
 * Turns the stored list of spawnings into the JSON of the hatchery screen. Queries on the
 * index_reproduction table do the counting, filtering and sorting and give back ranks; the full
 * spawnings are then read at those ranks and formatted row by row. The main entry checks first
 * whether the list is readable, then loads the page and the hatchings due, then the breeders and
 * batches they name, because the row builders look these up instead of reading the store. An
 * unreadable list still gives a complete answer, with zero figures, no rows and a warning.
 */
#include "sante/ecloserie/ecloserie_vue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/bassins/bassins.h"
#include "production/bassins/bassins_options.h"
#include "production/enregistrements.h"
#include "production/references/references.h"
#include "sante/ecloserie/ecloserie.h"
#include "sante/geniteurs/geniteurs.h"
#include "sante/interventions/interventions.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/hachage_texte.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// The first entry is the filter used when the request names none. The other two labels are
// compared as literal texts in retenues, so a label changed here must be changed there too.
constexpr std::array<std::string_view, 3> kFiltres = {"En cours", "Terminés", "Tous"};

// What the rows read: the breeders they name, and today.
struct Noms {
  // Both members are references: the table and the date must outlive this struct, which is why
  // lireEcloserie keeps them in locals declared before it.
  const TableParTexte<Json>& geniteurs;
  const std::string& aujourdhui;

  // Gives null for an id that is not in the table, such as the empty id of an unstated male. The
  // pointer aims into the table and is good only as long as the table is.
  const Json* geniteur(const std::string& id) const {
    const auto trouve = geniteurs.find(id);
    return trouve == geniteurs.end() ? nullptr : &trouve->second;
  }
};

// Zero and negative numbers both become a dash, so a count never entered and a count of zero look
// the same: 300 larvae with no fry yet read "300 / —".
std::string nombreOuTiret(double nombre) { return nombre > 0 ? formatNombre(nombre, 0) : "—"; }

Json choix(std::string valeur, std::string libelle) {
  return {{"valeur", std::move(valeur)}, {"libelle", std::move(libelle)}};
}

std::string libelleParent(const Json& geniteur) {
  return libelleGeniteur(&geniteur) + " · " + champTexte(geniteur, "espece");
}

// Active females, each with the males offered for her: those of her species (none but "not stated" when
// her species has none), every male when her species is not known; active males of every species, and
// by species.
Json choixParents(const Json& geniteurs) {
  // Both lists open with an entry whose id is empty. lireEcloserie counts on it: a list of females
  // of size 1 means that there is no female to choose.
  Json femelles = Json::array({choix("", "Choisir une femelle")});
  Json males = Json::array({choix("", "Non précisé / laitance extérieure")});
  Json malesParEspece = Json::object();
  for (const Json& g : geniteurs) {
    // The males are gathered in a first pass because each female below receives a copy of the
    // finished lists. A record whose sex is neither female nor exactly "Mâle" is offered in
    // neither list.
    if (!estActif(g) || estFemelle(g) || champTexte(g, "sexe") != "Mâle") continue;
    Json c = choix(champTexte(g, "id"), libelleParent(g));
    Json& parEspece = malesParEspece[champTexte(g, "espece")];
    // Indexing a species for the first time creates a null value, which is replaced here by a list
    // holding the "not stated" entry. A species with one active male therefore ends with two
    // entries.
    if (parEspece.is_null()) parEspece = Json::array({males[0]});
    // The copy has to be made before the next line moves the entry into the general list.
    parEspece.push_back(c);
    males.push_back(std::move(c));
  }
  for (const Json& g : geniteurs) {
    if (!estActif(g) || !estFemelle(g)) continue;
    Json c = choix(champTexte(g, "id"), libelleParent(g));
    const std::string espece = champTexte(g, "espece");
    c["espece"] = espece;
    const auto parEspece = malesParEspece.find(espece);
    // The empty species is tested first on purpose: males without a species are filed under the
    // empty key, and a lookup there would offer only those instead of every male.
    c["males"] = espece.empty()                      ? males
                 : parEspece != malesParEspece.end() ? *parEspece
                                                     : Json::array({males[0]});
    femelles.push_back(std::move(c));
  }
  return {{"femelles", std::move(femelles)},
          {"males", std::move(males)},
          {"malesParEspece", std::move(malesParEspece)}};
}

// A fry batch goes by default into the first pond available; the ponds are searched
// (reproduction.options).
struct ChoixBassins {
  std::string parDefaut;
};

// When no pond is available the default id is empty, and the batch form then starts with no pond
// chosen.
ChoixBassins choixBassins(const Magasin& magasin, const std::string& aujourdhui) {
  const std::optional<BassinLu> libre = premierBassinDisponible(magasin, aujourdhui);
  return {libre ? libre->id : ""};
}

// The cards over every spawning, from their derived table; an unreadable list counts nothing.
Json cartes(const Magasin& magasin, bool illisible, const std::string& aujourdhui) {
  // Dates are text beginning with the four digits of the year, so the first four characters can be
  // compared with the same part of date_ponte in the query.
  const std::string annee = aujourdhui.substr(0, 4);
  // In SQLite, total() gives 0.0 where sum() would give NULL, so an empty register shows zeros.
  // The columns are read by position below, so a column added or moved here shifts those indexes.
  // Each rate takes both its terms from the same spawnings: those without counted eggs are left
  // out of the eggs and of the larvae alike.
  Lecture lecture(
      magasin,
      "SELECT total(issue = ?1), total(issue = ?1 AND date_eclosion_prevue <= ?2),"
      " total(eclose = 1 AND lot_id = ''), total(CASE WHEN eclose = 1 AND lot_id = '' THEN nb_larves END),"
      // The year of the laying, not of the batch: a December spawning counts in its own year.
      " total(CASE WHEN lot_id <> '' AND substr(date_ponte, 1, 4) = ?3 THEN nb_alevins END),"
      " total(CASE WHEN issue <> ?1 AND nb_oeufs > 0 THEN nb_oeufs END),"
      " total(CASE WHEN issue <> ?1 AND nb_oeufs > 0 THEN nb_larves END),"
      " total(CASE WHEN lot_id <> '' AND nb_larves > 0 THEN nb_larves END),"
      " total(CASE WHEN lot_id <> '' AND nb_larves > 0 THEN nb_alevins END)"
      " FROM index_reproduction WHERE objet = 1 AND id IS NOT NULL AND NOT ?4");
  // The limit is today plus seven days, included, with no lower bound, so overdue hatchings count
  // as well: on 2024-03-10 it is 2024-03-17, which takes in 2024-03-06 and 2024-03-12 but not
  // 2024-03-20. An unreadable list makes the last condition false for every row, and every total
  // is then 0.
  lecture.lier(1, kEnAttente).lier(2, ajouterJours(aujourdhui, 7)).lier(3, annee).lierEntier(4, illisible);
  // An aggregate without GROUP BY yields exactly one row, even when no spawning passes the
  // conditions, so a single step is enough.
  lecture.suivante();
  const auto incubation = static_cast<long long>(lecture.nombre(0));
  const auto sousSeptJours = static_cast<long long>(lecture.nombre(1));
  const auto alevinage = static_cast<long long>(lecture.nombre(2));
  const double larves = lecture.nombre(3), alevins = lecture.nombre(4);
  // Filled by position: eggs and larvae of the spawnings whose outcome is known, then larvae and
  // fry of those put in a batch. With 1000 eggs giving 300 larvae and 500 eggs giving none, the
  // first pair is 1500 and 300, a rate of 20 %.
  const Rendements r{lecture.nombre(5), lecture.nombre(6), lecture.nombre(7), lecture.nombre(8)};
  return {{"incubation", carteChiffre(std::to_string(incubation),
                                      std::to_string(sousSeptJours) + " éclosion(s) sous 7 jours")},
          {"alevinage", carteChiffre(std::to_string(alevinage), formatNombre(larves, 0) + " larve(s)")},
          {"alevins",
           {{"libelle", "Alevins " + annee},
            {"valeur", formatNombre(alevins, 0)},
            {"detail", "mis en lot cette année"}}},
          {"taux", carteChiffre(texteTauxEclosion(r), texteSurvieLarvaire(r))}};
}

// The hatching form of a spawning in incubation: 60 % of the counted eggs proposed as larvae.
Json formulaireEclosion(const Json& ponte, const std::string& libelleFemelle, std::string_view aujourdhui) {
  // Without counted eggs there is nothing to estimate from: the form proposes "0" larvae, and
  // oeufsComptes is false. With 500 eggs it proposes 300; with 999 the 599.4 is rounded to 599.
  const double oeufs = nombreLu(ponte, "nbOeufs");
  return {{"tag", "ÉCLOSION · " + champTexte(ponte, "code")},
          {"titre", libelleFemelle},
          {"oeufsComptes", oeufs > 0},
          {"depart",
           {{"dateEclosion", aujourdhui},
            {"issue", kEclosionReussie},
            {"nbLarves", oeufs > 0 ? formatNombre(std::round(oeufs * 0.6), 0) : "0"}}}};
}

// The number of days is counted from today to the due date, so it is negative once the date is
// past: -4 reads "dépassée de 4 j".
std::string badgeEcheance(long d) {
  if (d < 0) return "dépassée de " + std::to_string(-d) + " j";
  if (d == 0) return "aujourd’hui";
  return "dans " + std::to_string(d) + " j";
}

// The spawnings in incubation whose hatching is due within seven days or past, earliest first.
Json pontesAttendues(const Magasin& magasin, const std::string& aujourdhui) {
  // The outcome and the date limit are the same as in cartes, so that this list and the "sous 7
  // jours" figure agree; change them together. The rank settles equal dates by stored order.
  Lecture lecture(magasin,
                  "SELECT rang FROM index_reproduction WHERE issue = ?1 AND date_eclosion_prevue <= ?2"
                  " AND objet = 1 AND id IS NOT NULL ORDER BY date_eclosion_prevue, rang");
  lecture.lier(1, kEnAttente).lier(2, ajouterJours(aujourdhui, 7));
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  // The elements come back in the order of the ranks given, which is how the date order of the
  // query reaches the screen.
  return lireElementsAuxRangs(magasin, *cleDe("reproduction"), rangs);
}

Json attendues(const Json& pontes, const Noms& c) {
  std::vector<const Json*> retenues;
  for (const Json& ponte : pontes) retenues.push_back(&ponte);
  Json lignes = Json::array();
  for (const Json* ponte : retenues) {
    // A due date from which no number of days can be worked out is treated as one day late, so the
    // row is still flagged as overdue.
    const long d = ecartJours(c.aujourdhui, champTexte(*ponte, "dateEclosionPrevue")).value_or(-1);
    const std::string femelle = libelleGeniteur(c.geniteur(champTexte(*ponte, "femelleId")));
    lignes.push_back(
        {{"id", champTexte(*ponte, "id")},
         {"femelle", femelle},
         {"formulaireEclosion", formulaireEclosion(*ponte, femelle, c.aujourdhui)},
         {"texte", champTexte(*ponte, "code") + " · ponte du " +
                       formatDateFr(ponte->value("datePonte", Json())) + " · éclosion prévue le " +
                       formatDateFr(ponte->value("dateEclosionPrevue", Json()))},
         {"badge", badgeEcheance(d)},
         {"depassee", d < 0}});
  }
  return lignes;
}

std::string delaisIndicatifs() {
  std::string texte = "Délais indicatifs ponte → éclosion (à 27–29 °C) : ";
  bool premier = true;
  for (const Espece& e : especes) {
    // The catch-all species is left out of the line. The separator depends on a flag rather than
    // on the position, so skipping an entry never leaves a stray " · ", wherever that entry
    // stands.
    if (e.code == "Autre") continue;
    if (!premier) texte += " · ";
    premier = false;
    texte += minusculesFr(e.code) + " " + std::to_string(e.dureeIncubationJours) + " j";
  }
  return texte + ". Plus l’eau est froide, plus l’incubation est longue.";
}

Json colonneEclosion(const Json& ponte, std::string_view aujourdhui) {
  // Once an outcome is recorded the actual hatching date is shown, with no countdown and no bold.
  if (champTexte(ponte, "issue") != kEnAttente)
    return {{"date", formatDateFr(ponte.value("dateEclosion", Json()))}, {"sous", ""}, {"gras", false}};
  const std::string prevue = champTexte(ponte, "dateEclosionPrevue");
  const auto d = ecartJours(aujourdhui, prevue);
  // A due date that gives no number of days reads as overdue, as in attendues. Zero is not past
  // yet: a hatching due today reads "prévue dans 0 j".
  return {{"date", formatDateFr(prevue)},
          {"sous", d && *d >= 0 ? "prévue dans " + std::to_string(*d) + " j" : "dépassée"},
          {"gras", true}};
}

// Formats one spawning. Its actions follow from two facts, the outcome and the presence of a
// batch: waiting allows hatching, hatched without a batch allows the batch form, and deletion is
// offered as long as there is no batch, the same condition supprimerPonte sets.
Json ligne(const Json& ponte, const Noms& c, const Json& lotsParId, const ChoixBassins& bassins) {
  const Json* femelle = c.geniteur(champTexte(ponte, "femelleId"));
  const std::string maleId = champTexte(ponte, "maleId");
  const std::string code = champTexte(ponte, "code");
  const std::string issue = champTexte(ponte, "issue");
  const double oeufs = nombreLu(ponte, "nbOeufs"), poids = nombreLu(ponte, "poidsOeufs");
  const double larves = nombreLu(ponte, "nbLarves"), alevins = nombreLu(ponte, "nbAlevins");
  const bool enAttente = issue == kEnAttente;
  const bool enAlevinage = estEclose(ponte) && !aUnLot(ponte);
  std::string lot;
  if (aUnLot(ponte)) {
    const Json* trouve = trouverParId(lotsParId, champTexte(ponte, "lotId"));
    // The tick depends on the spawning having a batch id, not on finding the batch: when the batch
    // is not in the list, a plain "✓ lot" stands in for its code.
    lot = trouve ? "✓ " + champTexte(*trouve, "code") : "✓ lot";
  }
  const std::string libelleFemelle = libelleGeniteur(femelle);
  // The female may no longer be found among the breeders; the species is then empty, here and in
  // the proposed batch name.
  const std::string espece = femelle ? champTexte(*femelle, "espece") : "";
  Json reponse = {{"id", champTexte(ponte, "id")},
                  {"code", code},
                  {"femelle", libelleFemelle},
                  {"espece", espece},
                  {"male", maleId.empty() ? "—" : libelleGeniteur(c.geniteur(maleId))},
                  {"methode", champTexte(ponte, "methode")},
                  {"ponte", formatDateFr(ponte.value("datePonte", Json()))},
                  {"oeufs", nombreOuTiret(oeufs)},
                  {"poidsOeufs", poids > 0 ? formatNombre(poids, 0) + " g" : ""},
                  {"eclosion", colonneEclosion(ponte, c.aujourdhui)},
                  {"issue", enAttente ? "En incubation" : issue},
                  {"issueReussie", issue == kEclosionReussie},
                  {"sousIssue", enAlevinage ? "alevinage en cours" : ""},
                  {"larvesAlevins", nombreOuTiret(larves) + " / " + nombreOuTiret(alevins)},
                  {"lot", lot},
                  {"peutEclore", enAttente},
                  {"peutMettreEnLot", enAlevinage},
                  {"peutSupprimer", !aUnLot(ponte)}};
  // The two forms are added only to the rows that can use them, so a reader must expect the keys
  // to be absent. The two conditions exclude each other as long as the waiting outcome does not
  // count as hatched.
  if (enAttente) {
    reponse["formulaireEclosion"] = formulaireEclosion(ponte, libelleFemelle, c.aujourdhui);
  }
  if (enAlevinage) {
    // The defaults come from the row itself: Clarias spawning PON-0002 with 300 larvae proposes
    // "Alevins Clarias PON-0002" and 300 fry, dated today.
    reponse["formulaireLot"] = {{"tag", "MISE EN LOT · " + code},
                                {"titre", "Créer le lot d’alevins"},
                                {"depart",
                                 {{"nom", "Alevins " + espece + " " + code},
                                  {"date", c.aujourdhui},
                                  {"nombre", texteAffiche(Json(larves))},
                                  {"poidsMoyen", "1"},
                                  {"stade", stades[0]},
                                  {"bassinId", bassins.parDefaut}}}};
  }
  return reponse;
}

// The spawnings the filter keeps, those under way first, newest laying first (stored order on a same
// day): how many, and the page's ranks.
struct Retenues {
  std::vector<long long> rangs;
  // Counts every spawning the filter keeps, not only the ranks held above, which stop at the page
  // limit.
  size_t nombre = 0;
};

Retenues retenues(const Magasin& magasin, std::string_view filtre, size_t limite) {
  // The count and the page share this text, so they cannot disagree on what the filter keeps.
  std::string condition = " FROM index_reproduction WHERE objet = 1 AND id IS NOT NULL";
  // The filter is only compared, never put into the SQL. A text that is none of the known labels
  // acts as "En cours".
  if (filtre != "Tous") condition += filtre == "Terminés" ? " AND termine = 1" : " AND termine = 0";
  Retenues r;
  Lecture compte(magasin, "SELECT count(*)" + condition);
  r.nombre = static_cast<size_t>(compte.valeur());
  // The rank makes the order complete, so equal dates cannot change places between two calls.
  // There is no offset: a larger limit returns the same first rows followed by more.
  Lecture lecture(magasin, "SELECT rang" + condition + " ORDER BY termine, date_ponte DESC, rang LIMIT ?1");
  lecture.lierEntier(1, static_cast<long long>(limite));
  while (lecture.suivante()) r.rangs.push_back(lecture.entier(0));
  return r;
}

// The breeders the rows name, by id.
TableParTexte<Json> geniteursNommes(const Magasin& magasin, const Json& pontes, const Json& attendues) {
  std::vector<std::string> ids;
  for (const Json* liste : {&pontes, &attendues}) {
    for (const Json& ponte : *liste) {
      ids.push_back(champTexte(ponte, "femelleId"));
      ids.push_back(champTexte(ponte, "maleId"));
    }
  }
  return enregistrementsAuxIds(magasin, *cleDe("geniteurs"), ids);
}

}  // namespace

Json lireEcloserie(Contexte& contexte, const Json& arguments) {
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  std::string filtre = champTexte(arguments, "filtre");
  if (filtre.empty()) filtre = kFiltres[0];
  const Magasin& magasin = contexte.magasin;
  const bool illisible = listeIllisible(magasin, *cleDe("reproduction"));
  // The index is not queried for rows when the list is unreadable: the empty result leads to no
  // ranks, no rows and a count of 0.
  const Retenues r = illisible ? Retenues{} : retenues(magasin, filtre, limitePage(arguments));
  const Json pontes = lireElementsAuxRangs(magasin, *cleDe("reproduction"), r.rangs);
  const Json dues = illisible ? Json::array() : pontesAttendues(magasin, aujourdhui);
  const TableParTexte<Json> nommes = geniteursNommes(magasin, pontes, dues);
  const Noms c{nommes, aujourdhui};
  const ChoixBassins bassins = choixBassins(magasin, aujourdhui);

  // Only the batches named by the rows of this page are read. One that is not found is left out,
  // and ligne has its own text for that case.
  Json lotsParId = Json::array();
  for (const Json& ponte : pontes) {
    if (!aUnLot(ponte)) continue;
    if (auto lot = enregistrementStocke(magasin, "lots", champTexte(ponte, "lotId")))
      lotsParId.push_back(std::move(*lot));
  }
  Json lignes = Json::array();
  for (const Json& ponte : pontes) lignes.push_back(ligne(ponte, c, lotsParId, bassins));

  // The whole collection is needed here, unlike the named breeders above, because the laying form
  // offers every active one.
  const Json geniteurs = lireCollection(magasin, *cleDe("geniteurs"));
  const Json parents = choixParents(geniteurs);
  // The list always holds its "choose a female" entry, so a size of 1 means no active female, and
  // the answer then carries the message asking to create one.
  const bool sansFemelle = parents["femelles"].size() <= 1;
  return reponseOk(
      {{"cartes", cartes(magasin, illisible, aujourdhui)},
       {"attendues", attendues(dues, c)},
       {"delais", delaisIndicatifs()},
       {"pontes", std::move(lignes)},
       {"nombreLignes", r.nombre},
       {"nombreTotal", illisible ? 0 : magasin.nombreElements(*cleDe("reproduction"), true).value_or(0)},
       {"filtres", listeJson(kFiltres)},
       {"modele",
        {{"femelleId", ""},
         {"maleId", ""},
         {"methode", kMethodesPonte[0]},
         {"datePonte", aujourdhui},
         {"poidsOeufs", "0"},
         {"nbOeufs", "0"},
         {"observations", ""}}},
       {"choix",
        {{"femelles", parents["femelles"]},
         {"males", parents["males"]},
         {"malesParEspece", parents["malesParEspece"]},
         {"methodes", choixTextes(kMethodesPonte)},
         {"issues", choixTextes(kIssuesEclosion)},
         {"stades", choixTextes(stades)}}},
       {"sansFemelle", sansFemelle
                           ? Json("Créez d’abord des fiches de géniteurs femelles dans le module Géniteurs.")
                           : Json(nullptr)},
       {"avertissement",
        illisible ? Json("La liste enregistrée des pontes est illisible : elle n’est pas modifiée.")
                  : Json(nullptr)}});
}

// The page and the search come from the request, and the total is that of the offer. The state of
// the ponds is given for today, hence the clock.
Json optionsEcloserie(Contexte& contexte, const Json& arguments) {
  const BassinsOfferts offerts = bassinsActifsOfferts(contexte.magasin, demandeOptions(arguments));
  return reponseOptions(optionsAvecEtat(offerts, dateDuJour(contexte.horloge)), offerts.nombreTotal);
}

}  // namespace nivoka
