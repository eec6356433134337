/*
 * Prepares what the health form displays: its starting texts, its fixed lists and the targets it
 * can offer. CiblesFormulaire works out the offered batches and breeders once, when built, then
 * tells for a given form whether its current target has to be added to them. The form builders are
 * independent of it and return plain JSON objects with one text per field.
 */
#include "sante/interventions/sante_formulaire.h"

#include <array>

#include "api/ecran.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots.h"
#include "sante/interventions/interventions.h"
#include "stockage/collections.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// The same keys as formulaireNouveau fills: a field added to one must be added to the other, or
// new and edit forms stop matching.
constexpr std::array<std::string_view, 16> kChampsFormulaire = {
    "type",           "statut",      "date", "cible", "lotId",       "geniteurId", "nbMorts",
    "motif",          "produit",     "dose", "voie",  "veterinaire", "cout",       "delaiAttenteJours",
    "prochainRappel", "observations"};

Json choix(std::string valeur, std::string libelle) {
  return {{"valeur", std::move(valeur)}, {"libelle", std::move(libelle)}};
}

std::string libelleChoixGeniteur(const Json& geniteur) {
  return libelleGeniteur(&geniteur) + " · " + champTexte(geniteur, "espece") + " " +
         minusculesFr(champTexte(geniteur, "sexe"));
}

bool offert(const Json& liste, const std::string& valeur) {
  for (const Json& option : liste) {
    if (champTexte(option, "valeur") == valeur) return true;
  }
  return false;
}

}  // namespace

std::string libelleChoixLot(const Json& lot, const DonneesLots& donnees) {
  return libelleLot(&lot) + " · " + champTexte(lot, "espece") + " (" +
         formatNombre(indicateursLot(lot, donnees).effectif, 0) + " poissons)";
}

// The lists and the batch figures are kept by reference, so they must outlive this object; the
// `enCours` ids are copied.
CiblesFormulaire::CiblesFormulaire(const Json& lots, const Json& geniteurs, const DonneesLots& donnees,
                                   const std::vector<std::string>* enCours)
    : tousLots_(lots), tousGeniteurs_(geniteurs), donnees_(donnees) {
  std::vector<std::string> ids;
  if (!enCours) {
    for (const Json& lot : lots) {
      if (estEnCours(lot)) ids.push_back(champTexte(lot, "id"));
    }
  }
  // The set keeps no order, so the default batch is noted while the ids still come in stored
  // order.
  for (const std::string& id : enCours ? *enCours : ids) {
    if (premierLot_.empty()) premierLot_ = id;
    lotsOfferts_.insert(id);
  }
  geniteurs_.push_back(choix("", "Choisir un géniteur"));
  for (const Json& geniteur : geniteurs) {
    if (champTexte(geniteur, "statut") == "Actif")
      geniteurs_.push_back(choix(champTexte(geniteur, "id"), libelleChoixGeniteur(geniteur)));
  }
}

// A batch that is gone keeps its id as the value, under the label libelleLot gives for no batch,
// so that the form does not lose its target.
Json CiblesFormulaire::lotActuel(const Json& formulaire) const {
  const std::string id = champTexte(formulaire, "lotId");
  if (id.empty() || lotsOfferts_.contains(id)) return nullptr;
  const Json* lot = trouverParId(tousLots_, id);
  return choix(id, lot ? libelleChoixLot(*lot, donnees_) : libelleLot(nullptr));
}

Json CiblesFormulaire::geniteurActuel(const Json& formulaire) const {
  const std::string id = champTexte(formulaire, "geniteurId");
  if (id.empty() || offert(geniteurs_, id)) return nullptr;
  const Json* geniteur = trouverParId(tousGeniteurs_, id);
  return choix(id, geniteur ? libelleChoixGeniteur(*geniteur) : libelleGeniteur(nullptr));
}

Json formulaireNouveau(std::string_view type, std::string_view statut, const std::string& aujourdhui,
                       const std::string& lotId) {
  // The mode depends on list order: the last of kVoiesApplication for a mortality, the first for
  // other types.
  return {{"type", type},
          {"statut", statut},
          {"date", aujourdhui},
          {"cible", kCibleLot},
          {"lotId", lotId},
          {"geniteurId", ""},
          {"nbMorts", "0"},
          {"motif", ""},
          {"produit", ""},
          {"dose", ""},
          {"voie", type == kMortalite ? kVoiesApplication.back() : kVoiesApplication.front()},
          {"veterinaire", ""},
          {"cout", "0"},
          {"delaiAttenteJours", "0"},
          {"prochainRappel", ""},
          {"observations", ""}};
}

Json formulaireDe(const Json& intervention) { return champsAffiches(intervention, kChampsFormulaire); }

Json formulaireRappel(const Json& intervention, const std::string& aujourdhui) {
  const std::string rappel = champTexte(intervention, "prochainRappel");
  // For a reminder on the 10th: opened on the 8th it gives a planned record dated the 10th, on the
  // 10th a done one dated the 10th, on the 12th a done one dated the 12th.
  Json formulaire =
      formulaireNouveau(champTexte(intervention, "type"), rappel <= aujourdhui ? kRealise : kPlanifie,
                        rappel < aujourdhui ? aujourdhui : rappel, "");
  // Cost, deaths, withdrawal days, next reminder and observations are left at their blank values,
  // since they belong to the earlier record.
  for (const char* champ :
       {"cible", "lotId", "geniteurId", "motif", "produit", "dose", "voie", "veterinaire"})
    formulaire[champ] = texteAffiche(intervention, champ);
  return formulaire;
}

Json listesFormulaire() {
  return {{"types", kTypesIntervention},
          {"statuts", kStatutsIntervention},
          {"cibles", kCibles},
          {"voies", kVoiesApplication},
          {"motifs", kMotifsSuggeres}};
}

}  // namespace nivoka
