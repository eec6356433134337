/*
 * Serves the farm screen: the filtered list with its totals, the form's defaults and choices, and
 * the saving and deleting of a farm. Listing joins the farms to their farmers in memory, then
 * counts ponds and live fish for the shown page alone. Saving checks the typed fields before
 * handing them to enregistrerFiche with the defaults of modele. Deleting gives supprimerFiche a
 * guard that refuses while ponds, batches or breeders point to the farm. Both the fish count and
 * the guard place a batch on its pond's farm first, and on the farm it names only failing that.
 */
#include "registre/fermes/fermes.h"
#include "registre/fermes/fermes_options.h"

#include <array>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "api/ecran.h"
#include "api/options.h"
#include "api/table_commandes.h"
#include "production/enregistrements.h"
#include "production/indicateurs/indicateurs.h"
#include "registre/fiches.h"
#include "registre/parametres/structure.h"
#include "registre/pisciculteurs/pisciculteurs.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/lecture.h"
#include "stockage/nombres.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// The fields of the form, in stored order.
constexpr std::array<std::string_view, 12> kChamps = {"nom",       "pisciculteurId", "type",        "systeme",
                                                      "sourceEau", "region",         "departement", "commune",
                                                      "village",   "superficie",     "orientation", "statut"};
// The defaults in modele repeat entries of these lists letter for letter ("Individuelle",
// "Semi-intensif", "Forage / puits", "Grossissement"): rename one here and the default there no
// longer matches a choice.
constexpr std::array<std::string_view, 5> kTypes = {"Individuelle", "Familiale", "Coopérative", "Entreprise",
                                                    "Autre"};
constexpr std::array<std::string_view, 6> kSystemes = {
    "Extensif", "Semi-intensif", "Intensif", "Hors-sol (recirculation)", "Rizipisciculture", "Aquaponie"};
constexpr std::array<std::string_view, 6> kSourcesEau = {
    "Fleuve", "Lac / mare", "Forage / puits", "Canal d'irrigation", "Réseau d'eau", "Eau de pluie"};
constexpr std::array<std::string_view, 6> kOrientations = {"Grossissement",
                                                           "Écloserie (alevins)",
                                                           "Mixte écloserie-grossissement",
                                                           "Géniteurs",
                                                           "Pisciculture associée (riz, volaille)",
                                                           "Autre"};

// Passed to the shared functions that read, save and delete records; lister also returns the
// illisible text as its warning.
const DescriptionFiches kFermes{
    .collection = "fermes",
    .prefixeCode = "FRM",
    .illisible = "La liste enregistrée des fermes est illisible : elle n'est pas modifiée.",
    .introuvable = "Cette ferme n'existe plus : rien n'a été modifié.",
    .enregistre = "Ferme enregistrée",
    .modifie = "Ferme modifiée",
    .supprime = "Ferme supprimée",
};

// A new farm starts with the organisation's region and commune and the most recent farmer.
Json modele(const Json& structure, const Json& pisciculteurs) {
  // front() on an empty array is undefined, hence the test: without a farmer the form opens with
  // none selected.
  const std::string premier = pisciculteurs.empty() ? "" : texteAffiche(pisciculteurs.front(), "id");
  // These values both fill a blank form and go to enregistrerFiche when a farm is saved. The
  // surface is an empty text so that the form shows no figure; for a new farm, enregistrer always
  // puts a number in its own fields.
  return {{"nom", ""},
          {"pisciculteurId", premier},
          {"type", "Individuelle"},
          {"systeme", "Semi-intensif"},
          {"sourceEau", "Forage / puits"},
          {"region", texteAffiche(structure, "region")},
          {"departement", ""},
          {"commune", texteAffiche(structure, "commune")},
          {"village", ""},
          {"superficie", ""},
          {"orientation", "Grossissement"},
          {"statut", "Actif"}};
}

Json choix(const Json& pisciculteurs) {
  // The first entry has an empty value, which enregistrer refuses: it invites a choice and cannot
  // itself be saved.
  Json responsables = Json::array({{{"valeur", ""}, {"libelle", "Sélectionner un pisciculteur"}}});
  for (const Json& pisciculteur : pisciculteurs) {
    responsables.push_back(
        {{"valeur", texteAffiche(pisciculteur, "id")},
         {"libelle", texteAffiche(pisciculteur, "code") + " · " + nomPisciculteur(&pisciculteur)}});
  }
  return {{"pisciculteurId", std::move(responsables)}, {"type", choixTextes(kTypes)},
          {"systeme", choixTextes(kSystemes)},         {"sourceEau", choixTextes(kSourcesEau)},
          {"orientation", choixTextes(kOrientations)}, {"statut", choixTextes(kStatuts)}};
}

// Per farm: the fish alive in its running batches and its ponds, each collection read once.
struct Occupation {
  double poissons = 0;
  int bassins = 0;
};

// The ponds and live fish of these farms only: a page of the list.
std::map<std::string, Occupation, std::less<>> occupationParFerme(const Magasin& magasin,
                                                                  const std::vector<std::string>& fermes) {
  std::map<std::string, Occupation, std::less<>> parFerme;
  // The ids travel as one JSON array that json_each unfolds in SQL, so the same statement serves a
  // page of any length.
  const std::string ids = versTexteJson(Json(fermes));
  // When the pond list cannot be read the counts stay at 0 and the farms are still listed.
  if (!listeIllisible(magasin, *cleDe("bassins"))) {
    Lecture bassins(magasin,
                    "SELECT ferme_id, count(*) FROM index_bassins WHERE objet = 1 AND id IS NOT NULL"
                    " AND ferme_id IN (SELECT value FROM json_each(?1)) GROUP BY ferme_id");
    bassins.lier(1, ids);
    while (bassins.suivante())
      parFerme[std::string(bassins.texte(0))].bassins = static_cast<int>(bassins.entier(1));
  }
  // Only these farms' running batches are read whole, with those whose farm is not a text (shown as
  // text, it may still name one of them).
  // The batches in these farms' ponds count there too, whatever farm they name: the pond brings its farm.
  std::vector<long long> rangs;
  if (!listeIllisible(magasin, *cleDe("lots"))) {
    // The first half finds running batches by the farm they name, the second by the pond they are
    // in. UNION drops duplicates, so a batch that names F1 and sits in a pond of F1 gives one rank
    // and its fish are added once. ORDER BY 1 sorts the ranks of both halves together.
    Lecture lots(magasin,
                 "SELECT rang FROM index_lots WHERE objet = 1 AND id IS NOT NULL AND statut = ?1 AND"
                 " (ferme_id IN (SELECT value FROM json_each(?2)) OR ferme_id = '')"
                 " UNION SELECT l.rang FROM index_bassins b JOIN index_lots l ON l.bassin_id = b.id"
                 " WHERE b.objet = 1 AND b.ferme_id IN (SELECT value FROM json_each(?2)) AND l.objet = 1"
                 " AND l.id IS NOT NULL AND l.statut = ?1 ORDER BY 1");
    lots.lier(1, "En cours").lier(2, ids);
    while (lots.suivante()) rangs.push_back(lots.entier(0));
  }
  const Json enCours = lireElementsAuxRangs(magasin, *cleDe("lots"), rangs);
  // Without a running batch there is nothing to add up, and the reading of the batches' data is
  // spared.
  if (enCours.empty()) return parFerme;
  std::vector<std::string> lotIds;
  for (const Json& lot : enCours) lotIds.push_back(champTexte(lot, "id"));
  // The figures are read for these batches only, in one go, and then shared by the loop below.
  const DonneesLots donnees = DonneesLots::lire(magasin, &lotIds);
  for (const Json& lot : enCours) {
    // The pond's farm wins over the named one. A batch naming F1 but kept in a pond of F2 is read
    // because F1 is on the page, yet its fish go to F2. The map may thus gain farms outside the
    // page; lister looks up only its own ids, so they are never shown.
    std::string ferme = fermeDuLot(magasin, lot);
    if (ferme.empty()) ferme = texteAffiche(lot, "fermeId");
    parFerme[ferme].poissons += indicateursLot(lot, donnees).effectif;
  }
  return parFerme;
}

// The first of village and commune that is not empty is shown, the village being the more precise.
std::string lieu(const Json& ferme) {
  for (std::string_view champ : {"village", "commune"}) {
    if (std::string texte = texteAffiche(ferme, champ); !texte.empty()) return texte;
  }
  return "Localisation à préciser";
}

Json ligne(const Json& ferme, const Json* pisciculteur, const Occupation& occupation) {
  // The surface goes out twice: as a number for the list, and in the form as the text to be
  // edited. The second line replaces what champsAffiches wrote for that field.
  Json formulaire = champsAffiches(ferme, kChamps);
  formulaire["superficie"] = texteFormulaire(Json(nombreLu(ferme, "superficie")));
  const std::string sourceEau = texteAffiche(ferme, "sourceEau");
  return {
      {"id", texteAffiche(ferme, "id")},
      {"code", texteAffiche(ferme, "code")},
      {"nom", texteAffiche(ferme, "nom")},
      {"lieu", lieu(ferme)},
      {"pisciculteur", nomPisciculteur(pisciculteur)},
      {"type", texteAffiche(ferme, "type")},
      {"systemeEau", texteAffiche(ferme, "systeme") + (sourceEau.empty() ? "" : " · " + sourceEau)},
      {"localisation", joindreNonVides({texteAffiche(ferme, "village"), texteAffiche(ferme, "commune"),
                                        texteAffiche(ferme, "departement"), texteAffiche(ferme, "region")})},
      {"superficie", nombreLu(ferme, "superficie")},
      {"orientation", texteAffiche(ferme, "orientation")},
      {"poissons", occupation.poissons},
      {"bassins", occupation.bassins},
      {"statut", texteAffiche(ferme, "statut")},
      {"formulaire", std::move(formulaire)}};
}

// The farm's listed fields that are not empty, with its farmer's names: a farmer's first name finds his
// farms.
bool correspond(const Json& ferme, const Json* pisciculteur, std::string_view recherche) {
  std::vector<std::string> champs;
  for (std::string_view champ :
       {"code", "nom", "type", "systeme", "region", "departement", "commune", "village", "orientation"}) {
    if (std::string texte = texteAffiche(ferme, champ); !texte.empty()) champs.push_back(std::move(texte));
  }
  // The farmer may be null, when the farm names none or names one that is not in the list; the
  // search then rests on the farm's own fields.
  if (pisciculteur) {
    for (std::string_view champ : {"nom", "prenom"}) {
      if (std::string texte = texteAffiche(*pisciculteur, champ); !texte.empty())
        champs.push_back(std::move(texte));
    }
  }
  return correspondRecherche(recherche, champs);
}

// Counts over the farms it is given; lister passes the whole register, so the cards do not move
// with the filters. A farm counts as attached as soon as it names a farmer, whether or not that
// farmer is still found.
Json cartes(const Json& fermes) {
  int actifs = 0;
  int rattachees = 0;
  double surface = 0;
  for (const Json& ferme : fermes) {
    if (texteAffiche(ferme, "statut") == "Actif") ++actifs;
    if (!texteAffiche(ferme, "pisciculteurId").empty()) ++rattachees;
    surface += nombreLu(ferme, "superficie");
  }
  return {
      {"total", fermes.size()}, {"actifs", actifs}, {"surfaceTotale", surface}, {"rattaches", rattachees}};
}

Json lister(Contexte& contexte, const Json& arguments) {
  const std::string recherche = texteAffiche(arguments, "recherche");
  const std::string statut = texteAffiche(arguments, "statut");
  const FichesLues lues = lireFiches(contexte.magasin, kFermes.collection);
  const Json pisciculteurs = lireFiches(contexte.magasin, "pisciculteurs").fiches;
  // The farmers are indexed by id first, so that each farm finds its own without a walk through
  // the list.
  const size_t limite = limitePage(arguments);
  // The first farmer of an id names it, as a search of the list would find him.
  std::unordered_map<std::string, const Json*> pisciculteurParId;
  // The map keeps pointers into pisciculteurs, which must therefore stay unchanged until the rows
  // are built. try_emplace leaves an id already present alone, so with duplicates the first record
  // is kept.
  for (const Json& pisciculteur : pisciculteurs) {
    const std::string id = champTexte(pisciculteur, "id");
    if (!id.empty()) pisciculteurParId.try_emplace(id, &pisciculteur);
  }
  // Every farm the filters keep is counted; a page of them is shown, with its ponds and fish.
  size_t nombreLignes = 0;
  // These pairs point into lues.fiches and pisciculteurs; no copy of a record is made.
  std::vector<std::pair<const Json*, const Json*>> page;  // farm, farmer
  std::vector<std::string> idsPage;
  for (const Json& ferme : lues.fiches) {
    auto responsable = pisciculteurParId.find(texteAffiche(ferme, "pisciculteurId"));
    const Json* pisciculteur = responsable == pisciculteurParId.end() ? nullptr : responsable->second;
    if (!statutRetenu(ferme, statut) || !correspond(ferme, pisciculteur, recherche)) continue;
    // The count goes up before the row is dropped: with a limit of 50 and 120 matching farms, the
    // page holds 50 rows and nombreLignes ends at 120.
    if (nombreLignes++ >= limite) continue;
    page.emplace_back(&ferme, pisciculteur);
    idsPage.push_back(texteAffiche(ferme, "id"));
  }
  const auto occupations = occupationParFerme(contexte.magasin, idsPage);
  Json lignes = Json::array();
  for (const auto& [ferme, pisciculteur] : page) {
    // A farm with neither pond nor running batch has no entry in the map and gets zeros.
    auto occupation = occupations.find(texteAffiche(*ferme, "id"));
    lignes.push_back(
        ligne(*ferme, pisciculteur, occupation == occupations.end() ? Occupation{} : occupation->second));
  }
  // nombreLignes follows the filters, while nombreTotal and cartes cover the whole register.
  return reponseOk({{"fermes", std::move(lignes)},
                    {"nombreLignes", nombreLignes},
                    {"nombreTotal", lues.fiches.size()},
                    {"nombrePisciculteurs", pisciculteurs.size()},
                    {"cartes", cartes(lues.fiches)},
                    {"filtresStatut", kFiltresStatut},
                    {"avertissement", lues.illisible ? Json(kFermes.illisible) : Json(nullptr)}});
}

// Asked when the farm form opens: every farmer is offered.
Json choixFormulaire(Contexte& contexte, const Json&) {
  const Json pisciculteurs = lireFiches(contexte.magasin, "pisciculteurs").fiches;
  return reponseOk(
      {{"modele", modele(lireStructure(contexte.magasin), pisciculteurs)}, {"choix", choix(pisciculteurs)}});
}

constexpr const char* kFicheIllisible = "La fiche de la ferme est illisible.";

// All the refusals come before enregistrerFiche is called, so a refused form stores nothing. The
// order of the checks decides which message is given when several fields are wrong.
Json enregistrer(Contexte& contexte, const Json& arguments) {
  if (!arguments.contains("ferme")) return refus(kFicheIllisible);
  const Json& formulaire = objetSaisi(arguments, "ferme");
  const std::string id = texteAffiche(arguments, "id");
  Json saisie = champsSaisis(formulaire, kChamps);
  // Left empty, the surface is 0; a text that is not a whole number is refused below, never stored as 0.
  const auto superficie = nombreFormulaire(formulaire, "superficie", 0.0);
  // An edit that does not send the surface leaves it out of saisie, so the default 0 is not passed
  // off as typed. A new farm always receives one. The 0 standing in for an invalid text goes no
  // further than the refusal below.
  if (formulaire.contains("superficie") || id.empty()) saisie["superficie"] = superficie.value_or(0);
  if (estBlanc(texteAffiche(saisie, "nom"))) return refus("Le nom de la ferme est obligatoire.");
  const std::string responsable = texteAffiche(saisie, "pisciculteurId");
  if (estBlanc(responsable)) return refus("Le pisciculteur responsable est obligatoire.");
  // Read at the time of saving, because the farmer may have been deleted since the form was
  // opened.
  const Json pisciculteurs = lireFiches(contexte.magasin, "pisciculteurs").fiches;
  if (!trouverParId(pisciculteurs, responsable)) {
    return refus("Le pisciculteur responsable n'existe plus : choisissez-en un autre.");
  }
  // Must precede the two tests below, which dereference the optional. A surface of 0 passes them;
  // -0.5 is refused.
  if (!superficie) return refus("Surface totale du site invalide (en hectares).");
  if (*superficie < 0) return refus("La surface totale du site ne peut pas être négative.");
  if (depasse(*superficie, kBorneSurfaceFerme))
    return refus(messageBorne("Surface totale du site", kBorneSurfaceFerme));
  return enregistrerFiche(contexte, kFermes, id, modele(lireStructure(contexte.magasin), pisciculteurs),
                          saisie);
}

Json supprimer(Contexte& contexte, const Json& arguments) {
  // Returns the reason for refusing, or nothing when the farm may go. It captures by reference and
  // is meant to run during the supprimerFiche call only.
  auto garde = [&](const Json& ferme) -> std::optional<std::string> {
    const std::string id = texteAffiche(ferme, "id");
    // Ponds must come before batches: the first pass fills fermeDuBassin, which the second one
    // reads. The indexes 0, 1 and 2 also tie each list to its count in the message.
    const std::pair<std::string_view, std::string_view> collections[] = {
        {"bassins", "des bassins"}, {"lots", "des lots"}, {"geniteurs", "des géniteurs"}};
    int nombres[3] = {0, 0, 0};
    // A batch is on the farm its pond brings, the one it names only when its pond has none.
    std::map<std::string, std::string, std::less<>> fermeDuBassin;
    for (int i = 0; i < 3; ++i) {
      const FichesLues lues = lireFiches(contexte.magasin, collections[i].first);
      // A list that cannot be read cannot show that nothing points to the farm, so the deletion is
      // refused.
      if (lues.illisible) {
        return "Suppression refusée : la liste enregistrée " + std::string(collections[i].second) +
               " est illisible.";
      }
      // Whatever their status: a closed batch still points to its farm.
      for (const Json& fiche : lues.fiches) {
        std::string ferme = texteAffiche(fiche, "fermeId");
        if (i == 0) fermeDuBassin[champTexte(fiche, "id")] = ferme;
        if (i == 1) {
          const auto bassin = fermeDuBassin.find(champTexte(fiche, "bassinId"));
          // A batch naming F1 in a pond of F2 holds back the deletion of F2, not of F1. When the
          // pond is unknown or has no farm, the named farm stands.
          if (bassin != fermeDuBassin.end() && !bassin->second.empty()) ferme = bassin->second;
        }
        nombres[i] += ferme == id ? 1 : 0;
      }
    }
    if (nombres[0] + nombres[1] + nombres[2] == 0) return std::nullopt;
    // With two ponds and three batches this reads "2 bassin(s), 3 lot(s) et 0 géniteur(s)": the
    // zero counts are given too.
    return "Suppression refusée : " + std::to_string(nombres[0]) + " bassin(s), " +
           std::to_string(nombres[1]) + " lot(s) et " + std::to_string(nombres[2]) + " géniteur(s) rattachés";
  };
  return supprimerFiche(contexte, kFermes, texteAffiche(arguments, "id"), garde);
}

}  // namespace

void enregistrerCommandesFermes(TableCommandes& table) {
  table.enregistrer("fermes.lister", {{texte("recherche"), texte("statut"), nombre("limite")}}, lister);
  table.enregistrer("fermes.choix", choixFormulaire);
  table.enregistrer("fermes.options", signatureOptions(), optionsFermes);
  // The surface is a number as typed; the other fields are texts.
  std::vector<Argument> champs = champsTapes(kChamps, kFicheIllisible);
  // The declared type is swapped in place by name, so the surface keeps its position in kChamps
  // and its error message.
  for (Argument& champ : champs) {
    if (champ.nom == "superficie") champ = nombre("superficie", kFicheIllisible);
  }
  table.enregistrer("fermes.enregistrer", {{texte("id"), objet("ferme", std::move(champs), kFicheIllisible)}},
                    enregistrer);
  table.enregistrer("fermes.supprimer", {{texte("id")}}, supprimer);
}

}  // namespace nivoka
