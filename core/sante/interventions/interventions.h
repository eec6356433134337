#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The health register (`InterventionSante`, collection `sante`): what every module may read of it.
// Other modules never write it; the batch figures (mortsLot, finDelaiAttente) read it through
// DonneesLots.

inline constexpr std::array<std::string_view, 7> kTypesIntervention = {
    "Mortalité",   "Traitement",         "Désinfection", "Prophylaxie",
    "Vaccination", "Visite vétérinaire", "Diagnostic"};
inline constexpr std::array<std::string_view, 6> kVoiesApplication = {
    "Bain (balnéation)",     "Dans l’aliment", "Traitement de l’eau du bassin",
    "Épandage (chaux, sel)", "Injection",      "Autre"};
inline constexpr std::array<std::string_view, 16> kMotifsSuggeres = {
    "Manque d’oxygène",
    "Intoxication (ammoniac / nitrites)",
    "Stress thermique",
    "Streptococcose",
    "Columnaris (flexibactériose)",
    "Aéromonose (septicémie hémorragique)",
    "Saprolégniose (mycose)",
    "Ichthyophthiriose (points blancs)",
    "Trichodinose",
    "Parasites des branchies",
    "Blessure / manipulation",
    "Prédateurs (oiseaux, serpents, loutres)",
    "Cannibalisme",
    "Cause inconnue",
    "Contrôle général",
    "Désinfection entre deux cycles"};
inline constexpr std::string_view kRealise = "Réalisé";
inline constexpr std::string_view kPlanifie = "Planifié";
inline constexpr std::array<std::string_view, 2> kStatutsIntervention = {kRealise, kPlanifie};
inline constexpr std::string_view kCibleLot = "Lot";
inline constexpr std::string_view kCibleGeniteur = "Géniteur";
inline constexpr std::array<std::string_view, 2> kCibles = {kCibleLot, kCibleGeniteur};
inline constexpr std::string_view kMortalite = "Mortalité";

inline constexpr const char* kSanteIllisible =
    "Le registre sanitaire enregistré est illisible : il n’est pas modifié.";
// Every refused write of the register says this; the command's transaction is rolled back.
inline constexpr const char* kEchecSauvegardeSante = "Erreur : impossible de sauvegarder.";
inline constexpr const char* kInterventionIntrouvable = "Intervention introuvable.";

// The register as every screen reads it: records with a text `id`, newest first as stored.
Json lireInterventions(const Magasin& magasin);

// The register's records naming that batch in `lotId`, in stored order (records with a text id, as
// lireInterventions keeps them), through the register's batch index.
Json interventionsDuLotStockees(const Magasin& magasin, const std::string& lotId);

bool estRealisee(const Json& intervention);

// The records naming that batch (`cible` "Lot"), done and planned, in stored order.
std::vector<const Json*> interventionsDuLot(const Json& sante, std::string_view lotId);

// The records naming that breeder (`cible` "Géniteur"), done and planned, in stored order.
std::vector<const Json*> interventionsDuGeniteur(const Json& sante, std::string_view geniteurId);

// The reminder of `intervention` is followed up once another done record of the same type names the
// same target with a later date (even one before the reminder date).
bool rappelSuivi(const Json& intervention, const Json& sante);

// rappelSuivi for many records of one register: the latest done date of each type and target, gathered
// in one pass, so that a screen or the alerts do not go through the register once per reminder.
// Type, target kind and target: the records that follow up one another's reminders.
std::string cleSuiviRappel(const Json& intervention);

class RappelsSuivis {
 public:
  explicit RappelsSuivis(const Json& sante);
  // From the latest done date of each key, gathered beforehand (dernieresRealisations).
  explicit RappelsSuivis(const std::vector<std::pair<std::string, std::string>>& dernieres);
  bool suivi(const Json& intervention) const;

 private:
  std::unordered_map<std::string, std::string> derniereRealisation_;
};

// "GEN-T12 · Reine" (its `identifiant`, else its code, then its name); "Géniteur non retrouvé" without one.
std::string libelleGeniteur(const Json* geniteur);

}  // namespace nivoka
