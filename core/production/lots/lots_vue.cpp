/*
 * Builds the JSON answers behind the batch screen: the filtered list with its figure cards, the
 * stocking form's defaults and short lists, and the ponds offered to that form. The list works in
 * stages: it settles which ranks to show, reads those batches whole, reads their ponds, then loads
 * the follow-up of the shown and running batches. Only after that does it compute rows and cards,
 * since both take their live figures from that one follow-up read. The helpers above the entry
 * points turn records into display text, with a dash or a JSON null standing for a value that does
 * not exist.
 */
#include "production/lots/lots_vue.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/bassins/bassins.h"
#include "production/bassins/bassins_index.h"
#include "production/bassins/bassins_options.h"
#include "production/enregistrements.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots.h"
#include "production/lots/lots_index.h"
#include "production/references/references.h"
#include "registre/fermes/fermes_index.h"
#include "registre/fermes/fermes_options.h"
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

// The first entry means "no filter" and is tested by position, both in statutRetenu and in
// listerLots, so it has to stay first. The other entries are compared as exact text with the
// stored status.
constexpr std::array<std::string_view, 4> kFiltresStatutLots = {"Tous", "En cours", "Récolté", "Perdu"};

// The fields the form edits: the stored batch without its identity, history and end.
constexpr std::array<std::string_view, 14> kChampsFormulaire = {"nom",
                                                                "espece",
                                                                "souche",
                                                                "stade",
                                                                "fermeId",
                                                                "bassinId",
                                                                "origine",
                                                                "fournisseur",
                                                                "dateEmpoissonnement",
                                                                "nombreInitial",
                                                                "poidsMoyenInitial",
                                                                "poidsCible",
                                                                "responsable",
                                                                "observations"};

// The ponds with their state today, read once for the whole screen.
struct BassinEtat {
  // Not owned: it points at a Json held by the caller, which must outlive this struct.
  const Json* bassin;
  EtatBassin etat;
};

// Each value goes through texteFormulaire, so the form gets text even for a stored number: 1000
// becomes "1000".
Json formulaire(const Json& lot) {
  Json champs = Json::object();
  for (std::string_view champ : kChampsFormulaire) champs[std::string(champ)] = texteFormulaire(lot, champ);
  return champs;
}

// The strain is optional and brings its own separator, so a batch without one reads "Tilapia ·
// Grossissement" rather than showing an empty slot between two dots.
std::string description(const Json& lot) {
  const std::string souche = champTexte(lot, "souche");
  return texteAffiche(lot, "espece") + (souche.empty() ? "" : " · " + souche) + " · " +
         texteAffiche(lot, "stade");
}

// Turns one batch and its computed figures into display text. A null bassin means the batch's pond
// was not found: the pond shows a dash and there is no density. An empty finAttente means no
// withdrawal period to show, and the field becomes null.
Json ligne(const Json& lot, const IndicateursLot& chiffres, const BassinEtat* bassin,
           const std::string& finAttente) {
  // Zero stands for an unknown volume; the density below is computed only above zero, which also
  // avoids a division by zero.
  const double volume = bassin ? volumeBassin(bassin->bassin) : 0;
  const bool enCours = estEnCours(lot);
  // The density is given only for a running batch: 78 kg in 100 m³ gives "0,78 kg/m³". For a
  // finished batch, or without a volume, it is null.
  return {{"id", champTexte(lot, "id")},
          {"code", texteAffiche(lot, "code")},
          {"icone", especeDe(lot.value("espece", Json())).icone},
          {"nom", texteAffiche(lot, "nom")},
          {"description", description(lot)},
          {"bassin", bassin ? champTexte(*bassin->bassin, "nom") : "—"},
          {"empoissonne", "empoissonné le " + formatDateFr(lot.value("dateEmpoissonnement", Json()))},
          {"effectif", formatNombre(chiffres.effectif, 0)},
          {"depart", "sur " + formatNombre(nombreLu(lot, "nombreInitial"), 0) + " au départ"},
          {"survie", chiffres.survie ? formatNombre(*chiffres.survie, 1) + " %" : "—"},
          {"morts", formatNombre(chiffres.morts, 0) + " mort(s)"},
          {"poids", formatNombre(chiffres.poidsMoyen, 1) + " g"},
          {"objectif", "objectif " + formatNombre(nombreLu(lot, "poidsCible"), 0) + " g"},
          {"biomasse", formatNombre(chiffres.biomasse, 1) + " kg"},
          {"densite",
           enCours && volume > 0 ? Json(formatNombre(chiffres.biomasse / volume, 2) + " kg/m³") : Json()},
          {"statut", texteAffiche(lot, "statut")},
          {"enCours", enCours},
          {"attente", finAttente.empty() ? Json() : Json("délai d’attente → " + formatDateFr(finAttente))},
          {"bassinChoix",
           {{"valeur", champTexte(lot, "bassinId")},
            {"libelle", bassin ? libelleChoixBassin(*bassin->bassin, bassin->etat) : "—"}}},
          {"formulaire", formulaire(lot)}};
}

// The strain and target weight tables are keyed by species code, the same value the species choice
// carries, so the form can look both up from the selected species.
Json choixEtTables() {
  Json especesChoix = Json::array();
  Json souches = Json::object();
  Json poidsCibles = Json::object();
  for (const Espece& espece : especes) {
    const std::string code(espece.code);
    especesChoix.push_back({{"valeur", code}, {"libelle", espece.libelle}});
    souches[code] = Json(std::vector<std::string>(espece.souches.begin(), espece.souches.end()));
    poidsCibles[code] = nombreJs(espece.poidsCible);
  }
  return {{"espece", std::move(especesChoix)},
          {"stade", choixTextes(stades)},
          {"origine", choixTextes(originesLot)},
          {"souchesParEspece", std::move(souches)},
          {"poidsCibleParEspece", std::move(poidsCibles)}};
}

// A new stocking goes by default into the first pond that may receive it, on that pond's farm, else on
// the first farm.
Json modele(const Magasin& magasin, const std::string& aujourdhui) {
  // Both stay empty when no pond can receive a batch; an empty pond id is then sent as the
  // default.
  std::string bassinId, fermeId;
  if (const std::optional<BassinLu> libre = premierBassinDisponible(magasin, aujourdhui)) {
    bassinId = libre->id;
    fermeId = libre->fermeId;
  }
  // Reached with an empty farm in two cases: no pond was available, or the available pond has no
  // farm of its own.
  if (fermeId.empty()) fermeId = premiereFerme(magasin);
  // The default species is whichever comes first in the species table, so reordering that table
  // changes both the proposed species and its target weight.
  const Espece& tilapia = especes.front();
  return {{"nom", ""},
          {"espece", tilapia.code},
          {"souche", ""},
          {"stade", "Grossissement"},
          {"fermeId", fermeId},
          {"bassinId", bassinId},
          {"origine", originesLot.front()},
          {"fournisseur", ""},
          {"dateEmpoissonnement", aujourdhui},
          {"nombreInitial", "1000"},
          {"poidsMoyenInitial", "5"},
          {"poidsCible", nombreJs(tilapia.poidsCible)},
          {"responsable", ""},
          {"observations", ""}};
}

// Collects the staff names in stored order, keeping the first of identical ones. The comparison is
// exact, so two spellings that differ by case both appear. Each name is searched for in the whole
// result, a cost that grows with the square of the number of names.
Json responsables(const Magasin& magasin) {
  Json noms = Json::array();
  for (const Json& personne : lireCollection(magasin, *cleDe("personnel"))) {
    std::string nom = champTexte(personne, "nom");
    if (!nom.empty() && std::find(noms.begin(), noms.end(), nom) == noms.end())
      noms.push_back(std::move(nom));
  }
  return noms;
}

// Every used batch counted, the fish stocked in them and the deaths of their follow-up (current once the
// follow-up was read), in list order.
struct Totaux {
  size_t nombre = 0;
  double stockes = 0, morts = 0;
};

// Must run after the follow-up has been read, since the deaths come from the suivi_lots summaries
// that the reading brings up to date. If lots_totaux returns no row, the count and the stocked
// fish stay at zero.
Totaux totauxLots(const Magasin& magasin) {
  Totaux totaux;
  Lecture lots(magasin, "SELECT nombre, stockes FROM lots_totaux");
  if (lots.suivante()) totaux = {static_cast<size_t>(lots.entier(0)), lots.nombre(1), 0};
  // Each summary's deaths once per used batch of its id, counted through a covering index.
  Lecture morts(
      magasin,
      "SELECT total(morts * (SELECT count(*) FROM index_lots l WHERE l.id = s.lot_id AND l.a_nom = 1))"
      " FROM suivi_lots s WHERE morts <> 0");
  // SQLite's total() yields 0 rather than NULL when no summary matches. A summary whose batch is
  // no longer in the list is multiplied by a count of 0 and so drops out; 50 deaths on an id
  // carried by one used batch add 50.
  totaux.morts = morts.valeur();
  return totaux;
}

// Applies to the search path the same rule that parStatut puts into the SQL condition; the two
// have to change together or a search would filter differently.
bool statutRetenu(const LotLu& lot, std::string_view statut) {
  return statut.empty() || statut == kFiltresStatutLots[0] || lot.statut == statut;
}

}  // namespace

// Unreadable batches do not make the request fail: the rows stay empty, the totals stay at zero
// and the answer carries a warning instead.
Json listerLots(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const std::string cherche = requeteRecherche(champTexte(arguments, "recherche"));
  const std::string statut = champTexte(arguments, "statut");
  const size_t limite = limitePage(arguments);
  const bool illisibles = lotsIllisibles(magasin);
  // A search compares every batch's pond name; otherwise only the page's ponds are read.
  std::vector<BassinLu> bassinsLus = cherche.empty() ? std::vector<BassinLu>() : lireBassins(magasin);
  const std::vector<FermeLue> fermes = lireFermes(magasin);
  const std::string aujourdhui = dateDuJour(contexte.horloge);

  // The maps hold pointers into bassinsLus and fermes, so neither vector may be modified once
  // indexed. If an id occurs twice, emplace keeps the first.
  std::unordered_map<std::string, const BassinLu*> bassinParId;
  for (const BassinLu& lu : bassinsLus) bassinParId.emplace(lu.id, &lu);
  std::unordered_map<std::string, const FermeLue*> fermeParId;
  for (const FermeLue& ferme : fermes) fermeParId.emplace(ferme.id, &ferme);

  // The rows the status filter and the search keep, in list order: counted and paged in SQL without a
  // search; with one, every batch's derived row is compared.
  const bool parStatut = !statut.empty() && statut != kFiltresStatutLots[0];
  // Ranks are positions in the stored list, gathered in ascending order and never more than limite
  // of them.
  std::vector<long long> rangs;
  // Counts every row that matches, including those beyond the page, so the screen can tell how
  // many remain.
  size_t nombreLignes = 0;
  if (!illisibles && cherche.empty()) {
    // The count and the page share this condition, so they cannot disagree on which rows match.
    // The status is bound as a parameter, never pasted into the text.
    const std::string condition =
        std::string(" FROM index_lots WHERE a_nom = 1") + (parStatut ? " AND statut = ?1" : "");
    Lecture compte(magasin, "SELECT count(*)" + condition);
    if (parStatut) compte.lier(1, statut);
    if (compte.suivante()) nombreLignes = static_cast<size_t>(compte.entier(0));
    Lecture page(magasin, "SELECT rang" + condition + " ORDER BY rang LIMIT " + std::to_string(limite));
    if (parStatut) page.lier(1, statut);
    while (page.suivante()) rangs.push_back(page.entier(0));
  } else if (!illisibles) {
    for (const LotLu& lot : lireLots(magasin)) {
      if (!statutRetenu(lot, statut)) continue;
      auto bassin = bassinParId.find(lot.bassinId);
      auto ferme = fermeParId.find(lot.fermeId);
      // The spaces keep the end of one field from joining the start of the next and producing a
      // false match. The pond's name is lowercased here, while the batch and the farm already
      // carry a searchable form.
      const std::string joint = lot.recherche + " " +
                                (bassin == bassinParId.end() ? "" : minusculesFr(bassin->second->nom)) + " " +
                                (ferme == fermeParId.end() ? "" : ferme->second->nomRecherche);
      if (!contientRecherche(joint, cherche)) continue;
      // The increment happens for every match, the push only within the page: with a limit of 1
      // and two matches, the first compares 0 < 1 and is kept, the second 1 < 1 and is only
      // counted, giving 2.
      if (nombreLignes++ < limite) rangs.push_back(lot.rang);
    }
  }
  // Only the rows shown are read whole; the follow-up is read for them and the running batches.
  const Json enregistrements = lireElementsAuxRangs(magasin, *cleDe("lots"), rangs);
  // Follows the rows shown, so a pond appears once per batch and may repeat.
  std::vector<std::string> bassinsPage;
  for (const Json& lot : enregistrements) bassinsPage.push_back(champTexte(lot, "bassinId"));
  if (cherche.empty()) {
    // Replacing the vector leaves no dangling pointer: without a search it was empty until now,
    // and so was bassinParId.
    bassinsLus = lireBassinsAuxIds(magasin, bassinsPage);
    for (const BassinLu& lu : bassinsLus) bassinParId.emplace(lu.id, &lu);
  }
  const OccupationsBassins occupations = OccupationsBassins::lire(magasin, &bassinsPage);
  // The cards need the follow-up of every running batch and the rows that of the page, so both
  // sets of ids are joined; a running batch on the page is listed twice.
  std::vector<std::string> ids = occupations.idsEnCours();
  for (const Json& lot : enregistrements) ids.push_back(champTexte(lot, "id"));
  const DonneesLots donnees = DonneesLots::lire(magasin, &ids);
  // The state of the rows' ponds only.
  Json lignes = Json::array();
  for (const Json& lot : enregistrements) {
    auto lu = bassinParId.find(champTexte(lot, "bassinId"));
    // Declared outside the if because the BassinEtat below points into figures; both have to live
    // until ligne has built the row.
    std::optional<Json> figures;
    std::optional<BassinEtat> bassin;
    if (lu != bassinParId.end()) {
      figures = lu->second->figures();
      bassin = BassinEtat{&*figures, etatBassin(*figures, occupations.de(lu->first), aujourdhui)};
    }
    lignes.push_back(ligne(lot, indicateursLot(lot, donnees), bassin ? &*bassin : nullptr,
                           finDelaiAttente(lot, donnees, aujourdhui)));
  }

  // The cards over every batch: the running ones' figures, the stocked and dead fish summed in SQL.
  double poissons = 0, biomasse = 0;
  // Sums over all running batches, whatever the filters or the page, so the cards do not change
  // while the user searches.
  for (const Json& lot : occupations.lotsEnCours()) {
    const IndicateursLot chiffres = indicateursLot(lot, donnees);
    poissons += chiffres.effectif;
    biomasse += chiffres.biomasse;
  }
  const Totaux totaux = illisibles ? Totaux{} : totauxLots(magasin);
  // Survival weighs batches by their fish: 1500 stocked and 50 dead give 1450 / 1500, shown as
  // "96,7 %". With nothing stocked there is no ratio, hence the dash.
  const double stockes = totaux.stockes, morts = totaux.morts;
  // Deaths recorded above the stocked numbers never show a negative survival.
  const std::string survie =
      stockes > 0 ? formatNombre(std::max(0.0, (stockes - morts) / stockes * 100), 1) + " %" : "—";
  const Json cartes = {
      {"enCours", carteChiffre(formatNombre(occupations.lotsEnCours().size(), 0),
                               formatNombre(totaux.nombre, 0) + " lot(s) au total")},
      {"poissons", carteChiffre(formatNombre(poissons, 0), "effectif calculé")},
      {"biomasse", carteChiffre(formatNombre(biomasse, 1) + " kg", "effectif × poids moyen")},
      {"survie", carteChiffre(survie, formatNombre(morts, 0) + " mort(s) enregistrée(s)")}};
  // nombreLignes follows the filters while nombreTotal counts every used batch, so the screen can
  // tell an empty result from an empty list.
  return reponseOk({{"lots", std::move(lignes)},
                    {"nombreLignes", nombreLignes},
                    {"nombreTotal", totaux.nombre},
                    {"nombreBassins", nombreBassins(magasin)},
                    {"aucuneFerme", fermes.empty()},
                    {"cartes", cartes},
                    {"responsables", responsables(contexte.magasin)},
                    {"filtresStatut", kFiltresStatutLots},
                    {"issues", kIssuesCloture},
                    {"aujourdhui", aujourdhui},
                    {"avertissement", illisibles ? Json(kLotsIllisibles) : Json()}});
}

Json choixFormulaireLots(Contexte& contexte, const Json&) {
  return reponseOk(
      {{"modele", modele(contexte.magasin, dateDuJour(contexte.horloge))}, {"choix", choixEtTables()}});
}

// Unlike the form's default pond, which must be available, these options include active ponds
// already in production; their label shows the state.
Json optionsLots(Contexte& contexte, const Json& arguments) {
  const BassinsOfferts offerts = bassinsActifsOfferts(contexte.magasin, demandeOptions(arguments));
  return reponseOptions(optionsAvecEtat(offerts, dateDuJour(contexte.horloge)), offerts.nombreTotal);
}

}  // namespace nivoka
