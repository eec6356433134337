#pragma once

#include <string>

#include "stockage/json_texte.h"

namespace nivoka {

class TableCommandes;

// A farmer's display name: `prenom`, a blank and `nom`; nullptr gives "Non rattaché".
std::string nomPisciculteur(const Json* pisciculteur);

// The first letter of `prenom` then of `nom` ("AM", "ÉK"), as the avatars show them.
std::string initialesPisciculteur(const Json& pisciculteur);

// pisciculteurs.lister, pisciculteurs.enregistrer, pisciculteurs.supprimer
void enregistrerCommandesPisciculteurs(TableCommandes& table);

}  // namespace nivoka
