#pragma once

#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;
class Horloge;

// A list of records: missing key, unreadable text or a value that is not a list all read as empty;
// only objects with a text `id` are kept, in stored order. Never fails.
Json lireCollection(const Magasin& magasin, std::string_view cle);

// Writes the compact JSON text of the list. False, with nothing changed, when the engine refuses the
// write. A stored text that was not a readable list is first kept aside, never destroyed silently.
bool ecrireCollection(Magasin& magasin, const Horloge& horloge, std::string_view cle, const Json& liste);

struct Lignes {
  Json lignes = Json::array();
  bool erreur = false;  // the stored text is not a list: callers must not overwrite it
};

// For screens that must tell an empty collection from an unreadable one: keeps every object element,
// with or without `id`.
Lignes lireLignes(const Magasin& magasin, std::string_view cle);

// A key holding one object (profile, settings, journals): nullopt when absent, unreadable or not an
// object.
std::optional<Json> lireObjet(const Magasin& magasin, std::string_view cle);
bool ecrireObjet(Magasin& magasin, const Horloge& horloge, std::string_view cle, const Json& objet);

// The element of a list whose `id` is that text; nullptr when none.
Json* trouverParId(Json& liste, std::string_view id);
const Json* trouverParId(const Json& liste, std::string_view id);

}  // namespace nivoka
