#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stockage/hachage_texte.h"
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
// with or without `id`. A list with one row that is not valid JSON is unreadable.
Lignes lireLignes(const Magasin& magasin, std::string_view cle);

// For a command that rewrites a list: every stored element in its place, whatever it holds (an object
// with or without a text `id`, a number, a text), so that the list written back keeps what readers
// skip. Compute only from the records among them (trouverParId skips the rest). `erreur` as lireLignes.
Lignes lireElements(const Magasin& magasin, std::string_view cle);

// A key holding one object (profile, settings, journals): nullopt when absent, unreadable or not an
// object.
std::optional<Json> lireObjet(const Magasin& magasin, std::string_view cle);
bool ecrireObjet(Magasin& magasin, const Horloge& horloge, std::string_view cle, const Json& objet);

// Puts one record at the head of the list stored under a key without rewriting the records already
// there: journals that grow without end (rations, stock movements, readings) save in the same time
// whatever their length. Same guarantees as ecrireCollection; a text that is not a readable list is
// kept aside and replaced by a list holding only this record.
bool ajouterEnTete(Magasin& magasin, const Horloge& horloge, std::string_view cle,
                   const Json& enregistrement);

// Puts the records after the last ones of the list stored under a key, in order (a long list written a
// part at a time). The key must hold a list kept element by element (after ecrireCollection).
bool ajouterEnQueue(Magasin& magasin, std::string_view cle, const Json& enregistrements);

// How many objects (with or without an id) lireLignes would give from that key, counted from its derived
// table without visiting the records with an id; nullopt when the key has none.
std::optional<long long> nombreObjets(const Magasin& magasin, std::string_view cle);

// codeSuivant / codeSuivantChiffres over the records lireCollection would read from that key, without
// reading them all.
std::string codeSuivantStocke(const Magasin& magasin, std::string_view cle, std::string_view prefixe);
std::string codeSuivantChiffresStocke(const Magasin& magasin, std::string_view cle, std::string_view prefixe);

// True when the key holds a text that is not a readable list, or a list kept row by row with a row that
// is not valid JSON (lireLignes would report `erreur`). A list kept row by row is answered without
// reading its rows.
bool listeIllisible(const Magasin& magasin, std::string_view cle);

// How many objects of the list hold `texte` in `colonne` of its derived table (a column of texts,
// indexed), counted from the index without reading the records; nullopt when the list is unreadable or
// has no derived table.
std::optional<long long> nombreOuColonneVaut(const Magasin& magasin, std::string_view cle,
                                             std::string_view colonne, std::string_view texte);

// The elements of a list at those ranks of its derived table, parsed, in the order asked (null for an
// element whose text is not valid JSON); the key must have a derived table. Screens read the page they
// show this way, never the whole list.
Json lireElementsAuxRangs(const Magasin& magasin, std::string_view cle, const std::vector<long long>& rangs);

// The records of those text ids, parsed (the first of each id in list order), found through the key's
// derived table: a screen naming a few hundred records of a long list parses only those. An id without
// a record is absent; nothing when the list is unreadable or has no derived table.
TableParTexte<Json> enregistrementsAuxIds(const Magasin& magasin, std::string_view cle,
                                          const std::vector<std::string>& ids);

// The element of a list whose `id` is that text; nullptr when none.
Json* trouverParId(Json& liste, std::string_view id);
const Json* trouverParId(const Json& liste, std::string_view id);

// Changes the record of that text id (the first one, as trouverParId finds it) and writes it back: in its
// row, the others untouched, when the list is kept row by row with a derived table, so that an edit costs
// one record whatever the length of the list; else the list is read and written whole. `changer` edits the
// record, or answers why it refuses (then nothing is written).
struct Modification {
  enum class Etat { Faite, Illisible, Introuvable, Refusee, NonEcrite };
  Etat etat = Etat::Faite;
  std::string refus;    // what `changer` answered, when Refusee
  Json enregistrement;  // the record as written (or taken out), when Faite
};
Modification modifierEnregistrement(Magasin& magasin, const Horloge& horloge, std::string_view cle,
                                    std::string_view id,
                                    const std::function<std::optional<std::string>(Json&)>& changer);

// The same for a deletion: the record of that id taken out of its row (or out of the whole list) once
// `verifier` has nothing against it; every other element stays in its place.
Modification supprimerEnregistrement(Magasin& magasin, const Horloge& horloge, std::string_view cle,
                                     std::string_view id,
                                     const std::function<std::optional<std::string>(const Json&)>& verifier);

}  // namespace nivoka
