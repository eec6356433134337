/*
 * Builds the advisor's list by gathering advice from three sources in a fixed order: the register
 * rules, then the alerts, then the production summary. A placeholder is added when all three stay
 * silent, and the sort runs last over the whole list. No state is kept between calls.
 */
#include "pilotage/conseiller/conseils.h"

#include "pilotage/conseiller/conseils_alertes.h"
#include "pilotage/conseiller/conseils_production.h"

namespace nivoka {

namespace {

void ajouter(std::vector<Conseil>& liste, std::vector<Conseil>&& autres) {
  // Moves the strings out of `autres` instead of copying them, so the source vector is left with
  // moved-from elements.
  liste.insert(liste.end(), std::make_move_iterator(autres.begin()), std::make_move_iterator(autres.end()));
}

}  // namespace

std::vector<Conseil> calculerConseils(const RegistresOperationnels& registres,
                                      const std::vector<Alerte>& alertes, const ResumeProduction& resume) {
  std::vector<Conseil> conseils = conseilsOperationnels(registres);
  ajouter(conseils, conseilsDesAlertes(alertes));
  ajouter(conseils, conseilsProduction(resume));
  const bool sansLigne =
      registres.qualite.empty() && registres.logistique.empty() && registres.transformation.empty();
  // An empty list is not enough here: a register may hold rows that trigger no rule, and then
  // "suivi" below applies instead. Once "vide" is pushed the next test fails, so the two are never
  // both present.
  if (conseils.empty() && sansLigne) {
    conseils.push_back(
        {"vide", std::string(kInformation), "Données", "Aucune donnée opérationnelle à analyser",
         "Les sources Qualité, Logistique et Transformation ne contiennent aucun enregistrement exploitable.",
         "Enregistrer des contrôles, livraisons ou lots dans les modules concernés, puis actualiser les "
         "conseils."});
  }
  if (conseils.empty()) {
    conseils.push_back(
        {"suivi", std::string(kInformation), "Suivi", "Aucune alerte détectée par les règles actuelles",
         "Les statuts et résultats reconnus ne déclenchent aucune alerte pour les données actuellement "
         "présentes.",
         "Poursuivre le suivi régulier des opérations. L'absence d'alerte ne garantit pas l'absence de "
         "risque."});
  }
  // Must follow the appends, so that an urgent alert can pass register advice added before it.
  trierParPriorite(conseils);
  return conseils;
}

}  // namespace nivoka
