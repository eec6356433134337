#include "production/alimentation/alimentation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "commerce/stocks/stock_regles.h"
#include "commerce/stocks/stocks.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots.h"
#include "production/lots/lots_index.h"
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

constexpr const char* kDistributionsIllisiblesAffiche =
    "La liste enregistrée des rations est illisible : elle est conservée telle quelle et aucune ration ne "
    "peut être ajoutée.";

using ParId = std::unordered_map<std::string, double>;

// What was given, summed in one pass over the distributions.
struct Consommations {
  ParId kg30ParLot;            // kg since today − 30 days
  ParId kgHierParLot;          // kg since yesterday
  ParId quantite30ParArticle;  // in the item's own unit, since today − 30 days
  double kg30 = 0;
  long rations30 = 0;
};

// Only the last thirty days are read, in list order, from the rations' derived table; an unreadable
// list gives nothing, as before.
Consommations consommations(const Magasin& magasin, const std::string& aujourdhui) {
  const std::string debut30 = ajouterJours(aujourdhui, -30);
  const std::string debutHier = ajouterJours(aujourdhui, -1);
  Consommations resultat;
  if (listeIllisible(magasin, *cleDe("distributions"))) return resultat;
  // Through the date index, then in list order, so that sums add up as they did over the list.
  struct Ration {
    long long rang;
    std::string date, lotId, stockId;
    double kg, quantite;
  };
  std::vector<Ration> rations;
  Lecture lecture(magasin,
                  "SELECT rang, date, kg, lot_id, stock_id, quantite FROM index_distributions"
                  " WHERE date >= ?1 AND id IS NOT NULL");
  lecture.lier(1, debut30);
  while (lecture.suivante()) {
    rations.push_back({lecture.entier(0), std::string(lecture.texte(1)), std::string(lecture.texte(3)),
                       std::string(lecture.texte(4)), lecture.nombre(2), lecture.nombre(5)});
  }
  std::sort(rations.begin(), rations.end(), [](const Ration& a, const Ration& b) { return a.rang < b.rang; });
  for (const Ration& ration : rations) {
    resultat.kg30 += ration.kg;
    ++resultat.rations30;
    resultat.kg30ParLot[ration.lotId] += ration.kg;
    if (ration.date >= debutHier) resultat.kgHierParLot[ration.lotId] += ration.kg;
    resultat.quantite30ParArticle[ration.stockId] += ration.quantite;
  }
  return resultat;
}

double valeurDe(const ParId& valeurs, const std::string& id) {
  auto it = valeurs.find(id);
  return it == valeurs.end() ? 0 : it->second;
}

std::string quantiteAvecUnite(const Json& enregistrement) {
  return formatNombre(nombreLu(enregistrement, "quantite")) + " " + champTexte(enregistrement, "unite");
}

std::string ouTiret(std::string texte) { return texte.empty() ? "—" : texte; }

Json ligneAliment(const Json& article, double utilise30) {
  const double parJour = utilise30 / 30;
  Json autonomie = nullptr;
  bool courte = false;
  if (parJour > 0) {
    const double jours = std::floor(nombreLu(article, "quantite") / parJour);
    autonomie = formatNombre(jours, 0) + " jour(s)";
    courte = jours < 15;
  }
  return {{"article", article},
          {"observations", champTexte(article, "observations")},
          {"quantite", quantiteAvecUnite(article)},
          {"emplacement", ouTiret(champTexte(article, "emplacement"))},
          {"autonomie", autonomie},
          {"autonomieCourte", courte},
          {"auSeuil", estAuSeuil(article)}};
}

struct RationLot {
  Json ligne;
  double ration = 0;  // kg per day
};

RationLot ligneLot(const Json& lot, const DonneesLots& donnees, const Consommations& donne) {
  const IndicateursLot chiffres = indicateursLot(lot, donnees);
  const double taux = tauxRationnement(chiffres.poidsMoyen);
  const double ration = chiffres.biomasse * taux / 100;
  const std::string id = champTexte(lot, "id");
  const double hier = valeurDe(donne.kgHierParLot, id);
  const double trente = valeurDe(donne.kg30ParLot, id);
  const auto indice = indiceConversion(lot, chiffres, donnees);
  Json ligne = {
      {"id", id},
      {"code", champTexte(lot, "code")},
      {"nom", champTexte(lot, "nom")},
      {"libelle", libelleLot(&lot)},
      {"effectifPoids",
       formatNombre(chiffres.effectif, 0) + " · " + formatNombre(chiffres.poidsMoyen, 1) + " g"},
      {"biomasse", formatNombre(chiffres.biomasse, 1) + " kg"},
      {"taux", formatNombre(taux, 1) + " %"},
      {"ration", formatNombre(ration, 2) + " kg / jour"},
      {"hierEtAujourdhui", hier == 0 ? "—" : formatNombre(hier, 2) + " kg"},
      {"trenteJours", trente == 0 ? "—" : formatNombre(trente, 1) + " kg"},
      {"indice", indice ? Json{{"texte", formatNombre(*indice, 2)}, {"eleve", *indice > 2.2}} : Json()},
      {"conseil", " (" + formatNombre(taux, 1) + " % de " + formatNombre(chiffres.biomasse, 1) +
                      " kg de biomasse, poids moyen " + formatNombre(chiffres.poidsMoyen, 1) + " g)."}};
  return {std::move(ligne), ration};
}

Json ligneDistribution(const Json& distribution,
                       const std::unordered_map<std::string, std::string>& nomsLots) {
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
  Json lignes = Json::array();
  long long nombre = 0;
};

// The newest `limite` rations with the name of their batch; the count is that of every ration.
PageDistributions pageDistributions(const Magasin& magasin, size_t limite) {
  PageDistributions page;
  const std::string_view cle = *cleDe("distributions");
  if (listeIllisible(magasin, cle)) return page;
  page.nombre = magasin.nombreElements(cle, true).value_or(0);
  std::vector<long long> rangs;
  Lecture lecture(magasin,
                  "SELECT rang FROM index_distributions WHERE id IS NOT NULL ORDER BY rang LIMIT ?1");
  lecture.lierEntier(1, static_cast<long long>(std::min<size_t>(limite, 1'000'000'000)));
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  const Json distributions = lireElementsAuxRangs(magasin, cle, rangs);
  // The name of the first used batch of each id, as the list would find it.
  std::unordered_map<std::string, std::string> nomsLots;
  Lecture noms(
      magasin,
      "SELECT l.id, l.nom FROM (SELECT DISTINCT value AS id FROM json_each(?1)) d"
      " JOIN index_lots l ON l.rang = (SELECT min(rang) FROM index_lots WHERE id = d.id AND a_nom = 1)");
  Json ids = Json::array();
  for (const Json& distribution : distributions) ids.push_back(champTexte(distribution, "lotId"));
  noms.lier(1, versTexteJson(ids));
  while (!lotsIllisibles(magasin) && noms.suivante()) nomsLots.emplace(noms.texte(0), noms.texte(1));
  for (const Json& distribution : distributions)
    page.lignes.push_back(ligneDistribution(distribution, nomsLots));
  return page;
}

long compterMouvements(const Magasin& magasin, const std::vector<std::string>& articles) {
  if (listeIllisible(magasin, *cleDe("mouvements"))) return 0;
  Lecture lecture(magasin,
                  "SELECT total(nombre) FROM mouvements_par_article"
                  " WHERE stock_id IN (SELECT value FROM json_each(?1))");
  lecture.lier(1, versTexteJson(Json(articles)));
  return static_cast<long>(lecture.valeur());
}

// A feed the ration form offers: some of it is in stock.
bool enStock(const Json& article) { return nombreLu(article, "quantite") > 0; }

Json choixAliments(const Json& aliments) {
  Json choix = Json::array({{{"valeur", ""}, {"libelle", "Choisir un aliment"}}});
  for (const Json& article : aliments) {
    if (!enStock(article)) continue;
    choix.push_back({{"valeur", champTexte(article, "id")},
                     {"libelle", champTexte(article, "code") + " · " + champTexte(article, "produit") +
                                     " · " + quantiteAvecUnite(article) + " disponibles"}});
  }
  return choix;
}

// A new ration: the first running batch, the first feed in stock, today.
Json modeleRation(const std::string& lotId, const Json& choixAlimentsDispo, const std::string& aujourdhui) {
  return {{"lotId", lotId},
          {"stockId", choixAlimentsDispo.size() > 1 ? choixAlimentsDispo[1]["valeur"] : Json("")},
          {"quantite", "0"},
          {"date", aujourdhui},
          {"observations", ""}};
}

}  // namespace

Json vueAlimentation(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const std::string aujourdhui = dateDuJourUtc(contexte.horloge);
  const Json articles = lireCollection(magasin, *cleDe("stocks"));
  const std::vector<LotLu> enCours = lireLots(magasin, true);
  std::vector<std::string> idsEnCours;
  for (const LotLu& lot : enCours) idsEnCours.push_back(lot.id);
  const DonneesLots donnees = DonneesLots::lire(magasin, &idsEnCours);
  const Consommations donne = consommations(magasin, aujourdhui);

  Json aliments = Json::array();
  Json lignesAliments = Json::array();
  std::vector<std::string> idsAliments;
  long auSeuil = 0;
  for (const Json& article : articles) {
    if (!estAliment(article)) continue;
    const std::string id = champTexte(article, "id");
    idsAliments.push_back(id);
    if (estAuSeuil(article)) ++auSeuil;
    lignesAliments.push_back(ligneAliment(article, valeurDe(donne.quantite30ParArticle, id)));
    aliments.push_back(article);
  }
  const long mouvementsAliments = compterMouvements(magasin, idsAliments);

  Json rations = Json::array();
  double rationTotale = 0;
  for (const LotLu& lotLu : enCours) {
    RationLot ration = ligneLot(lotLu.figures(), donnees, donne);
    rationTotale += ration.ration;
    rations.push_back(std::move(ration.ligne));
  }

  // "Afficher plus" asks again with a larger limit.
  const auto demandees = nombreFormulaire(arguments, "limite");
  const size_t limite = demandees && *demandees >= 1 ? static_cast<size_t>(*demandees) : kPageDistributions;
  const PageDistributions page = pageDistributions(magasin, limite);

  const bool distribuable = std::any_of(aliments.begin(), aliments.end(), enStock);
  const Json cartes = {
      {"aliments",
       carteChiffre(formatNombre(aliments.size(), 0), formatNombre(auSeuil, 0) + " au seuil d’alerte")},
      {"distribue",
       carteChiffre(formatNombre(donne.kg30, 0) + " kg", formatNombre(donne.rations30, 0) + " ration(s)")},
      {"rationConseillee", carteChiffre(formatNombre(rationTotale, 1) + " kg/j",
                                        "pour les " + formatNombre(rations.size(), 0) + " lot(s) en cours")},
      {"mouvements", carteChiffre(formatNombre(mouvementsAliments, 0), "historique partagé avec Stocks")}};
  return reponseOk(
      {{"cartes", cartes},
       {"aliments", std::move(lignesAliments)},
       {"rations", std::move(rations)},
       {"distributions", page.lignes},
       {"nombreDistributions", page.nombre},
       {"distribuable", distribuable},
       {"aujourdhui", aujourdhui},
       {"stock", formulairesStock(kCategorieAliment, "Magasin à aliments")},
       {"avertissement",
        listeIllisible(magasin, *cleDe("distributions")) ? Json(kDistributionsIllisiblesAffiche) : Json()}});
}

Json choixAlimentation(Contexte& contexte, const Json&) {
  const Magasin& magasin = contexte.magasin;
  Json aliments = Json::array();
  for (const Json& article : lireCollection(magasin, *cleDe("stocks"))) {
    if (estAliment(article)) aliments.push_back(article);
  }
  const Json choixAlimentsDispo = choixAliments(aliments);
  Json choixLots = Json::array({{{"valeur", ""}, {"libelle", "Choisir un lot"}}});
  for (const LotLu& lotLu : lireLots(magasin, true)) {
    const Json lot = lotLu.figures();
    choixLots.push_back({{"valeur", lotLu.id}, {"libelle", libelleLot(&lot)}});
  }
  const std::string premierLot = choixLots.size() > 1 ? choixLots[1]["valeur"].get<std::string>() : "";
  return reponseOk({{"modele", modeleRation(premierLot, choixAlimentsDispo, dateDuJourUtc(contexte.horloge))},
                    {"choix", {{"lots", std::move(choixLots)}, {"aliments", choixAlimentsDispo}}}});
}

}  // namespace nivoka
