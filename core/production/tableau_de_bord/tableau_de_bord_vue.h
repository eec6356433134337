#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;

// tableauDeBord.lire: everything the home screen shows, computed from the stored registers at each call:
//   indicateurs   the six cards of "Indicateurs essentiels"          [{libelle, valeur, detail}]
//   especes       "Effectifs par espèce", empty when no batch runs    [{libelle, valeur, detail}]
//   economie      the four cards of "Impact économique"               [{libelle, valeur, detail}]
//   comparaison   the four cards of "Comparaison annuelle"            [{libelle, valeur, detail}]
//   alertes       "Alertes prioritaires" (panneauAlertes)             {titre, alertes, voirToutes}
//   mouvements    "Mouvements des lots" (mouvementsDesLots)           [{icone, texte, ligne}]
//   activite      "Activité récente": the first four farmers          [{id, initiales, nom, ligne, statut}]
// The current year is the year of the local date.
Json lireTableauDeBord(Contexte& contexte, const Json& arguments);

}  // namespace nivoka
