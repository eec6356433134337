#include "sante/ecloserie/ecloserie_vue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/bassins/bassins.h"
#include "production/bassins/bassins_options.h"
#include "production/enregistrements.h"
#include "production/references/references.h"
#include "sante/ecloserie/ecloserie.h"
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

constexpr std::array<std::string_view, 3> kFiltres = {"En cours", "Terminés", "Tous"};

// What every row of the screen reads: the broodstock and today.
struct ContextePontes {
  const Json& geniteurs;
  const std::string& aujourdhui;
};

std::string nombreOuTiret(double nombre) { return nombre > 0 ? formatNombre(nombre, 0) : "—"; }

Json choix(std::string valeur, std::string libelle) {
  return {{"valeur", std::move(valeur)}, {"libelle", std::move(libelle)}};
}

std::string libelleParent(const Json& geniteur) {
  return libelleGeniteur(&geniteur) + " · " + champTexte(geniteur, "espece");
}

// Active females; active males of every species, and by species for the chosen female.
Json choixParents(const Json& geniteurs) {
  Json femelles = Json::array({choix("", "Choisir une femelle")});
  Json males = Json::array({choix("", "Non précisé / laitance extérieure")});
  Json malesParEspece = Json::object();
  for (const Json& g : geniteurs) {
    if (!estActif(g)) continue;
    Json c = choix(champTexte(g, "id"), libelleParent(g));
    if (estFemelle(g)) {
      c["espece"] = champTexte(g, "espece");
      femelles.push_back(std::move(c));
      continue;
    }
    if (champTexte(g, "sexe") != "Mâle") continue;
    Json& parEspece = malesParEspece[champTexte(g, "espece")];
    if (parEspece.is_null()) parEspece = Json::array({males[0]});
    parEspece.push_back(c);
    males.push_back(std::move(c));
  }
  return {{"femelles", std::move(femelles)},
          {"males", std::move(males)},
          {"malesParEspece", std::move(malesParEspece)}};
}

// A fry batch goes by default into the first pond available; the ponds are searched
// (reproduction.options).
struct ChoixBassins {
  std::string parDefaut;
};

ChoixBassins choixBassins(const Magasin& magasin, const std::string& aujourdhui) {
  const std::optional<BassinLu> libre = premierBassinDisponible(magasin, aujourdhui);
  return {libre ? libre->id : ""};
}

Json cartes(const Json& pontes, std::string_view aujourdhui) {
  const std::string dansSeptJours = ajouterJours(aujourdhui, 7);
  const std::string annee(aujourdhui.substr(0, 4));
  int incubation = 0, sousSeptJours = 0, alevinage = 0;
  double larves = 0, alevins = 0;
  for (const Json& ponte : pontes) {
    if (champTexte(ponte, "issue") == kEnAttente) {
      ++incubation;
      if (champTexte(ponte, "dateEclosionPrevue") <= dansSeptJours) ++sousSeptJours;
    }
    if (estEclose(ponte) && !aUnLot(ponte)) {
      ++alevinage;
      larves += nombreLu(ponte, "nbLarves");
    }
    // The year of the laying, not of the batch: a December spawning counts in its own year.
    if (aUnLot(ponte) && champTexte(ponte, "datePonte").substr(0, 4) == annee)
      alevins += nombreLu(ponte, "nbAlevins");
  }
  const Rendements r = rendements(pontes);
  return {{"incubation", carteChiffre(std::to_string(incubation),
                                      std::to_string(sousSeptJours) + " éclosion(s) sous 7 jours")},
          {"alevinage", carteChiffre(std::to_string(alevinage), formatNombre(larves, 0) + " larve(s)")},
          {"alevins",
           {{"libelle", "Alevins " + annee},
            {"valeur", formatNombre(alevins, 0)},
            {"detail", "mis en lot cette année"}}},
          {"taux", carteChiffre(texteTauxEclosion(r), texteSurvieLarvaire(r))}};
}

// The hatching form of a spawning in incubation: 60 % of the counted eggs proposed as larvae.
Json formulaireEclosion(const Json& ponte, const std::string& libelleFemelle, std::string_view aujourdhui) {
  const double oeufs = nombreLu(ponte, "nbOeufs");
  return {{"tag", "ÉCLOSION · " + champTexte(ponte, "code")},
          {"titre", libelleFemelle},
          {"oeufsComptes", oeufs > 0},
          {"depart",
           {{"dateEclosion", aujourdhui},
            {"issue", kEclosionReussie},
            {"nbLarves", oeufs > 0 ? formatNombre(std::round(oeufs * 0.6), 0) : "0"}}}};
}

std::string badgeEcheance(long d) {
  if (d < 0) return "dépassée de " + std::to_string(-d) + " j";
  if (d == 0) return "aujourd’hui";
  return "dans " + std::to_string(d) + " j";
}

Json attendues(const Json& pontes, const ContextePontes& c) {
  const std::string dansSeptJours = ajouterJours(c.aujourdhui, 7);
  std::vector<const Json*> retenues;
  for (const Json& ponte : pontes) {
    if (champTexte(ponte, "issue") == kEnAttente && champTexte(ponte, "dateEclosionPrevue") <= dansSeptJours)
      retenues.push_back(&ponte);
  }
  std::stable_sort(retenues.begin(), retenues.end(), [](const Json* a, const Json* b) {
    return champTexte(*a, "dateEclosionPrevue") < champTexte(*b, "dateEclosionPrevue");
  });
  Json lignes = Json::array();
  for (const Json* ponte : retenues) {
    const long d = ecartJours(c.aujourdhui, champTexte(*ponte, "dateEclosionPrevue")).value_or(-1);
    const std::string femelle = libelleGeniteur(trouverParId(c.geniteurs, champTexte(*ponte, "femelleId")));
    lignes.push_back(
        {{"id", champTexte(*ponte, "id")},
         {"femelle", femelle},
         {"formulaireEclosion", formulaireEclosion(*ponte, femelle, c.aujourdhui)},
         {"texte", champTexte(*ponte, "code") + " · ponte du " +
                       formatDateFr(ponte->value("datePonte", Json())) + " · éclosion prévue le " +
                       formatDateFr(ponte->value("dateEclosionPrevue", Json()))},
         {"badge", badgeEcheance(d)},
         {"depassee", d < 0}});
  }
  return lignes;
}

std::string delaisIndicatifs() {
  std::string texte = "Délais indicatifs ponte → éclosion (à 27–29 °C) : ";
  bool premier = true;
  for (const Espece& e : especes) {
    if (e.code == "Autre") continue;
    if (!premier) texte += " · ";
    premier = false;
    texte += minusculesFr(e.code) + " " + std::to_string(e.dureeIncubationJours) + " j";
  }
  return texte + ". Plus l’eau est froide, plus l’incubation est longue.";
}

Json colonneEclosion(const Json& ponte, std::string_view aujourdhui) {
  if (champTexte(ponte, "issue") != kEnAttente)
    return {{"date", formatDateFr(ponte.value("dateEclosion", Json()))}, {"sous", ""}, {"gras", false}};
  const std::string prevue = champTexte(ponte, "dateEclosionPrevue");
  const auto d = ecartJours(aujourdhui, prevue);
  return {{"date", formatDateFr(prevue)},
          {"sous", d && *d >= 0 ? "prévue dans " + std::to_string(*d) + " j" : "dépassée"},
          {"gras", true}};
}

Json ligne(const Json& ponte, const ContextePontes& c, const Json& lotsParId, const ChoixBassins& bassins) {
  const Json* femelle = trouverParId(c.geniteurs, champTexte(ponte, "femelleId"));
  const std::string maleId = champTexte(ponte, "maleId");
  const std::string code = champTexte(ponte, "code");
  const std::string issue = champTexte(ponte, "issue");
  const double oeufs = nombreLu(ponte, "nbOeufs"), poids = nombreLu(ponte, "poidsOeufs");
  const double larves = nombreLu(ponte, "nbLarves"), alevins = nombreLu(ponte, "nbAlevins");
  const bool enAttente = issue == kEnAttente;
  const bool enAlevinage = estEclose(ponte) && !aUnLot(ponte);
  std::string lot;
  if (aUnLot(ponte)) {
    const Json* trouve = trouverParId(lotsParId, champTexte(ponte, "lotId"));
    lot = trouve ? "✓ " + champTexte(*trouve, "code") : "✓ lot";
  }
  const std::string libelleFemelle = libelleGeniteur(femelle);
  const std::string espece = femelle ? champTexte(*femelle, "espece") : "";
  Json reponse = {{"id", champTexte(ponte, "id")},
                  {"code", code},
                  {"femelle", libelleFemelle},
                  {"espece", espece},
                  {"male", maleId.empty() ? "—" : libelleGeniteur(trouverParId(c.geniteurs, maleId))},
                  {"methode", champTexte(ponte, "methode")},
                  {"ponte", formatDateFr(ponte.value("datePonte", Json()))},
                  {"oeufs", nombreOuTiret(oeufs)},
                  {"poidsOeufs", poids > 0 ? formatNombre(poids, 0) + " g" : ""},
                  {"eclosion", colonneEclosion(ponte, c.aujourdhui)},
                  {"issue", enAttente ? "En incubation" : issue},
                  {"issueReussie", issue == kEclosionReussie},
                  {"sousIssue", enAlevinage ? "alevinage en cours" : ""},
                  {"larvesAlevins", nombreOuTiret(larves) + " / " + nombreOuTiret(alevins)},
                  {"lot", lot},
                  {"peutEclore", enAttente},
                  {"peutMettreEnLot", enAlevinage},
                  {"peutSupprimer", !aUnLot(ponte)}};
  if (enAttente) {
    reponse["formulaireEclosion"] = formulaireEclosion(ponte, libelleFemelle, c.aujourdhui);
  }
  if (enAlevinage) {
    reponse["formulaireLot"] = {{"tag", "MISE EN LOT · " + code},
                                {"titre", "Créer le lot d’alevins"},
                                {"depart",
                                 {{"nom", "Alevins " + espece + " " + code},
                                  {"date", c.aujourdhui},
                                  {"nombre", texteAffiche(Json(larves))},
                                  {"poidsMoyen", "1"},
                                  {"stade", stades[0]},
                                  {"bassinId", bassins.parDefaut}}}};
  }
  return reponse;
}

bool retenue(const Json& ponte, std::string_view filtre) {
  if (filtre == "Tous") return true;
  return estTerminee(ponte) == (filtre == "Terminés");
}

}  // namespace

Json lireEcloserie(Contexte& contexte, const Json& arguments) {
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  std::string filtre = champTexte(arguments, "filtre");
  if (filtre.empty()) filtre = kFiltres[0];
  const Json pontes = lireCollection(contexte.magasin, *cleDe("reproduction"));
  const Json geniteurs = lireCollection(contexte.magasin, *cleDe("geniteurs"));
  const ContextePontes c{geniteurs, aujourdhui};
  const ChoixBassins bassins = choixBassins(contexte.magasin, aujourdhui);

  std::vector<const Json*> retenues;
  Json lotsParId = Json::array();
  for (const Json& ponte : pontes) {
    if (!retenue(ponte, filtre)) continue;
    retenues.push_back(&ponte);
    if (aUnLot(ponte)) {
      if (auto lot = enregistrementStocke(contexte.magasin, "lots", champTexte(ponte, "lotId")))
        lotsParId.push_back(std::move(*lot));
    }
  }
  std::stable_sort(retenues.begin(), retenues.end(), [](const Json* a, const Json* b) {
    if (estTerminee(*a) != estTerminee(*b)) return !estTerminee(*a);
    return champTexte(*a, "datePonte") > champTexte(*b, "datePonte");
  });
  Json lignes = Json::array();
  for (const Json* ponte : retenues) lignes.push_back(ligne(*ponte, c, lotsParId, bassins));

  const Json parents = choixParents(geniteurs);
  const bool sansFemelle = parents["femelles"].size() <= 1;
  return reponseOk(
      {{"cartes", cartes(pontes, aujourdhui)},
       {"attendues", attendues(pontes, c)},
       {"delais", delaisIndicatifs()},
       {"pontes", std::move(lignes)},
       {"nombreTotal", pontes.size()},
       {"filtres", listeJson(kFiltres)},
       {"modele",
        {{"femelleId", ""},
         {"maleId", ""},
         {"methode", kMethodesPonte[0]},
         {"datePonte", aujourdhui},
         {"poidsOeufs", "0"},
         {"nbOeufs", "0"},
         {"observations", ""}}},
       {"choix",
        {{"femelles", parents["femelles"]},
         {"males", parents["males"]},
         {"malesParEspece", parents["malesParEspece"]},
         {"methodes", choixTextes(kMethodesPonte)},
         {"issues", choixTextes(kIssuesEclosion)},
         {"stades", choixTextes(stades)}}},
       {"sansFemelle", sansFemelle
                           ? Json("Créez d’abord des fiches de géniteurs femelles dans le module Géniteurs.")
                           : Json(nullptr)},
       {"avertissement",
        listeIllisible(contexte.magasin, *cleDe("reproduction"))
            ? Json("La liste enregistrée des pontes est illisible : elle n’est pas modifiée.")
            : Json(nullptr)}});
}

Json optionsEcloserie(Contexte& contexte, const Json& arguments) {
  const BassinsOfferts offerts = bassinsActifsOfferts(contexte.magasin, demandeOptions(arguments));
  return reponseOptions(optionsAvecEtat(offerts, dateDuJour(contexte.horloge)), offerts.nombreTotal);
}

}  // namespace nivoka
