#pragma once

#include <string>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;
class TableCommandes;

// The organisation profile used before one is saved.
Json structureParDefaut();

// The stored profile, or the default one when it is absent, unreadable or not an object.
Json lireStructure(const Magasin& magasin);

// The organisation's name as the printed documents carry it: the profile in use, as the shell shows it
// (the default one until a profile is saved); "" when the saved profile has none (the page then shows the
// product's name).
std::string nomOrganisation(const Magasin& magasin);

// structure.lire, structure.enregistrer
void enregistrerCommandesStructure(TableCommandes& table);

}  // namespace nivoka
