#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/ecran.h"
#include "stockage/json_texte.h"
#include "stockage/saisie.h"

namespace nivoka {

struct Contexte;
class Magasin;

// What farmers and farms share: records kept in one collection, created with a code, edited by overlaying
// the form's fields, deleted once nothing points to them.

// The status filter of the registry screens: "Tous" (or nothing) keeps every record.
inline constexpr std::array<std::string_view, 3> kFiltresStatut = {"Tous", "Actif", "Inactif"};
inline constexpr std::array<std::string_view, 2> kStatuts = {"Actif", "Inactif"};
bool statutRetenu(const Json& fiche, std::string_view filtre);

// The records of a collection of the registry.
struct DescriptionFiches {
  std::string_view collection;
  std::string_view prefixeCode;
  std::string_view illisible;    // the stored list is not a list: it is never overwritten
  std::string_view introuvable;  // the record to edit or delete is gone
  std::string_view enregistre;   // success of a creation
  std::string_view modifie;
  std::string_view supprime;
};

// The records of a collection read for display: records with a text `id` only, plus whether the stored
// text was unreadable (the screen says so; changes are then refused).
struct FichesLues {
  Json fiches = Json::array();
  bool illisible = false;
};
FichesLues lireFiches(const Magasin& magasin, std::string_view collection);

// Creates (empty `id`: `modele` overlaid with `saisie`, then `id`, `code` and `createdAt`, put first) or
// edits (the stored record overlaid with `saisie`, its other fields kept) and writes the whole list.
// `saisie` holds only fields of the form, already checked. Answers the envelope with the message.
Json enregistrerFiche(Contexte& contexte, const DescriptionFiches& description, std::string_view id,
                      const Json& modele, const Json& saisie);

// Why a record may not be deleted: the refusal text, or nullopt when nothing points to it.
using GardeSuppression = std::function<std::optional<std::string>(const Json& fiche)>;

// Removes the record once `garde` lets it go, checked here inside the command's transaction.
Json supprimerFiche(Contexte& contexte, const DescriptionFiches& description, std::string_view id,
                    const GardeSuppression& garde);

}  // namespace nivoka
