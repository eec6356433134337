#pragma once

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;
class TableCommandes;

// The organisation profile used before one is saved.
Json structureParDefaut();

// The stored profile, or the default one when it is absent, unreadable or not an object.
Json lireStructure(const Magasin& magasin);

// structure.lire, structure.enregistrer
void enregistrerCommandesStructure(TableCommandes& table);

}  // namespace nivoka
