/*
 * Keeps two stored lists, the equipment and its maintenances, and answers the commands that list
 * them, save an equipment and plan a maintenance. A maintenance points to its equipment by
 * `equipementCode`, which is checked when planning and resolved to a name when listing. The saving
 * commands follow one path: check the form, read the list from the store, change it in memory,
 * then hand it to ecrireListeTenue. New records are numbered from the list just read, with the
 * prefix EQP or MNT.
 */
#include "terrain/equipements/equipements.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "registre/liste_tenue.h"
#include "stockage/cles.h"
#include "stockage/codes.h"
#include "stockage/nombres.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr std::string_view kCleEquipements = *cleDe("equipements");
constexpr std::string_view kCleMaintenances = *cleDe("maintenances");
constexpr std::string_view kEchec = "Erreur d'enregistrement.";
constexpr std::string_view kEchecMaintenance = "Erreur d'enregistrement de la maintenance.";
constexpr std::array<std::string_view, 4> kEtats = {"Disponible", "En service", "En panne", "Hors service"};
constexpr std::array<std::string_view, 5> kFiltresEtat = {"Tous les états", "Disponible", "En service",
                                                          "En panne", "Hors service"};
constexpr std::array<std::string_view, 3> kStatutsMaintenance = {"Prévue", "En cours", "Terminée"};
constexpr std::array<std::string_view, 4> kChamps = {"nom", "categorie", "etat", "affectation"};
constexpr std::array<std::string_view, 4> kChampsMaintenance = {"equipementCode", "date", "description",
                                                                "statut"};
constexpr const char* kFicheIllisible = "La fiche de l'équipement est illisible.";
constexpr const char* kMaintenanceIllisible = "La fiche de maintenance est illisible.";

// Both lists are keyed by `code`: every object is a record, never filtered on an `id`.
bool estObjet(const Json& element) { return element.is_object(); }

ListeTenue lireEquipements(const Magasin& magasin) {
  return lireListeTenue(magasin, kCleEquipements, estObjet);
}
ListeTenue lireMaintenances(const Magasin& magasin) {
  return lireListeTenue(magasin, kCleMaintenances, estObjet);
}

// The dash replaces an empty assignment in the displayed column alone; `formulaire` is built from
// the record itself, so editing does not start from a dash.
Json ligneEquipement(const Json& equipement) {
  const std::string affectation = texteAffiche(equipement, "affectation");
  return {{"code", texteAffiche(equipement, "code")},
          {"nom", texteAffiche(equipement, "nom")},
          {"categorie", texteAffiche(equipement, "categorie")},
          {"etat", texteAffiche(equipement, "etat")},
          {"affectation", affectation.empty() ? "—" : affectation},
          {"formulaire", champsAffiches(equipement, kChamps)}};
}

// An empty state and the first entry of kFiltresEtat both mean no state filter; any other value
// has to equal the record's state exactly. The text search then covers code, name, category and
// assignment.
bool retenu(const Json& equipement, const std::string& recherche, const std::string& etat) {
  if (!etat.empty() && etat != kFiltresEtat[0] && texteAffiche(equipement, "etat") != etat) return false;
  return rechercheNonRognee(recherche,
                            {texteAffiche(equipement, "code"), texteAffiche(equipement, "nom"),
                             texteAffiche(equipement, "categorie"), texteAffiche(equipement, "affectation")});
}

Json lister(Contexte& contexte, const Json& arguments) {
  const std::string recherche = texteAffiche(arguments, "recherche");
  const std::string etat = texteAffiche(arguments, "etat");
  const ListeTenue equipements = lireEquipements(contexte.magasin);
  const ListeTenue maintenances = lireMaintenances(contexte.magasin);
  Json lignes = Json::array();
  Json choix = Json::array();
  int disponibles = 0;
  int enService = 0;
  int enPanne = 0;
  // Held in a local because the maintenance loop below keeps pointers into it.
  const Json fiches = equipements.fiches();
  for (const Json& equipement : fiches) {
    const std::string etatEquipement = texteAffiche(equipement, "etat");
    // Each comparison adds 0 or 1. The counting comes before the filter, so the cards describe the
    // whole list whatever the search; a "Hors service" equipment shows up in the total alone.
    disponibles += etatEquipement == "Disponible";
    enService += etatEquipement == "En service";
    enPanne += etatEquipement == "En panne";
    if (retenu(equipement, recherche, etat)) lignes.push_back(ligneEquipement(equipement));
    // The choices for planning ignore the search too. A record without a text code is left out,
    // since its code is the value the form sends back.
    if (equipement.contains("code") && equipement["code"].is_string()) {
      choix.push_back(
          {{"valeur", equipement["code"]},
           {"libelle", texteAffiche(equipement, "code") + " — " + texteAffiche(equipement, "nom")}});
    }
  }
  Json historique = Json::array();
  int ouvertes = 0;
  for (const Json& maintenance : maintenances.fiches()) {
    // A missing or unknown status also counts as open.
    if (texteAffiche(maintenance, "statut") != "Terminée") ++ouvertes;
    const std::string code = texteAffiche(maintenance, "equipementCode");
    const Json* equipement = nullptr;
    // The first record with the code gives the name. Requiring the field to be present keeps an
    // equipment without a code from being matched to a maintenance whose own code is empty.
    for (const Json& candidat : fiches) {
      if (candidat.contains("code") && texteAffiche(candidat, "code") == code) {
        equipement = &candidat;
        break;
      }
    }
    // When no equipment matches, the row shows the code itself, so the history keeps its line.
    historique.push_back({{"code", texteAffiche(maintenance, "code")},
                          {"equipement", equipement ? texteAffiche(*equipement, "nom") : code},
                          {"date", texteAffiche(maintenance, "date")},
                          {"description", texteAffiche(maintenance, "description")},
                          {"statut", texteAffiche(maintenance, "statut")}});
  }
  // One warning serves both lists: either being unreadable raises it.
  const bool illisible = equipements.illisible || maintenances.illisible;
  return reponseOk(
      {{"equipements", std::move(lignes)},
       {"nombreTotal", equipements.rangs.size()},
       {"cartes",
        {{"total", equipements.rangs.size()},
         {"disponibles", disponibles},
         {"enService", enService},
         {"enPanne", enPanne},
         {"maintenancesOuvertes", ouvertes}}},
       {"maintenances", std::move(historique)},
       {"choixEquipements", std::move(choix)},
       {"etats", listeJson(kEtats)},
       {"filtresEtat", listeJson(kFiltresEtat)},
       {"statutsMaintenance", listeJson(kStatutsMaintenance)},
       {"avertissement", illisible ? Json("Les données enregistrées du matériel sont illisibles : "
                                          "elles ne sont pas modifiées.")
                                   : Json(nullptr)}});
}

// An empty `code` argument creates an equipment, a filled one modifies the record that carries it.
// The form is checked before the store is read, so a refused form changes nothing.
Json enregistrer(Contexte& contexte, const Json& arguments) {
  if (!arguments.contains("equipement")) return refus(kFicheIllisible);
  const Json& formulaire = objetSaisi(arguments, "equipement");
  const std::string nom = sansBlancs(texteAffiche(formulaire, "nom"));
  const std::string categorie = sansBlancs(texteAffiche(formulaire, "categorie"));
  if (nom.empty() || categorie.empty()) return refus("Renseignez le nom et la catégorie de l'équipement.");
  // The default applies when the field is absent. A state sent empty is kept as it is and refused
  // by the next test.
  const std::string etat = formulaire.contains("etat") ? texteAffiche(formulaire, "etat") : "Disponible";
  if (!estParmi(kEtats, etat)) return refus("Choisissez l'état de l'équipement parmi les quatre proposés.");
  const std::string affectation = sansBlancs(texteAffiche(formulaire, "affectation"));

  ListeTenue liste = lireEquipements(contexte.magasin);
  const std::string code = texteAffiche(arguments, "code");
  if (!code.empty()) {
    // The pointer leads into `liste`, so the assignments below change the very list that is
    // written afterwards.
    Json* equipement = liste.trouver("code", code);
    // Nothing found has two causes, told apart for the user: the list could not be read, or the
    // record has gone.
    if (!equipement)
      return refus(liste.illisible ? std::string(kEchec)
                                   : "Cet équipement n'existe plus : rien n'a été modifié.");
    (*equipement)["nom"] = nom;
    (*equipement)["categorie"] = categorie;
    (*equipement)["etat"] = etat;
    (*equipement)["affectation"] = affectation;
    // Four fields were replaced; the code and whatever else the record holds are written back
    // unchanged.
    return ecrireListeTenue(contexte, kCleEquipements, liste, "Équipement modifié.", kEchec);
  }
  // The code is worked out before the new element joins the list, so the record does not count
  // itself.
  liste.elements.push_back({{"code", codeSuivantParPrefixe(liste.elements, "EQP")},
                            {"nom", nom},
                            {"categorie", categorie},
                            {"etat", etat},
                            {"affectation", affectation}});
  return ecrireListeTenue(contexte, kCleEquipements, liste, "Équipement enregistré.", kEchec);
}

// Adds a maintenance for an equipment that exists in the stored list; it reads both lists but
// writes the maintenances alone.
Json planifierMaintenance(Contexte& contexte, const Json& arguments) {
  if (!arguments.contains("maintenance")) return refus(kMaintenanceIllisible);
  const Json& formulaire = objetSaisi(arguments, "maintenance");
  const std::string equipementCode = texteAffiche(formulaire, "equipementCode");
  const std::string date = texteAffiche(formulaire, "date");
  const std::string description = sansBlancs(texteAffiche(formulaire, "description"));
  ListeTenue equipements = lireEquipements(contexte.magasin);
  // A missing equipment, an invalid date and an empty description share one message. The
  // description was trimmed above, so blanks alone do not pass.
  if (equipementCode.empty() || !equipements.trouver("code", equipementCode) || !estDateValide(date) ||
      description.empty()) {
    return refus("Choisissez un équipement, une date de maintenance et décrivez l'intervention.");
  }
  // As for the equipment's state, an absent status becomes "Prévue" while an empty one is refused.
  const std::string statut = formulaire.contains("statut") ? texteAffiche(formulaire, "statut") : "Prévue";
  if (!estParmi(kStatutsMaintenance, statut)) {
    return refus("Choisissez le statut de la maintenance parmi les trois proposés.");
  }
  // The code is drawn from the stored list, in the command's transaction: two windows never share one.
  ListeTenue maintenances = lireMaintenances(contexte.magasin);
  maintenances.elements.push_back({{"code", codeSuivantParPrefixe(maintenances.elements, "MNT")},
                                   {"equipementCode", equipementCode},
                                   {"date", date},
                                   {"description", description},
                                   {"statut", statut}});
  return ecrireListeTenue(contexte, kCleMaintenances, maintenances, "Maintenance enregistrée.",
                          kEchecMaintenance);
}

}  // namespace

// Keeps the largest number in a running maximum that starts at 0. With EQP-0003 and EQP-0007
// stored, the remainders read as 3 and 7 and the result is EQP-0008; an empty list gives EQP-0001.
// A gap left lower down is not filled.
std::string codeSuivantParPrefixe(const Json& elements, std::string_view prefixe) {
  const std::string tete = std::string(prefixe) + "-";
  double plusGrand = 0;
  for (const Json& element : elements) {
    // Callers pass the whole stored list, which may hold elements that are not records.
    if (!element.is_object()) continue;
    std::string code = texteAffiche(element, "code");
    // The first occurrence is removed wherever it stands, and a code without the prefix is read
    // whole: a plain "12" counts as 12.
    if (const auto position = code.find(tete); position != std::string::npos)
      code.erase(position, tete.size());
    const double numero = nombreJsDe(Json(code));
    // An infinite value would win the maximum and leave no number to follow it.
    if (std::isfinite(numero)) plusGrand = std::max(plusGrand, numero);
  }
  return codeApres(plusGrand, prefixe);
}

// The argument names declared here are the ones the handlers read, so both have to change
// together. The form's fields come from kChamps and kChampsMaintenance.
void enregistrerCommandesEquipements(TableCommandes& table) {
  table.enregistrer("equipements.lister", {{texteTape("recherche"), texteTape("etat")}}, lister);
  table.enregistrer(
      "equipements.enregistrer",
      {{texteTape("code"), objet("equipement", champsTapes(kChamps, kFicheIllisible), kFicheIllisible)}},
      enregistrer);
  table.enregistrer(
      "equipements.planifierMaintenance",
      {{objet("maintenance", champsTapes(kChampsMaintenance, kMaintenanceIllisible), kMaintenanceIllisible)}},
      planifierMaintenance);
}

}  // namespace nivoka
