/*
 * Builds the answers of the feeding screen: the whole view, the defaults of the ration form, and
 * the choices its pickers search. The view first reads the running batches, then their figures and
 * the quantities given in the last thirty days, and joins these by id into rows for feed items and
 * batches. Lists are cut to a page while the cards cover the whole register, so totals are worked
 * out apart from the rows shown. The advised ration goes through one helper shared by the view and
 * the form's options, which keeps their texts the same.
 */
#include "production/alimentation/alimentation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "commerce/stocks/stock_regles.h"
#include "commerce/stocks/stocks.h"
#include "commerce/stocks/stocks_options.h"
#include "production/indicateurs/donnees_lots.h"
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

namespace nivoka {

namespace {

// The distributions panel shows the newest ones first, this many at a time.
constexpr size_t kPageDistributions = 200;

// Sent as the view's warning when the distributions list cannot be read. The same condition leaves
// the totals at zero and the page empty, so this text is what tells it apart from a register where
// nothing was given.
constexpr const char* kDistributionsIllisiblesAffiche =
    "La liste enregistrée des rations est illisible : elle est conservée telle quelle et aucune ration ne "
    "peut être ajoutée.";

using ParId = std::unordered_map<std::string, double>;

// What was given, summed in one pass over the distributions.
struct Consommations {
  // Feed counted in bags has no kilos and adds nothing here, but its rations still count in
  // rations30 and in quantite30ParArticle.
  ParId kg30ParLot;            // kg since today − 30 days
  ParId kgHierParLot;          // kg since yesterday
  // Kept in the unit of the item's stock so that one can be divided by the other to get the days
  // left.
  ParId quantite30ParArticle;  // in the item's own unit, since today − 30 days
  double kg30 = 0;
  long rations30 = 0;
};

// Only the last thirty days are read, in list order, from the rations' derived table; an unreadable
// list gives nothing, as before.
Consommations consommations(const Magasin& magasin, const std::string& aujourdhui) {
  // The bound is inclusive: on 2024-03-10 it is 2024-02-09, so a ration of that day counts and one
  // of 2024-02-08 does not. There is no upper bound, so a ration dated after today is added too.
  const std::string debut30 = ajouterJours(aujourdhui, -30);
  const std::string debutHier = ajouterJours(aujourdhui, -1);
  Consommations resultat;
  if (listeIllisible(magasin, *cleDe("distributions"))) return resultat;
  // Through the date index, then in list order, so that sums add up as they did over the list ("+rang":
  // ordering by the row number itself would make the engine read every ration in order).
  Lecture lecture(magasin,
                  "SELECT date, kg, lot_id, stock_id, quantite FROM index_distributions"
                  " WHERE date >= ?1 AND id IS NOT NULL ORDER BY +rang");
  lecture.lier(1, debut30);
  while (lecture.suivante()) {
    const double kg = lecture.nombre(1);
    const std::string lotId(lecture.texte(2));
    resultat.kg30 += kg;
    ++resultat.rations30;
    resultat.kg30ParLot[lotId] += kg;
    // Dates are YYYY-MM-DD text, so comparing them as text follows time. The total covers
    // yesterday and today together, as the batch row shows it.
    if (lecture.texte(0) >= debutHier) resultat.kgHierParLot[lotId] += kg;
    resultat.quantite30ParArticle[std::string(lecture.texte(3))] += lecture.nombre(4);
  }
  return resultat;
}

// Looks up without inserting, since the maps are const here; an id that received nothing reads as
// 0.
double valeurDe(const ParId& valeurs, const std::string& id) {
  auto it = valeurs.find(id);
  return it == valeurs.end() ? 0 : it->second;
}

// Serves stock items and rations alike, as both records carry a quantity and its unit.
std::string quantiteAvecUnite(const Json& enregistrement) {
  return formatNombre(nombreLu(enregistrement, "quantite")) + " " + champTexte(enregistrement, "unite");
}

std::string ouTiret(std::string texte) { return texte.empty() ? "—" : texte; }

// The days left are the stock divided by the average daily use, rounded down so that a part day is
// not promised. With 60 kg given in the window and 25 kg in stock: 60 / 30 = 2 kg a day, 25 / 2 =
// 12.5, shown as 12 days.
Json ligneAliment(const Json& article, double utilise30) {
  const double parJour = utilise30 / 30;
  // Stays null when nothing was given in the window, as there is no rate to divide by. This
  // differs from "0 jour(s)", which means the stock will not last a day.
  Json autonomie = nullptr;
  bool courte = false;
  if (parJour > 0) {
    const double jours = std::floor(nombreLu(article, "quantite") / parJour);
    autonomie = formatNombre(jours, 0) + " jour(s)";
    // The mark is strict: 14 days is short, 15 is not.
    courte = jours < 15;
  }
  return {{"article", article},
          {"formulaire", champsAffiches(article, kChampsArticle)},
          {"observations", champTexte(article, "observations")},
          {"quantite", quantiteAvecUnite(article)},
          {"emplacement", ouTiret(champTexte(article, "emplacement"))},
          {"autonomie", autonomie},
          {"autonomieCourte", courte},
          {"auSeuil", estAuSeuil(article)}};
}

// A running batch's advised ration: kg per day, from its biomass and the rate for its mean weight.
struct Conseil {
  IndicateursLot chiffres;
  double taux = 0;    // %
  double ration = 0;  // kg per day
};

// The rate is a percentage picked from the mean weight, so the batch's figures must be worked out
// first. For 1000 fish at 40 g: 40 kg of biomass, a rate of 4 %, and 40 × 4 / 100 = 1.6 kg a day.
// `donnees` has to be read with this batch among its ids.
Conseil conseilDe(const Json& lot, const DonneesLots& donnees) {
  Conseil conseil{indicateursLot(lot, donnees)};
  conseil.taux = tauxRationnement(conseil.chiffres.poidsMoyen);
  conseil.ration = conseil.chiffres.biomasse * conseil.taux / 100;
  return conseil;
}

std::string texteRation(const Conseil& conseil) { return formatNombre(conseil.ration, 2) + " kg / jour"; }

// What the ration form says after the advised ration: " (4 % de 40 kg de biomasse, poids moyen 40 g)."
std::string texteConseil(const Conseil& conseil) {
  return " (" + formatNombre(conseil.taux, 1) + " % de " + formatNombre(conseil.chiffres.biomasse, 1) +
         " kg de biomasse, poids moyen " + formatNombre(conseil.chiffres.poidsMoyen, 1) + " g).";
}

// Takes the advice ready made, because the caller needs it for the total even when the batch gets
// no row.
Json ligneLot(const Json& lot, const Conseil& conseil, const DonneesLots& donnees,
              const Consommations& donne) {
  const IndicateursLot& chiffres = conseil.chiffres;
  const std::string id = champTexte(lot, "id");
  // A batch that received nothing reads as 0 and shows a dash instead of "0 kg". One fed only in
  // bags shows the dash too.
  const double hier = valeurDe(donne.kgHierParLot, id);
  const double trente = valeurDe(donne.kg30ParLot, id);
  // Empty when no index can be worked out, for instance when nothing was given in kilos; the row
  // then carries null. It is flagged high strictly above 2.2: 100 kg given for 35 kg produced is
  // 2.86.
  const auto indice = indiceConversion(lot, chiffres, donnees);
  return {{"id", id},
          {"code", champTexte(lot, "code")},
          {"nom", champTexte(lot, "nom")},
          {"libelle", libelleLot(&lot)},
          {"effectifPoids",
           formatNombre(chiffres.effectif, 0) + " · " + formatNombre(chiffres.poidsMoyen, 1) + " g"},
          {"biomasse", formatNombre(chiffres.biomasse, 1) + " kg"},
          {"taux", formatNombre(conseil.taux, 1) + " %"},
          {"ration", texteRation(conseil)},
          {"hierEtAujourdhui", hier == 0 ? "—" : formatNombre(hier, 2) + " kg"},
          {"trenteJours", trente == 0 ? "—" : formatNombre(trente, 1) + " kg"},
          {"indice", indice ? Json{{"texte", formatNombre(*indice, 2)}, {"eleve", *indice > 2.2}} : Json()},
          {"conseil", texteConseil(conseil)}};
}

Json ligneDistribution(const Json& distribution,
                       const std::unordered_map<std::string, std::string>& nomsLots) {
  // Two cases end in the same dash: a batch id that was not found, and a batch whose name is
  // empty.
  auto nom = nomsLots.find(champTexte(distribution, "lotId"));
  return {{"id", champTexte(distribution, "id")},
          {"code", champTexte(distribution, "code")},
          {"date", formatDateFr(distribution.value("date", Json()))},
          {"lot", nom == nomsLots.end() ? "—" : ouTiret(nom->second)},
          {"aliment", champTexte(distribution, "stockCode") + " · " + champTexte(distribution, "aliment")},
          {"quantite", quantiteAvecUnite(distribution)},
          {"observations", ouTiret(champTexte(distribution, "observations"))}};
}

struct PageDistributions {
  // Starts as an empty array and not as null, so an unreadable list still reaches the screen as a
  // list without rows.
  Json lignes = Json::array();
  long long nombre = 0;
};

// The newest `limite` rations with the name of their batch; the count is that of every ration.
PageDistributions pageDistributions(const Magasin& magasin, size_t limite) {
  PageDistributions page;
  const std::string_view cle = *cleDe("distributions");
  if (listeIllisible(magasin, cle)) return page;
  // Counted apart from the page, so the screen can tell whether there are more rows to ask for.
  page.nombre = magasin.nombreElements(cle, true).value_or(0);
  std::vector<long long> rangs;
  Lecture lecture(magasin,
                  "SELECT rang FROM index_distributions WHERE id IS NOT NULL ORDER BY rang LIMIT ?1");
  // The cap keeps any size_t within what the signed 64-bit parameter can hold.
  lecture.lierEntier(1, static_cast<long long>(std::min<size_t>(limite, 1'000'000'000)));
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  // The index gives only ranks; the records themselves are parsed from the list for this page
  // alone.
  const Json distributions = lireElementsAuxRangs(magasin, cle, rangs);
  // The name of the first used batch of each id, as the list would find it.
  std::unordered_map<std::string, std::string> nomsLots;
  Lecture noms(
      magasin,
      "SELECT l.id, l.nom FROM (SELECT DISTINCT value AS id FROM json_each(?1)) d"
      " JOIN index_lots l ON l.rang = (SELECT min(rang) FROM index_lots WHERE id = d.id AND a_nom = 1)");
  // The ids travel as one JSON array bound to a single parameter, which json_each unfolds.
  // DISTINCT then has a batch cited by several rations looked up once.
  Json ids = Json::array();
  for (const Json& distribution : distributions) ids.push_back(champTexte(distribution, "lotId"));
  // When the batches are unreadable the loop below stops before its first row, so the rations on
  // the page all show a dash for their batch.
  noms.lier(1, versTexteJson(ids));
  while (!lotsIllisibles(magasin) && noms.suivante()) nomsLots.emplace(noms.texte(0), noms.texte(1));
  for (const Json& distribution : distributions)
    page.lignes.push_back(ligneDistribution(distribution, nomsLots));
  return page;
}

// The feed items: their counts over the whole register, and the first `limite` in list order, parsed.
struct Aliments {
  long long nombre = 0;
  long long auSeuil = 0;
  bool distribuable = false;  // some feed is in stock
  long mouvements = 0;        // movements of every feed item
  Json page = Json::array();
};

// The reads differ in reach: counts and movements cover every feed item, while records are parsed
// for the first page only. Unreadable stock gives zeros and an empty page; unreadable movements
// leave just their own count at 0.
Aliments lireAliments(const Magasin& magasin, size_t limite) {
  Aliments aliments;
  const std::string_view cle = *cleDe("stocks");
  if (listeIllisible(magasin, cle)) return aliments;
  // With no matching row max() yields NULL, which coalesce turns into 0; total() already yields 0
  // where sum() would yield NULL.
  Lecture comptes(magasin,
                  "SELECT count(*), total(au_seuil), coalesce(max(quantite > 0), 0) FROM index_stocks"
                  " WHERE categorie = ?1");
  comptes.lier(1, kCategorieAliment);
  if (comptes.suivante()) {
    aliments.nombre = comptes.entier(0);
    aliments.auSeuil = comptes.entier(1);
    aliments.distribuable = comptes.entier(2) != 0;
  }
  if (!listeIllisible(magasin, *cleDe("mouvements"))) {
    // Through coalesce, an item without an id is looked up under the empty text.
    Lecture mouvements(magasin,
                       "SELECT total(nombre) FROM mouvements_par_article WHERE stock_id IN"
                       " (SELECT coalesce(id, '') FROM index_stocks WHERE categorie = ?1)");
    mouvements.lier(1, kCategorieAliment);
    aliments.mouvements = static_cast<long>(mouvements.valeur());
  }
  Lecture page(magasin, "SELECT rang FROM index_stocks WHERE categorie = ?1 ORDER BY rang LIMIT ?2");
  page.lier(1, kCategorieAliment)
      .lierEntier(2, static_cast<long long>(std::min<size_t>(limite, 1'000'000'000)));
  std::vector<long long> rangs;
  while (page.suivante()) rangs.push_back(page.entier(0));
  aliments.page = lireElementsAuxRangs(magasin, cle, rangs);
  return aliments;
}

}  // namespace

Json vueAlimentation(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const std::string aujourdhui = dateDuJourUtc(contexte.horloge);
  const std::vector<LotLu> enCours = lireLots(magasin, true);
  // The ids must be gathered before the figures are read, since they limit that read to the
  // running batches.
  std::vector<std::string> idsEnCours;
  for (const LotLu& lot : enCours) idsEnCours.push_back(lot.id);
  const DonneesLots donnees = DonneesLots::lire(magasin, &idsEnCours);
  const Consommations donne = consommations(magasin, aujourdhui);

  const Aliments aliments = lireAliments(magasin, limitePage(arguments, "limiteAliments"));
  Json lignesAliments = Json::array();
  // Consumption is matched by item id: an item not given in the window gets 0, and so no days
  // left.
  for (const Json& article : aliments.page) {
    lignesAliments.push_back(
        ligneAliment(article, valeurDe(donne.quantite30ParArticle, champTexte(article, "id"))));
  }

  // The card adds up every running batch's advised ration; the panel shows a page of them.
  const size_t limiteRations = limitePage(arguments, "limiteRations");
  Json rations = Json::array();
  double rationTotale = 0;
  for (const LotLu& lotLu : enCours) {
    const Json lot = lotLu.figures();
    const Conseil conseil = conseilDe(lot, donnees);
    // Added before the page test, so the total also covers batches past the limit: with advice of
    // 1.6 and 0.6 kg and a limit of 1, the card says 2.2 kg and one row is sent.
    rationTotale += conseil.ration;
    if (rations.size() < limiteRations) rations.push_back(ligneLot(lot, conseil, donnees, donne));
  }

  // "Afficher plus" asks again with a larger limit.
  const auto demandees = nombreFormulaire(arguments, "limite");
  // A missing limit, or one below 1, falls back to the page size of 200. Testing before the cast
  // also keeps a negative number from being converted to an unsigned one.
  const size_t limite = demandees && *demandees >= 1 ? static_cast<size_t>(*demandees) : kPageDistributions;
  const PageDistributions page = pageDistributions(magasin, limite);

  // None of these figures is counted from the rows sent, so asking for a larger page leaves the
  // cards unchanged.
  const Json cartes = {
      {"aliments", carteChiffre(formatNombre(aliments.nombre, 0),
                                formatNombre(aliments.auSeuil, 0) + " au seuil d’alerte")},
      {"distribue",
       carteChiffre(formatNombre(donne.kg30, 0) + " kg", formatNombre(donne.rations30, 0) + " ration(s)")},
      {"rationConseillee", carteChiffre(formatNombre(rationTotale, 1) + " kg/j",
                                        "pour les " + formatNombre(enCours.size(), 0) + " lot(s) en cours")},
      {"mouvements", carteChiffre(formatNombre(aliments.mouvements, 0), "historique partagé avec Stocks")}};
  // `distribuable` looks at every feed item, so it can be true while the feeds on the page are all
  // empty. The warning is null when the distributions list can be read.
  return reponseOk(
      {{"cartes", cartes},
       {"aliments", std::move(lignesAliments)},
       {"nombreAliments", aliments.nombre},
       {"rations", std::move(rations)},
       {"nombreRations", enCours.size()},
       {"distributions", page.lignes},
       {"nombreDistributions", page.nombre},
       {"distribuable", aliments.distribuable},
       {"aujourdhui", aujourdhui},
       {"stock", formulairesStock(kCategorieAliment, "Magasin à aliments")},
       {"avertissement",
        listeIllisible(magasin, *cleDe("distributions")) ? Json(kDistributionsIllisiblesAffiche) : Json()}});
}

// Asks the same two functions as the form's options, so a default is an entry they offer. With no
// running batch or no feed in stock the id is an empty text and not a missing field.
Json choixAlimentation(Contexte& contexte, const Json&) {
  const Magasin& magasin = contexte.magasin;
  // A new ration: the first running batch, the first feed in stock, today.
  const LotsOfferts lots = lotsEnCoursOfferts(magasin, {});
  const ArticlesOfferts aliments = articlesOfferts(magasin, {}, kCategorieAliment, true);
  return reponseOk(
      {{"modele",
        {{"lotId", lots.lots.empty() ? "" : lots.lots.front().id},
         {"stockId", aliments.articles.empty() ? "" : champTexte(aliments.articles.front(), "id")},
         {"quantite", "0"},
         {"date", dateDuJourUtc(contexte.horloge)},
         {"observations", ""}}}});
}

// One entry point serves both pickers: "stockId" in `champ` asks for feeds in stock, and any other
// value, or none, asks for batches.
Json optionsAlimentation(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const DemandeOptions demande = demandeOptions(arguments);
  Json options = Json::array();
  if (champTexte(arguments, "champ") == "stockId") {
    const ArticlesOfferts aliments = articlesOfferts(magasin, demande, kCategorieAliment, true);
    for (const Json& article : aliments.articles) options.push_back(optionArticleDisponible(article));
    return reponseOptions(std::move(options), aliments.nombreTotal);
  }
  // Each batch with its advised ration, which the form shows under the chosen one.
  const LotsOfferts lots = lotsEnCoursOfferts(magasin, demande);
  // Figures are loaded for the offered batches only, so a narrow search does not read the data of
  // every running batch.
  const std::vector<std::string> ids = lots.ids();
  const DonneesLots donnees = DonneesLots::lire(magasin, &ids);
  for (const LotLu& lotLu : lots.lots) {
    const Json lot = lotLu.figures();
    const Conseil conseil = conseilDe(lot, donnees);
    options.push_back({{"valeur", lotLu.id},
                       {"libelle", libelleLot(&lot)},
                       {"ration", texteRation(conseil)},
                       {"conseil", texteConseil(conseil)}});
  }
  return reponseOptions(std::move(options), lots.nombreTotal);
}

}  // namespace nivoka
