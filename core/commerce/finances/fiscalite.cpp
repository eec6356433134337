#include "commerce/finances/fiscalite.h"

#include <algorithm>
#include <cmath>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/identifiants.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kEnregistres = "Paramètres fiscaux enregistrés";
constexpr const char* kEchecSauvegarde = "Échec de sauvegarde des paramètres fiscaux";
constexpr const char* kNomOuTaux = "Nom ou taux invalide";
constexpr const char* kPaysInconnu = "Pays inconnu : choisissez l’un des pays proposés.";
constexpr const char* kMontantHtInvalide = "Montant HT invalide";

std::string_view cleFiscalite() { return *cleDe("fiscalite"); }

bool tauxValide(double taux) { return std::isfinite(taux) && taux >= 0 && taux <= 100; }

bool estTaxeLisible(const Json& taxe) {
  if (!taxe.is_object()) return false;
  auto nom = taxe.find("nom");
  auto taux = taxe.find("taux");
  return nom != taxe.end() && nom->is_string() && taux != taxe.end() && taux->is_number() &&
         tauxValide(taux->get<double>());
}

// Writes the settings over the stored object, so that members this version does not know stay.
Json sauvegarder(Contexte& contexte, const Json& parametres) {
  Json objet = lireObjet(contexte.magasin, cleFiscalite()).value_or(Json::object());
  for (const auto& [champ, valeur] : parametres.items()) objet[champ] = valeur;
  if (!ecrireObjet(contexte.magasin, contexte.horloge, cleFiscalite(), objet)) return refus(kEchecSauvegarde);
  return reponseOk({{"parametres", parametres}, {"message", kEnregistres}});
}

Json enregistrer(Contexte& contexte, const Json& arguments) {
  Json parametres = lireParametresFiscaux(contexte.magasin);
  if (arguments.contains("pays")) {
    const std::string pays = champTexte(arguments, "pays");
    if (std::find(kPaysFiscaux.begin(), kPaysFiscaux.end(), pays) == kPaysFiscaux.end()) {
      return refus(kPaysInconnu);
    }
    parametres["pays"] = pays;
  }
  if (arguments.contains("identifiantFiscal")) {
    parametres["identifiantFiscal"] = champTexte(arguments, "identifiantFiscal");
  }
  return sauvegarder(contexte, parametres);
}

Json ajouterTaxe(Contexte& contexte, const Json& arguments) {
  const std::string nom = sansBlancs(champTexte(arguments, "nom"));
  const auto taux = nombreSaisiDe(arguments, "taux");
  if (nom.empty() || !taux || !tauxValide(*taux)) return refus(kNomOuTaux);
  Json parametres = lireParametresFiscaux(contexte.magasin);
  parametres["taxes"].push_back({{"id", nouvelIdentifiant()}, {"nom", nom}, {"taux", *taux}});
  return sauvegarder(contexte, parametres);
}

Json retirerTaxe(Contexte& contexte, const Json& arguments) {
  const std::string id = champTexte(arguments, "id");
  Json parametres = lireParametresFiscaux(contexte.magasin);
  Json restantes = Json::array();
  for (const auto& taxe : parametres["taxes"]) {
    if (champTexte(taxe, "id") != id) restantes.push_back(taxe);
  }
  parametres["taxes"] = restantes;
  return sauvegarder(contexte, parametres);
}

Json calculer(Contexte& contexte, const Json& arguments) {
  const auto montant = nombreSaisiDe(arguments, "montant");
  if (!montant) return refus(kMontantHtInvalide);
  if (depasse(*montant, kBorneMontant)) return refus(messageBorne("Montant HT", kBorneMontant));
  std::vector<std::string> choisies;
  for (const auto& id : arguments.value("taxes", Json::array())) choisies.push_back(texteDe(id));
  return reponseOk(
      {{"ventilation", calculerTaxes(*montant, lireParametresFiscaux(contexte.magasin), choisies)}});
}

}  // namespace

Json lireParametresFiscaux(const Magasin& magasin) {
  Json parametres = {{"pays", "Niger"}, {"identifiantFiscal", ""}, {"taxes", Json::array()}};
  const auto stocke = lireObjet(magasin, cleFiscalite());
  if (!stocke) return parametres;
  if (auto pays = stocke->find("pays"); pays != stocke->end() && pays->is_string()) {
    parametres["pays"] = *pays;
  }
  if (auto id = stocke->find("identifiantFiscal"); id != stocke->end() && id->is_string()) {
    parametres["identifiantFiscal"] = *id;
  }
  if (auto taxes = stocke->find("taxes"); taxes != stocke->end() && taxes->is_array()) {
    for (const auto& taxe : *taxes) {
      if (estTaxeLisible(taxe)) parametres["taxes"].push_back(taxe);
    }
  }
  return parametres;
}

double arrondiFranc(double montant) {
  // floor(x + 0.5) would turn 0.49999999999999994 into 1; the fraction itself is exact.
  const double entier = std::floor(montant);
  return montant - entier >= 0.5 ? entier + 1 : entier;
}

Json calculerTaxes(double montant, const Json& parametres, const std::vector<std::string>& taxesChoisies) {
  const double ht = arrondiFranc(montant);
  double ttc = ht;
  Json taxes = Json::array();
  for (const auto& taxe : parametres.value("taxes", Json::array())) {
    const std::string id = champTexte(taxe, "id");
    if (std::find(taxesChoisies.begin(), taxesChoisies.end(), id) == taxesChoisies.end()) continue;
    const double taux = taxe.value("taux", 0.0);
    const double montantTaxe = arrondiFranc(ht * taux / 100);
    ttc += montantTaxe;
    taxes.push_back({{"nom", champTexte(taxe, "nom")}, {"taux", taux}, {"montant", montantTaxe}});
  }
  return {{"pays", parametres.value("pays", Json(""))},
          {"identifiantFiscal", parametres.value("identifiantFiscal", Json(""))},
          {"ht", ht},
          {"taxes", taxes},
          {"ttc", ttc}};
}

void enregistrerCommandesFiscalite(TableCommandes& table) {
  table.enregistrer("fiscalite.lire", [](Contexte& contexte, const Json&) {
    return reponseOk(
        {{"parametres", lireParametresFiscaux(contexte.magasin)}, {"pays", listeJson(kPaysFiscaux)}});
  });
  table.enregistrer("fiscalite.enregistrer", enregistrer);
  table.enregistrer("fiscalite.ajouterTaxe", ajouterTaxe);
  table.enregistrer("fiscalite.retirerTaxe", retirerTaxe);
  table.enregistrer("fiscalite.calculer", calculer);
}

}  // namespace nivoka
