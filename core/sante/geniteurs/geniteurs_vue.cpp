#include "sante/geniteurs/geniteurs_vue.h"

#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/bassins/bassins_options.h"
#include "production/enregistrements.h"
#include "production/references/references.h"
#include "registre/fermes/fermes_options.h"
#include "sante/geniteurs/geniteurs.h"
#include "sante/interventions/interventions.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

constexpr std::string_view kToutes = "Toutes";
constexpr std::array<std::string_view, 3> kFiltresStatut = {"Actifs", "Sortis", "Tous"};
constexpr std::array<std::string_view, 12> kChampsFormulaire = {
    "identifiant",   "nom",     "espece",  "souche",   "sexe",       "poids",
    "dateNaissance", "origine", "fermeId", "bassinId", "dateEntree", "signes"};

std::string ouTiret(std::string texte) { return texte.empty() ? "—" : texte; }

// What the spawnings of the register say about each breeder, gathered in one pass.
struct Productivite {
  int pontes = 0;
  double oeufs = 0, larves = 0, alevins = 0;
};

std::unordered_map<std::string, Productivite> productivites(const Json& pontes) {
  std::unordered_map<std::string, Productivite> parGeniteur;
  for (const Json& ponte : pontes) {
    for (std::string_view champ : {"femelleId", "maleId"}) {
      const std::string id = champTexte(ponte, champ);
      if (id.empty()) continue;
      Productivite& p = parGeniteur[id];
      ++p.pontes;
      p.oeufs += nombreLu(ponte, "nbOeufs");
      p.larves += nombreLu(ponte, "nbLarves");
      p.alevins += nombreLu(ponte, "nbAlevins");
    }
  }
  return parGeniteur;
}

std::string nomDe(const Json& liste, std::string_view id) {
  const Json* trouve = id.empty() ? nullptr : trouverParId(liste, id);
  return trouve ? champTexte(*trouve, "nom") : "";
}

bool statutRetenu(const Json& geniteur, std::string_view filtre) {
  if (filtre == "Tous") return true;
  return estActif(geniteur) == (filtre != "Sortis");
}

Json formulaireDe(const Json& geniteur) {
  Json formulaire = champsAffiches(geniteur, kChampsFormulaire);
  formulaire["naissanceEstimee"] = geniteur.value("naissanceEstimee", false) == true;
  formulaire["observations"] = texteAffiche(geniteur, "observations");
  return formulaire;
}

Json ligne(const Json& geniteur, const Productivite& productivite, const std::string& bassin,
           std::string_view aujourdhui) {
  std::string sousLigne = champTexte(geniteur, "nom");
  if (sousLigne.empty()) sousLigne = champTexte(geniteur, "signes");
  const double poids = nombreLu(geniteur, "poids");
  return {{"id", champTexte(geniteur, "id")},
          {"code", champTexte(geniteur, "code")},
          {"symbole", symboleSexe(geniteur)},
          {"identifiant", champTexte(geniteur, "identifiant")},
          {"libelle", libelleGeniteur(&geniteur)},
          {"sousLigne", ouTiret(sousLigne)},
          {"espece", champTexte(geniteur, "espece")},
          {"souche", ouTiret(champTexte(geniteur, "souche"))},
          {"sexe", champTexte(geniteur, "sexe")},
          {"age", ageLisible(champTexte(geniteur, "dateNaissance"), aujourdhui)},
          {"poids", poids > 0 ? formatNombre(poids, 0) + " g" : "—"},
          {"bassin", ouTiret(bassin)},
          {"reproductions", std::to_string(productivite.pontes)},
          {"alevins", formatNombre(productivite.alevins, 0) + " alevin(s)"},
          {"statut", champTexte(geniteur, "statut")},
          {"actif", estActif(geniteur)},
          {"formulaire", formulaireDe(geniteur)}};
}

Json cartes(const Json& geniteurs, const Json& pontes) {
  int actifs = 0, femelles = 0, males = 0, sortis = 0;
  std::set<std::string> especesActives;
  for (const Json& geniteur : geniteurs) {
    if (!estActif(geniteur)) {
      ++sortis;
      continue;
    }
    ++actifs;
    especesActives.insert(champTexte(geniteur, "espece"));
    ++(estFemelle(geniteur) ? femelles : males);
  }
  double alevins = 0;
  for (const Json& ponte : pontes) alevins += nombreLu(ponte, "nbAlevins");
  return {
      {"actifs", carteChiffre(std::to_string(actifs), std::to_string(especesActives.size()) + " espèce(s)")},
      {"femelles", carteChiffre(std::to_string(femelles), "pondeuses")},
      {"males", carteChiffre(std::to_string(males), "reproducteurs")},
      {"alevins", carteChiffre(formatNombre(alevins, 0), std::to_string(sortis) + " géniteur(s) sorti(s)")}};
}

Json choixFormulaire() {
  Json especesChoix = Json::array();
  Json souches = Json::object();
  for (const Espece& espece : especes) {
    especesChoix.push_back({{"valeur", espece.code}, {"libelle", espece.libelle}});
    souches[std::string(espece.code)] = listeJson(espece.souches);
  }
  return {{"especes", std::move(especesChoix)},
          {"souches", std::move(souches)},
          {"sexes", choixTextes(kSexes)},
          {"origines", choixTextes(kOriginesGeniteur)},
          {"motifsSortie", choixTextes(motifsSortieGeniteur)}};
}

Json modele(const Json& fermes, std::string_view aujourdhui) {
  return {{"identifiant", ""},
          {"nom", ""},
          {"espece", "Clarias"},
          {"souche", ""},
          {"sexe", kFemelle},
          {"poids", "0"},
          {"dateNaissance", ""},
          {"naissanceEstimee", false},
          {"origine", kOriginesGeniteur[0]},
          {"fermeId", fermes.empty() ? "" : champTexte(fermes[0], "id")},
          {"bassinId", ""},
          {"dateEntree", aujourdhui},
          {"signes", ""},
          {"observations", ""}};
}

}  // namespace

Json lireGeniteurs(Contexte& contexte, const Json& arguments) {
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const std::string recherche = champTexte(arguments, "recherche");
  const std::string espece = champTexte(arguments, "espece");
  std::string statut = champTexte(arguments, "statut");
  if (statut.empty()) statut = kFiltresStatut[0];
  const Json geniteurs = lireCollection(contexte.magasin, *cleDe("geniteurs"));
  const Json pontes = lireCollection(contexte.magasin, *cleDe("reproduction"));
  const Json bassins = lireEnregistrements(contexte.magasin, "bassins").utilises;
  const Json fermes = lireCollection(contexte.magasin, *cleDe("fermes"));
  const auto parGeniteur = productivites(pontes);

  Json lignes = Json::array();
  for (const Json& geniteur : geniteurs) {
    if (!espece.empty() && espece != kToutes && champTexte(geniteur, "espece") != espece) continue;
    if (!statutRetenu(geniteur, statut)) continue;
    const std::string bassin = nomDe(bassins, champTexte(geniteur, "bassinId"));
    std::vector<std::string> champs =
        champsNonVides(geniteur, {"code", "identifiant", "nom", "espece", "souche", "sexe", "signes"});
    champs.push_back(bassin);
    if (!correspondRecherche(recherche, champs)) continue;
    auto it = parGeniteur.find(champTexte(geniteur, "id"));
    lignes.push_back(
        ligne(geniteur, it == parGeniteur.end() ? Productivite{} : it->second, bassin, aujourdhui));
  }
  Json filtresEspece = Json::array({kToutes});
  for (const Espece& e : especes) filtresEspece.push_back(e.code);
  const bool illisible = listeIllisible(contexte.magasin, *cleDe("geniteurs"));
  return reponseOk(
      {{"cartes", cartes(geniteurs, pontes)},
       {"geniteurs", std::move(lignes)},
       {"nombreTotal", geniteurs.size()},
       {"filtresEspece", std::move(filtresEspece)},
       {"filtresStatut", listeJson(kFiltresStatut)},
       {"modele", modele(fermes, aujourdhui)},
       {"choix", choixFormulaire()},
       {"sansFerme",
        fermes.empty() ? Json("Créez d’abord une ferme dans le module Fermes piscicoles.") : Json(nullptr)},
       {"avertissement", illisible ? Json(kGeniteursIllisibles) : Json(nullptr)}});
}

Json optionsGeniteurs(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const DemandeOptions demande = demandeOptions(arguments);
  if (champTexte(arguments, "champ") == "fermeId") return pageFermes(magasin, demande);
  const BassinsOfferts offerts = bassinsActifsOfferts(magasin, demande);
  Json options = Json::array();
  for (const BassinLu& bassin : offerts.bassins)
    options.push_back({{"valeur", bassin.id}, {"libelle", bassin.code + " · " + bassin.nom}});
  return reponseOptions(std::move(options), offerts.nombreTotal);
}

}  // namespace nivoka
