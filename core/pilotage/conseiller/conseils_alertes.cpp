/*
 * Turns alerts into advice by copying their fields and attaching a recommendation looked up by
 * domain in a constant table. The table is scanned in order and a fixed sentence answers for a
 * domain it does not hold. Each alert gives exactly one piece of advice, without filtering or
 * merging.
 */
#include "pilotage/conseiller/conseils_alertes.h"

#include <array>
#include <utility>

namespace nivoka {

namespace {

// The keys must match the alert's domain byte for byte, accents and the typographic apostrophe of
// "Qualité de l’eau" included; a key spelled differently would silently fall through to kExaminer.
// The array size is written out, so it has to change along with the entries.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kRecommandations = {{
    {"Qualité de l’eau",
     "Aérer (aérateur, renouvellement d’eau), suspendre ou réduire l’aliment tant que l’oxygène et "
     "l’ammoniac ne sont pas revenus à la normale, puis refaire un relevé au lever du jour."},
    {"Santé",
     "Contrôler d’abord l’eau (oxygène, ammoniac), retirer les poissons morts chaque jour, isoler si "
     "possible le lot et demander l’avis d’un technicien ou d’un vétérinaire avant tout traitement."},
    {"Bassins",
     "Récolter une partie du lot ou le dédoubler dans un autre bassin, ou renforcer l’aération et le "
     "renouvellement d’eau."},
    {"Croissance",
     "Vérifier la ration (quantité et taille des granulés), l’appétit, la qualité de l’eau et la densité ; "
     "faire un échantillonnage tous les 15 à 30 jours."},
    {"Récoltes",
     "Organiser la pêche (main-d’œuvre, filets, glace, acheteurs) et mettre les poissons à jeun 24 à 48 h "
     "avant."},
    {"Écloserie",
     "Contrôler la température de l’incubateur et retirer les œufs morts ; enregistrer l’éclosion dès "
     "qu’elle est constatée."},
    {"Alimentation",
     "Prévoir un réapprovisionnement en aliment avant la rupture, et distribuer la ration conseillée en "
     "plusieurs repas."},
    {"Stocks", "Réapprovisionner ou ajuster le seuil d’alerte selon la consommation réelle."},
    {"Ventes", "Relancer les clients et n’enregistrer que les montants réellement reçus."},
    {"Équipements",
     "Programmer l’intervention de maintenance (pompes, aérateurs, filets) ou mettre à jour son statut."},
}};

constexpr std::string_view kExaminer = "Examiner la situation dans le module concerné.";

}  // namespace

// The returned view points to a string literal, so it stays valid after the call and whatever
// happens to `domaine`.
std::string_view recommandationDuDomaine(std::string_view domaine) {
  for (const auto& [cle, recommandation] : kRecommandations) {
    // Exact comparison, with no trimming or lower-casing: "stocks" does not find "Stocks" and gets
    // the general sentence.
    if (cle == domaine) return recommandation;
  }
  return kExaminer;
}

std::vector<Conseil> conseilsDesAlertes(const std::vector<Alerte>& alertes) {
  std::vector<Conseil> conseils;
  conseils.reserve(alertes.size());
  for (const Alerte& alerte : alertes) {
    // The prefix keeps alert ids apart from the ids of the advisor's own rules, such as "gmq" or
    // "survie". The recommendation is copied into a string because the lookup only returns a view.
    conseils.push_back({"alerte-" + alerte.id, alerte.priorite, alerte.domaine, alerte.titre, alerte.detail,
                        std::string(recommandationDuDomaine(alerte.domaine))});
  }
  return conseils;
}

}  // namespace nivoka
