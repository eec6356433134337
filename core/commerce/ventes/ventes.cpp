/*
 * Holds the rules that the sales handlers share: which stored payments count, what a sale still
 * owes, how a batch is labelled and which income category a payment goes to. Lists flow in as Json
 * and nothing is kept between calls. Payments must pass encaissementValide before situationVente
 * adds them up, because the sum reads their amounts unchecked. The last function ties the command
 * names and their argument signatures to the handlers.
 */
#include "commerce/ventes/ventes.h"

#include <cmath>

#include "api/options.h"
#include "commerce/ventes/ventes_commandes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// 2^53 − 1: above it a whole number of francs is no longer exact.
constexpr double kEntierExactMax = 9007199254740991.0;

bool estTexte(const Json& objet, const char* champ) {
  auto it = objet.find(champ);
  return it != objet.end() && it->is_string();
}

}  // namespace

// Infinity equals its own floor, hence the separate finiteness test. The sign is free: -3 passes,
// 2.5 and NaN do not.
bool estEntierExact(double valeur) {
  return std::isfinite(valeur) && std::floor(valeur) == valeur && std::fabs(valeur) <= kEntierExactMax;
}

Json lireVentes(const Magasin& magasin) {
  Json ventes = lireCollection(magasin, *cleDe("ventes"));
  for (Json& vente : ventes) {
    // The default goes into the returned copy; the stored list stays as it was.
    if (!vente.contains("nature")) vente["nature"] = kNatureProduit;
  }
  return ventes;
}

bool encaissementValide(const Json& encaissement) {
  if (!encaissement.is_object() || !estTexte(encaissement, "id") || !estTexte(encaissement, "venteId") ||
      !estTexte(encaissement, "financeId")) {
    return false;
  }
  auto montant = encaissement.find("montant");
  if (montant == encaissement.end() || !montant->is_number()) return false;
  // Converted only once the value is known to be a number. An amount of 0 or 2.5 makes the payment
  // invalid.
  const double valeur = montant->get<double>();
  return valeur >= 1 && estEntierExact(valeur);
}

SituationVente situationVente(const Json& vente, const Json& encaissements) {
  const std::string id = champTexte(vente, "id");
  SituationVente situation;
  for (const Json& encaissement : encaissements) {
    if (champTexte(encaissement, "venteId") == id) situation.paye += encaissement["montant"].get<double>();
  }
  const double total = nombreLu(vente, "total");
  situation.solde = total - situation.paye;
  // Nothing paid is tested first, so a sale with a total of 0 and no payment reads "À confirmer",
  // not "Soldée". For a total of 1186, paying 600 leaves 586 and a partial status; 1186 settles
  // it.
  situation.statut = situation.paye == 0       ? "À confirmer"
                     : situation.paye >= total ? "Soldée"
                                               : "Partiellement payée";
  return situation;
}

std::string libelleLotVente(const Json* lot) {
  if (!lot) return "";
  std::string libelle = "Lot " + champTexte(*lot, "code") + " · " + champTexte(*lot, "nom");
  if (const std::string souche = champTexte(*lot, "souche"); !souche.empty()) libelle += " · " + souche;
  return libelle;
}

std::string categorieRecette(const Json& vente) {
  const std::string produit = champTexte(vente, "produit");
  if (champTexte(vente, "nature") == kNatureVivants) {
    // Relies on vendreVivants starting the product text with "Alevins" for a batch at the
    // "Alevinage" stage.
    return produit.starts_with("Alevins") ? "Vente d'alevins" : "Vente de poissons";
  }
  for (const char* transforme : {"fumé", "séché", "Filets"}) {
    // Case and accents must match: "Tilapia fumé" is a processed product, "filets" in lower case
    // is not recognised.
    if (produit.find(transforme) != std::string::npos) return "Vente de produits transformés";
  }
  return "Vente de poissons";
}

void enregistrerCommandesVentes(TableCommandes& table) {
  table.enregistrer("ventes.lire", {{texte("rechercheClient"), nombre("limite"), nombre("limiteRecus")}},
                    vueVentes);
  table.enregistrer("ventes.options", signatureOptions({texte("champ")}), optionsVentes);
  table.enregistrer("ventes.vendre",
                    {{texte("nature"), texte("client"), texte("lotId"), texte("stockId"), nombre("quantite"),
                      nombre("prixUnitaire"), texte("paiement"), textes("taxes")}},
                    vendre);
  table.enregistrer("ventes.facture", {{texte("id")}}, factureVente);
  table.enregistrer("clients.enregistrer",
                    {{texte("nom"), texte("telephone"), texte("adresse"), texte("observations")}},
                    enregistrerClient);
  table.enregistrer("encaissements.confirmer",
                    {{texte("venteId"), nombre("montant"), texte("date"), texte("mode")}},
                    confirmerEncaissement);
  table.enregistrer("encaissements.recu", {{texte("id")}}, recuEncaissement);
}

}  // namespace nivoka
