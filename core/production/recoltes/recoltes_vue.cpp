#include "production/recoltes/recoltes_vue.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/recoltes/recoltes.h"
#include "production/recoltes/recoltes_choix.h"
#include "production/references/references.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// Records of a list by `id`, built once for a screen.
class Index {
 public:
  explicit Index(const Json& liste) {
    for (const Json& element : liste) parId_.emplace(champTexte(element, "id"), &element);
  }
  const Json* de(const std::string& id) const {
    auto it = parId_.find(id);
    return id.empty() || it == parId_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<std::string, const Json*> parId_;
};

// The health records of each batch, so that each harvest looks only at its own batch's.
std::unordered_map<std::string, Json> santeParLot(const Json& sante) {
  std::unordered_map<std::string, Json> parLot;
  for (const Json& soin : sante) {
    const std::string lotId = champTexte(soin, "lotId");
    if (lotId.empty()) continue;
    parLot.try_emplace(lotId, Json::array()).first->second.push_back(soin);
  }
  return parLot;
}

// The line under the product: the kind and count of a batch harvest, the notes of one outside any batch.
std::string detailProduit(const Json& recolte, const std::string& type, double nombre) {
  if (type == kHorsLot) {
    const std::string observations = champTexte(recolte, "observations");
    return observations.empty() ? "Sans observation" : observations;
  }
  return nombre != 0 ? type + " · " + formatNombre(nombre, 0) + " poissons" : type;
}

std::string nomPisciculteur(const Json* pisciculteur) {
  if (!pisciculteur) return "Non rattaché";
  return champTexte(*pisciculteur, "prenom") + " " + champTexte(*pisciculteur, "nom");
}

struct Totaux {
  int nombre = 0, totales = 0;
  double kg = 0, poissons = 0, valeur = 0;
  std::vector<std::string> produits;
  std::vector<std::pair<std::string, double>> parUnite;  // in order of first appearance

  void ajouter(const Json& recolte, const std::string& type) {
    ++nombre;
    if (type == kPecheTotale) ++totales;
    const std::string produit = champTexte(recolte, "produit");
    const double quantite = nombreLu(recolte, "quantite");
    if (produit != "Alevins") kg += quantiteKg(recolte);
    poissons += nombreLu(recolte, "nombrePoissons");
    valeur += quantite * nombreLu(recolte, "prixUnitaire");
    if (std::find(produits.begin(), produits.end(), produit) == produits.end()) produits.push_back(produit);
    const std::string unite = champTexte(recolte, "unite");
    auto it = std::find_if(parUnite.begin(), parUnite.end(), [&](const auto& u) { return u.first == unite; });
    if (it == parUnite.end()) {
      parUnite.emplace_back(unite, quantite);
    } else {
      it->second += quantite;
    }
  }

  Json cartes() const {
    std::string unites;
    for (const auto& [unite, quantite] : parUnite) {
      unites += (unites.empty() ? "" : " · ") + formatNombre(quantite) + " " + unite;
    }
    return {
        {"recoltes", carteChiffre(formatNombre(nombre, 0), formatNombre(totales, 0) + " pêche(s) totale(s)")},
        {"poisson", carteChiffre(formatNombre(kg, 0) + " kg",
                                 formatNombre(poissons, 0) + " poisson(s) sorti(s) des lots")},
        {"produits", carteChiffre(formatNombre(produits.size(), 0), unites.empty() ? "0" : unites)},
        {"valeur", carteChiffre(formatMontant(valeur), "quantité × prix unitaire")}};
  }
};

struct ContexteLigne {
  const Json* pisciculteur;
  const Json* ferme;
  const Json* lot;
  const Json* entree;
  std::string finAttente;
  Json lotChoix;
};

Json ligne(const Json& recolte, const std::string& type, const ContexteLigne& c, const Json& modele) {
  const double nombre = nombreLu(recolte, "nombrePoissons");
  const double quantite = nombreLu(recolte, "quantite");
  const double prix = nombreLu(recolte, "prixUnitaire");
  const std::string unite = champTexte(recolte, "unite");
  const std::string produit = champTexte(recolte, "produit");
  const ProduitRecolte* reference = produitRecolteDe(produit);
  const bool entree = c.entree != nullptr;
  return {
      {"id", champTexte(recolte, "id")},
      {"code", texteAffiche(recolte, "code")},
      {"icone", reference ? reference->icone : "🐟"},
      {"produit", produit},
      {"detail", detailProduit(recolte, type, nombre)},
      {"pisciculteur", nomPisciculteur(c.pisciculteur)},
      {"ferme", c.ferme ? champTexte(*c.ferme, "nom") : "Non rattaché"},
      {"lot", c.lot ? Json(libelleLot(c.lot)) : Json()},
      {"date", formatDateFr(recolte.value("dateProduction", Json()))},
      {"quantite", formatNombre(quantite) + " " + unite},
      {"parPoisson", unite == "kg" && nombre != 0
                         ? Json(formatNombre(quantite * 1000 / nombre, 0) + " g/poisson")
                         : Json()},
      {"prix", prix != 0 ? formatNombre(prix) + " FCFA" : "—"},
      {"entree", entree ? Json("✓ " + champTexte(*c.entree, "stockCode")) : Json()},
      {"attente", !entree && !c.finAttente.empty()
                      ? Json("Délai d'attente jusqu'au " + formatDateFr(c.finAttente))
                      : Json()},
      {"question", "Entrer " + formatNombre(quantite) + " " + unite + " de " + texteAffiche(recolte, "code") +
                       " dans un nouvel article de stock ? Cette opération est irréversible."},
      {"formulaire", formulaireRecolte(recolte, modele)},
      {"lotChoix", c.lotChoix}};
}

}  // namespace

Json listerRecoltes(Contexte& contexte, const Json& arguments) {
  const std::string recherche = champTexte(arguments, "recherche");
  const Json recoltes = lireCollection(contexte.magasin, *cleDe("production"));
  const bool illisible = listeIllisible(contexte.magasin, *cleDe("production"));
  const Json entrees = lireEntrees(contexte.magasin);
  const Json pisciculteurs = lireCollection(contexte.magasin, *cleDe("pisciculteurs"));
  const Json fermes = lireCollection(contexte.magasin, *cleDe("fermes"));
  const Json lots = lireEnregistrements(contexte.magasin, "lots").utilises;
  const Json sante = lireCollection(contexte.magasin, *cleDe("sante"));
  const ChoixRecolte choix(contexte.magasin, pisciculteurs, fermes, lots);
  const Json modele = choix.modele(dateDuJourUtc(contexte.horloge));

  const Index indexPisciculteurs(pisciculteurs), indexFermes(fermes), indexLots(lots);
  std::unordered_map<std::string, const Json*> entreeParRecolte;
  for (const Json& entree : entrees)
    entreeParRecolte.try_emplace(champTexte(entree, "productionId"), &entree);
  const auto santeDesLots = santeParLot(sante);
  const Json aucunSoin = Json::array();

  Totaux totaux;
  Json lignes = Json::array();
  for (const Json& recolte : recoltes) {
    const std::string type = typePecheDe(recolte);
    totaux.ajouter(recolte, type);
    const Json* pisciculteur = indexPisciculteurs.de(champTexte(recolte, "pisciculteurId"));
    const Json* ferme = indexFermes.de(champTexte(recolte, "fermeId"));
    const std::string lotId = champTexte(recolte, "lotId");
    const Json* lot = indexLots.de(lotId);
    std::vector<std::string> champs;
    for (std::string texte : {texteAffiche(recolte, "code"), champTexte(recolte, "produit"),
                              champTexte(recolte, "dateProduction"), champTexte(recolte, "unite"),
                              pisciculteur ? champTexte(*pisciculteur, "nom") : "",
                              pisciculteur ? champTexte(*pisciculteur, "prenom") : "",
                              ferme ? champTexte(*ferme, "nom") : "", lot ? champTexte(*lot, "nom") : ""}) {
      if (!texte.empty()) champs.push_back(std::move(texte));
    }
    if (!correspondRecherche(recherche, champs)) continue;
    auto soins = santeDesLots.find(lotId);
    auto entree = entreeParRecolte.find(champTexte(recolte, "id"));
    const ContexteLigne c{pisciculteur,
                          ferme,
                          lot,
                          entree == entreeParRecolte.end() ? nullptr : entree->second,
                          finDelaiRecolte(recolte, soins == santeDesLots.end() ? aucunSoin : soins->second),
                          choix.lot(lotId)};
    lignes.push_back(ligne(recolte, type, c, modele));
  }
  return reponseOk({{"recoltes", std::move(lignes)},
                    {"nombreTotal", recoltes.size()},
                    {"cartes", totaux.cartes()},
                    {"modele", modele},
                    {"choix", choix.versJson()},
                    {"aucunRegistre", pisciculteurs.empty() || fermes.empty()},
                    {"avertissement", illisible ? Json(kRecoltesIllisibles) : Json()}});
}

Json apercuRecolte(Contexte& contexte, const Json& arguments) {
  Json recolte = {
      {"lotId", champTexte(arguments, "typePeche") == kHorsLot ? "" : champTexte(arguments, "lotId")},
      {"produit", champTexte(arguments, "produit")},
      {"dateProduction", champTexte(arguments, "dateProduction")}};
  const std::string fin = finDelaiRecolte(recolte, lireCollection(contexte.magasin, *cleDe("sante")));
  return reponseOk(
      {{"attente", fin.empty() ? ""
                               : "Délai d’attente sanitaire en cours jusqu’au " + formatDateFr(fin) +
                                     " : ce poisson devra être écarté de la vente."}});
}

}  // namespace nivoka
