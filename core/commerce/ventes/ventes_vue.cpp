// ventes.lire: the "Ventes & achats" screen in one answer.
#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

#include "api/ecran.h"
#include "commerce/finances/fiscalite.h"
#include "commerce/ventes/encaissements.h"
#include "commerce/ventes/ventes.h"
#include "commerce/ventes/ventes_commandes.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots_index.h"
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
struct ChoixLots {
  Json options = Json::array();
  std::string parDefaut;
};

ChoixLots choixLots(const Magasin& magasin, const std::string& aujourdhui) {
  const std::vector<LotLu> enCours = lireLots(magasin, true);
  std::vector<std::string> ids;
  for (const LotLu& lot : enCours) ids.push_back(lot.id);
  const DonneesLots donnees = DonneesLots::lire(magasin, &ids);
  ChoixLots choix;
  choix.options.push_back({{"valeur", ""}, {"libelle", "Choisir un lot"}, {"indisponible", false}});
  for (const LotLu& lotLu : enCours) {
    const Json lot = lotLu.figures();
    const IndicateursLot chiffres = indicateursLot(lot, donnees);
    if (chiffres.effectif <= 0) continue;
    std::string libelle = lotLu.code + " · " + lotLu.nom + " · " + formatNombre(chiffres.effectif, 0) +
                          " poisson(s) de " + formatNombre(chiffres.poidsMoyen, 1) + " g";
    const std::string fin = finDelaiAttente(lot, donnees, aujourdhui);
    if (!fin.empty()) libelle += " — délai d’attente jusqu’au " + formatDateFr(fin);
    if (fin.empty() && choix.parDefaut.empty()) choix.parDefaut = lotLu.id;
    choix.options.push_back({{"valeur", lotLu.id}, {"libelle", libelle}, {"indisponible", !fin.empty()}});
  }
  return choix;
}

struct ChoixArticles {
  Json options = Json::array();
  std::string parDefaut;
  // No item holds anything: a product sale cannot be made.
  bool aucunEnStock = true;
};

ChoixArticles choixArticles(const Magasin& magasin) {
  ChoixArticles choix;
  choix.options.push_back({{"valeur", ""}, {"libelle", "Choisir un article"}});
  std::string premier;
  for (const Json& article : lireCollection(magasin, *cleDe("stocks"))) {
    if (!(nombreLu(article, "quantite") > 0)) continue;
    const std::string id = champTexte(article, "id");
    if (premier.empty()) premier = id;
    if (choix.parDefaut.empty() && champTexte(article, "categorie") == "Production") choix.parDefaut = id;
    choix.options.push_back(
        {{"valeur", id},
         {"libelle", texteAffiche(article, "code") + " · " + texteAffiche(article, "produit") + " · " +
                         quantiteAvecUnite(article) + " disponibles"}});
  }
  if (choix.parDefaut.empty()) choix.parDefaut = premier;
  choix.aucunEnStock = premier.empty();
  return choix;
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
  ChoixLots lots = choixLots(magasin, aujourdhui);
  ChoixArticles articles = choixArticles(magasin);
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
         {"lots", std::move(lots.options)},
         {"articles", std::move(articles.options)},
         {"aucunArticleEnStock", articles.aucunEnStock},
         {"taxes", lireParametresFiscaux(magasin)["taxes"]},
         {"modesPrevus", listeJson(kModesPrevus)},
         {"modesEncaissement", listeJson(kModesEncaissement)}}},
       {"nouvelleVente",
        {{"lotId", lots.parDefaut},
         {"stockId", articles.parDefaut},
         {"quantite", "1"},
         {"prixUnitaire", "0"}}},
       {"aujourdhui", dateDuJourUtc(contexte.horloge)},
       {"avertissement", listeIllisible(magasin, *cleDe("ventes")) ? Json(kVentesConservees) : Json()},
       {"journalEnAttente", journalEnAttente}});
}

}  // namespace nivoka
