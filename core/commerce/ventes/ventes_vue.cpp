// ventes.lire: the "Ventes & achats" screen in one answer.
#include <algorithm>
#include <map>
#include <vector>

#include "api/ecran.h"
#include "commerce/finances/fiscalite.h"
#include "commerce/stocks/stocks_options.h"
#include "commerce/ventes/encaissements.h"
#include "commerce/ventes/ventes.h"
#include "commerce/ventes/ventes_commandes.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots_index.h"
#include "production/lots/lots_options.h"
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

// Sent in the answer's `avertissement` when the stored sales list cannot be read; in the normal
// case that field is null.
constexpr const char* kVentesConservees =
    "La liste des ventes enregistrée est illisible : elle est conservée telle quelle et aucune vente ne peut "
    "être "
    "ajoutée.";

// Only an empty text becomes the dash; a text made of blanks is returned as it is.
std::string ouTiret(std::string texte) { return texte.empty() ? "—" : texte; }

// Serves sales and stock items alike, since both records hold their amount in `quantite` and its
// unit in `unite`.
std::string quantiteAvecUnite(const Json& enregistrement) {
  return formatNombre(nombreLu(enregistrement, "quantite")) + " " + champTexte(enregistrement, "unite");
}

// `lots`: the batches the page's sales name.
Json ligneVente(const Json& vente, const Json& payes, const TableParTexte<Json>& lots) {
  const SituationVente situation = situationVente(vente, payes);
  const double total = nombreLu(vente, "total");
  std::string libelleLot;
  if (const std::string lotId = champTexte(vente, "lotId"); !lotId.empty()) {
    const auto lot = lots.find(lotId);
    libelleLot = libelleLotVente(lot != lots.end() && aUnNom(lot->second) ? &lot->second : nullptr);
  }
  return {{"id", champTexte(vente, "id")},
          {"code", texteAffiche(vente, "code")},
          {"date", dateLocaleFr(champTexte(vente, "createdAt"))},
          {"client", texteAffiche(vente, "client")},
          {"produit", texteAffiche(vente, "produit")},
          {"lot", libelleLot},
          {"quantite", quantiteAvecUnite(vente)},
          {"total", formatMontant(total)},
          {"paye", formatMontant(situation.paye)},
          {"reste", formatMontant(std::max(0.0, situation.solde))},
          {"solde", std::max(0.0, situation.solde)},
          {"statut", situation.statut},
          {"encaissable", situation.paye < total}};
}

// Sales are tied to a client by lower-cased name and not by id, so two clients whose names differ
// only in case show the same count. The map's keys must be built with the same minusculesFr, as
// vueVentes does.
Json ligneClient(const Json& client, const std::map<std::string, long>& ventesParNom) {
  const auto associees = ventesParNom.find(minusculesFr(champTexte(client, "nom")));
  return {{"code", texteAffiche(client, "code")},
          {"nom", texteAffiche(client, "nom")},
          {"telephone", ouTiret(texteAffiche(client, "telephone"))},
          {"adresse", ouTiret(texteAffiche(client, "adresse"))},
          {"ventes", associees == ventesParNom.end() ? 0 : associees->second},
          {"observations", ouTiret(texteAffiche(client, "observations"))}};
}

// The client panel's search: the lower-cased query, not trimmed, in code, name, phone and address.
bool clientCorrespond(const Json& client, const std::string& cherche) {
  // No query keeps the client, so the panel opens on the full list.
  if (cherche.empty()) return true;
  // The fields are joined by one space, so a query may run from one into the next: "c1 awa" finds
  // code "C1" with name "Awa".
  const std::string joint =
      minusculesFr(texteAffiche(client, "code") + " " + texteAffiche(client, "nom") + " " +
                   texteAffiche(client, "telephone") + " " + texteAffiche(client, "adresse"));
  return joint.find(cherche) != std::string::npos;
}

Json ligneRecu(const Json& encaissement, const TableParTexte<bool>& ventes) {
  return {{"id", champTexte(encaissement, "id")},
          {"code", texteAffiche(encaissement, "code")},
          {"venteCode", texteAffiche(encaissement, "venteCode")},
          {"date", texteAffiche(encaissement, "date")},
          {"montant", formatMontant(encaissement["montant"])},
          {"mode", texteAffiche(encaissement, "mode")},
          {"venteTrouvee", ventes.contains(champTexte(encaissement, "venteId"))}};
}

// The batches a live-fish sale may take from: running ones with fish left; those under a withdrawal
// period are offered disabled with its end. The default is the first one free to sell.
// A batch a live sale may take from: "LOT-0001 · Tilapia nord · 850 poisson(s) de 40 g", not chosen while
// its withdrawal period runs.
Json optionLotVendable(const LotLu& lu, const DonneesLots& donnees, const std::string& aujourdhui) {
  const Json lot = lu.figures();
  const IndicateursLot chiffres = indicateursLot(lot, donnees);
  std::string libelle = lu.code + " · " + lu.nom + " · " + formatNombre(chiffres.effectif, 0) +
                        " poisson(s) de " + formatNombre(chiffres.poidsMoyen, 1) + " g";
  const std::string fin = finDelaiAttente(lot, donnees, aujourdhui);
  if (!fin.empty()) libelle += " — délai d’attente jusqu’au " + formatDateFr(fin);
  return {{"valeur", lu.id}, {"libelle", libelle}, {"indisponible", !fin.empty()}};
}

// The options of a page of batches, with their figures read for the page only.
Json optionsLotsVendables(const Magasin& magasin, const LotsOfferts& offerts, const std::string& aujourdhui) {
  const std::vector<std::string> ids = offerts.ids();
  const DonneesLots donnees = DonneesLots::lire(magasin, &ids);
  Json options = Json::array();
  for (const LotLu& lot : offerts.lots) options.push_back(optionLotVendable(lot, donnees, aujourdhui));
  return options;
}

// A new live sale starts on the first batch with fish out of its withdrawal period, a page at a time.
std::string premierLotVendable(const Magasin& magasin, const std::string& aujourdhui) {
  for (DemandeOptions demande;; ++demande.page) {
    const LotsOfferts offerts = lotsAvecPoissonsOfferts(magasin, demande);
    for (const Json& option : optionsLotsVendables(magasin, offerts, aujourdhui)) {
      if (!option["indisponible"].get<bool>()) return option["valeur"].get<std::string>();
    }
    if ((demande.page + 1) * kOptionsParPage >= offerts.nombreTotal) return "";
  }
}

// A product sale starts on the first item of the production in stock, else on the first item in stock.
std::string premierArticleVendable(const Magasin& magasin) {
  for (std::string_view categorie : {"Production", ""}) {
    const ArticlesOfferts articles = articlesOfferts(magasin, {}, categorie, true);
    if (!articles.articles.empty()) return champTexte(articles.articles.front(), "id");
  }
  return "";
}

// What a list's cards count: its records (objects with a text id), none when it cannot be read.
long long nombreEnregistrements(const Magasin& magasin, std::string_view collection) {
  const std::string_view cle = *cleDe(collection);
  return listeIllisible(magasin, cle) ? 0 : magasin.nombreElements(cle, true).value_or(0);
}

// The cards over every sale and purchase, from their derived tables; an unreadable list adds nothing.
Json cartes(const Magasin& magasin) {
  const long long ventes = nombreEnregistrements(magasin, "ventes");
  const long long achats = nombreEnregistrements(magasin, "achats");
  Lecture sommes(magasin,
                 "SELECT total(total), total(CASE WHEN vivants = 1 THEN quantite END) FROM index_ventes"
                 " WHERE objet = 1 AND id IS NOT NULL AND ?1");
  sommes.lierEntier(1, ventes > 0);
  sommes.suivante();
  Lecture depenses(magasin,
                   "SELECT total(montant) FROM index_achats WHERE objet = 1 AND id IS NOT NULL AND ?1");
  depenses.lierEntier(1, achats > 0);
  return {{"ventes", carteChiffre(formatNombre(ventes, 0), "opérations validées")},
          {"chiffreAffaires",
           carteChiffre(formatMontant(sommes.nombre(0)), "montant des ventes, non encaissé automatiquement")},
          {"vivants", carteChiffre(formatNombre(sommes.nombre(1), 0), "alevins et poissons sortis des lots")},
          {"achats", carteChiffre(formatMontant(depenses.valeur()),
                                  formatNombre(achats, 0) + " achat(s) · dépenses liées")}};
}

// The ranks of a page of a list's records (objects with a text id, `condition` on its derived table), in
// stored order.
std::vector<long long> rangsPage(const Magasin& magasin, std::string_view table, std::string_view condition,
                                 size_t limite) {
  Lecture lecture(magasin, "SELECT rang FROM " + std::string(table) + " WHERE objet = 1 AND id IS NOT NULL" +
                               std::string(condition) + " ORDER BY rang LIMIT ?1");
  lecture.lierEntier(1, static_cast<long long>(limite));
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  return rangs;
}

// The valid payments of those sales, as situationVente adds them up.
Json paiementsDes(const Magasin& magasin, const Json& ventes) {
  std::vector<std::string> ids;
  for (const Json& vente : ventes) ids.push_back(champTexte(vente, "id"));
  Lecture lecture(magasin,
                  "SELECT vente_id, montant FROM index_encaissements WHERE vente_id IN (SELECT value FROM"
                  " json_each(?1)) AND valide = 1 AND objet = 1");
  lecture.lier(1, versTexteJson(Json(ids)));
  Json payes = Json::array();
  while (lecture.suivante())
    payes.push_back({{"venteId", std::string(lecture.texte(0))}, {"montant", lecture.nombre(1)}});
  return payes;
}

// Which of the sales these payments name are still stored.
TableParTexte<bool> ventesTrouvees(const Magasin& magasin, const Json& encaissements) {
  std::vector<std::string> ids;
  for (const Json& encaissement : encaissements) ids.push_back(champTexte(encaissement, "venteId"));
  Lecture lecture(magasin,
                  "SELECT DISTINCT id FROM ventes_soldes WHERE id IN (SELECT value FROM json_each(?1))");
  lecture.lier(1, versTexteJson(Json(ids)));
  TableParTexte<bool> trouvees;
  while (lecture.suivante()) trouvees.emplace(std::string(lecture.texte(0)), true);
  return trouvees;
}

// How many sales name each client, by the name lower-cased.
std::map<std::string, long> ventesParClient(const Magasin& magasin) {
  Lecture lecture(
      magasin,
      "SELECT client, count(*) FROM index_ventes WHERE objet = 1 AND id IS NOT NULL GROUP BY client");
  std::map<std::string, long> parNom;
  while (lecture.suivante()) parNom[minusculesFr(lecture.texte(0))] += static_cast<long>(lecture.entier(1));
  return parNom;
}

}  // namespace

Json vueVentes(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  // First: it completes a pending payment before anything counts the payments. When it cannot, or the
  // payments cannot be read, none counts.
  const bool sansEncaissements =
      rejouerJournalEncaissement(contexte).has_value() || listeIllisible(magasin, *cleDe("encaissements"));
  const bool ventesIllisibles = listeIllisible(magasin, *cleDe("ventes"));
  const Json clients = lireCollection(magasin, *cleDe("clients"));

  Json ventes = ventesIllisibles
                    ? Json::array()
                    : lireElementsAuxRangs(magasin, *cleDe("ventes"),
                                           rangsPage(magasin, "index_ventes", "", limitePage(arguments)));
  for (Json& vente : ventes) {
    if (!vente.contains("nature")) vente["nature"] = kNatureProduit;
  }
  const Json payes = sansEncaissements ? Json::array() : paiementsDes(magasin, ventes);
  Json lignesVentes = Json::array();
  std::vector<std::string> lotIds;
  for (const Json& vente : ventes) lotIds.push_back(champTexte(vente, "lotId"));
  const TableParTexte<Json> lotsNommes = enregistrementsAuxIds(magasin, *cleDe("lots"), lotIds);
  for (const Json& vente : ventes) lignesVentes.push_back(ligneVente(vente, payes, lotsNommes));
  const std::string cherche = minusculesFr(champTexte(arguments, "rechercheClient"));
  Json lignesClients = Json::array();
  Json suggestions = Json::array();
  std::map<std::string, long> ventesParNom;
  if (!clients.empty() && !ventesIllisibles) ventesParNom = ventesParClient(magasin);
  for (const Json& client : clients) {
    suggestions.push_back(texteAffiche(client, "nom"));
    if (clientCorrespond(client, cherche)) lignesClients.push_back(ligneClient(client, ventesParNom));
  }
  const Json encaissements =
      sansEncaissements ? Json::array()
                        : lireElementsAuxRangs(magasin, *cleDe("encaissements"),
                                               rangsPage(magasin, "index_encaissements", " AND valide = 1",
                                                         limitePage(arguments, "limiteRecus")));
  // Each receipt says whether its sale is still found.
  const TableParTexte<bool> trouvees =
      ventesIllisibles ? TableParTexte<bool>{} : ventesTrouvees(magasin, encaissements);
  Json recus = Json::array();
  for (const Json& encaissement : encaissements) recus.push_back(ligneRecu(encaissement, trouvees));
  long long nombreRecus = 0;
  if (!sansEncaissements) {
    Lecture compte(magasin, "SELECT count(*) FROM index_encaissements WHERE valide = 1 AND objet = 1");
    nombreRecus = static_cast<long long>(compte.valeur());
  }

  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const bool journalEnAttente = magasin.lire(*cleDe("journalEncaissement")).has_value();
  const std::string premierArticle = premierArticleVendable(magasin);
  return reponseOk(
      {{"cartes", cartes(magasin)},
       {"ventes", std::move(lignesVentes)},
       {"nombreVentes", nombreEnregistrements(magasin, "ventes")},
       {"clients", std::move(lignesClients)},
       {"nombreClients", clients.size()},
       {"recus", std::move(recus)},
       {"nombreRecus", nombreRecus},
       {"choix",
        {{"clients", std::move(suggestions)},
         // No item holds anything: a product sale cannot be made.
         {"aucunArticleEnStock", premierArticle.empty()},
         {"taxes", lireParametresFiscaux(magasin)["taxes"]},
         {"modesPrevus", listeJson(kModesPrevus)},
         {"modesEncaissement", listeJson(kModesEncaissement)}}},
       {"nouvelleVente",
        {{"lotId", premierLotVendable(magasin, aujourdhui)},
         {"stockId", premierArticle},
         {"quantite", "1"},
         {"prixUnitaire", "0"}}},
       {"aujourdhui", dateDuJourUtc(contexte.horloge)},
       {"avertissement", listeIllisible(magasin, *cleDe("ventes")) ? Json(kVentesConservees) : Json()},
       {"journalEnAttente", journalEnAttente}});
}

Json optionsVentes(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const DemandeOptions demande = demandeOptions(arguments);
  if (champTexte(arguments, "champ") == "stockId") {
    const ArticlesOfferts articles = articlesOfferts(magasin, demande, "", true);
    Json options = Json::array();
    for (const Json& article : articles.articles) options.push_back(optionArticleDisponible(article));
    return reponseOptions(std::move(options), articles.nombreTotal);
  }
  const LotsOfferts offerts = lotsAvecPoissonsOfferts(magasin, demande);
  return reponseOptions(optionsLotsVendables(magasin, offerts, dateDuJour(contexte.horloge)),
                        offerts.nombreTotal);
}

}  // namespace nivoka
