// ventes.lire: the "Ventes & achats" screen in one answer.
#include <algorithm>
#include <map>
#include <unordered_set>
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
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

constexpr const char* kVentesConservees =
    "La liste des ventes enregistrée est illisible : elle est conservée telle quelle et aucune vente ne peut "
    "être "
    "ajoutée.";

std::string ouTiret(std::string texte) { return texte.empty() ? "—" : texte; }

std::string quantiteAvecUnite(const Json& enregistrement) {
  return formatNombre(nombreLu(enregistrement, "quantite")) + " " + champTexte(enregistrement, "unite");
}

Json ligneVente(const Magasin& magasin, const Json& vente, const Json& encaissements) {
  const SituationVente situation = situationVente(vente, encaissements);
  const double total = nombreLu(vente, "total");
  std::string libelleLot;
  if (const std::string lotId = champTexte(vente, "lotId"); !lotId.empty()) {
    const auto lot = enregistrementStocke(magasin, "lots", lotId);
    libelleLot = libelleLotVente(lot ? &*lot : nullptr);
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
  if (cherche.empty()) return true;
  const std::string joint =
      minusculesFr(texteAffiche(client, "code") + " " + texteAffiche(client, "nom") + " " +
                   texteAffiche(client, "telephone") + " " + texteAffiche(client, "adresse"));
  return joint.find(cherche) != std::string::npos;
}

Json ligneRecu(const Json& encaissement, const std::unordered_set<std::string>& ventes) {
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

Json cartes(const Json& ventes, const Json& achats) {
  double chiffre = 0;
  double vivants = 0;
  for (const Json& vente : ventes) {
    chiffre += nombreLu(vente, "total");
    if (champTexte(vente, "nature") == kNatureVivants) vivants += nombreLu(vente, "quantite");
  }
  double depenses = 0;
  for (const Json& achat : achats) depenses += nombreLu(achat, "montant");
  return {{"ventes", carteChiffre(formatNombre(ventes.size(), 0), "opérations validées")},
          {"chiffreAffaires",
           carteChiffre(formatMontant(chiffre), "montant des ventes, non encaissé automatiquement")},
          {"vivants", carteChiffre(formatNombre(vivants, 0), "alevins et poissons sortis des lots")},
          {"achats", carteChiffre(formatMontant(depenses),
                                  formatNombre(achats.size(), 0) + " achat(s) · dépenses liées")}};
}

}  // namespace

Json vueVentes(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  // Read first: it completes a pending payment before anything counts the payments.
  const Json encaissements = lireEncaissements(contexte);
  const Json ventes = lireVentes(magasin);
  const Json clients = lireCollection(magasin, *cleDe("clients"));
  const Json achats = lireCollection(magasin, *cleDe("achats"));

  const size_t limite = limitePage(arguments);
  Json lignesVentes = Json::array();
  for (const Json& vente : ventes) {
    if (lignesVentes.size() >= limite) break;
    lignesVentes.push_back(ligneVente(magasin, vente, encaissements));
  }
  const std::string cherche = minusculesFr(champTexte(arguments, "rechercheClient"));
  Json lignesClients = Json::array();
  Json suggestions = Json::array();
  std::map<std::string, long> ventesParNom;
  if (!clients.empty()) {
    for (const Json& vente : ventes) ++ventesParNom[minusculesFr(champTexte(vente, "client"))];
  }
  for (const Json& client : clients) {
    suggestions.push_back(texteAffiche(client, "nom"));
    if (clientCorrespond(client, cherche)) lignesClients.push_back(ligneClient(client, ventesParNom));
  }
  // Each receipt says whether its sale is still found: the ids gathered once, not a pass over the sales
  // per receipt (seconds for the payments of a national decade).
  std::unordered_set<std::string> idsVentes;
  for (const Json& vente : ventes) {
    if (const auto id = vente.find("id"); id != vente.end() && id->is_string())
      idsVentes.insert(id->get<std::string>());
  }
  Json recus = Json::array();
  for (const Json& encaissement : encaissements) recus.push_back(ligneRecu(encaissement, idsVentes));

  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const bool journalEnAttente = magasin.lire(*cleDe("journalEncaissement")).has_value();
  return reponseOk(
      {{"cartes", cartes(ventes, achats)},
       {"ventes", std::move(lignesVentes)},
       {"nombreVentes", ventes.size()},
       {"clients", std::move(lignesClients)},
       {"nombreClients", clients.size()},
       {"recus", std::move(recus)},
       {"choix",
        {{"clients", std::move(suggestions)},
         {"taxes", lireParametresFiscaux(magasin)["taxes"]},
         {"modesPrevus", listeJson(kModesPrevus)},
         {"modesEncaissement", listeJson(kModesEncaissement)}}},
       {"nouvelleVente",
        {{"lotId", premierLotVendable(magasin, aujourdhui)},
         {"stockId", premierArticleVendable(magasin)},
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
