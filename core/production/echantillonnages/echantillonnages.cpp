/*
 * Words the question that asks to confirm the deletion of a weighing, from its code, date and mean
 * weight, with one decimal for the weight.
 */
#include "production/echantillonnages/echantillonnages.h"

#include "production/indicateurs/donnees_lots.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

std::string questionSuppressionEchantillonnage(const Json& echantillonnage) {
  return "Supprimer l’échantillonnage " + champTexte(echantillonnage, "code") + " du " +
         formatDateFr(echantillonnage.value("date", Json())) + " (" +
         formatNombre(nombreLu(echantillonnage, "poidsMoyen"), 1) + " g) ?";
}

}  // namespace nivoka
