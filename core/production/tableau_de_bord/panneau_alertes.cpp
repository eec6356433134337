/*
 * Builds the alert panel in one pass over the list, keeping its order: what is not kInformation is
 * counted, and the first five of those become rows.
 */
#include "production/tableau_de_bord/panneau_alertes.h"

#include "api/ecran.h"
#include "stockage/formats_fr.h"

namespace nivoka {

namespace {

constexpr size_t kAlertesMontrees = 5;

Json ligneAlerte(const Alerte& alerte) {
  Json ligne = versJson(alerte);
  ligne["cible"] = estModuleDuCatalogue(alerte.module) ? alerte.module : "alertes";
  ligne["icone"] = alerte.priorite == kUrgent ? "⚠️" : "🔔";
  ligne["ligne"] = alerte.domaine + " · " + alerte.detail;
  return ligne;
}

}  // namespace

Json panneauAlertes(const std::vector<Alerte>& alertes) {
  size_t aSuivre = 0;
  Json lignes = Json::array();
  for (const Alerte& alerte : alertes) {
    if (alerte.priorite == kInformation) continue;
    // The count goes on after the fifth row because the title needs it: 7 alerts give "7 à suivre"
    // above five rows.
    if (++aSuivre <= kAlertesMontrees) lignes.push_back(ligneAlerte(alerte));
  }
  return {
      {"titre", formatNombre(aSuivre, 0) + " à suivre"},
      {"alertes", std::move(lignes)},
      {"voirToutes",
       alertes.empty() ? Json() : Json("Voir toutes les alertes (" + formatNombre(alertes.size(), 0) + ")")}};
}

}  // namespace nivoka
