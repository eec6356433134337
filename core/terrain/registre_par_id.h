#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "registre/liste_tenue.h"
#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;
class Magasin;

// What the field registers keyed by `id` share (training sessions, quality checks, deliveries,
// processing batches): records created, replaced whole and deleted by `id`, the list rewritten with every
// element its reader skips kept in place.
struct RegistreParId {
  std::string_view cle;
  Lisible lisible;
  bool nouveauxEnTete = false;  // new records first (else appended)
  std::string_view cree;        // success messages
  std::string_view modifie;
  std::string_view supprime;
  std::string_view echecEcriture;     // the write was refused, or the stored list is unreadable
  std::string_view echecSuppression;  // the same for a deletion
  std::string_view illisible;         // what the screen says of an unreadable stored list
};

ListeTenue lireRegistre(const Magasin& magasin, const RegistreParId& registre);

// Creates (empty `id`: a new UUID) or replaces the record with that `id` among the accepted ones by
// `construire(id)`, already checked. The answer holds the message, or the failure text.
Json enregistrerParId(Contexte& contexte, const RegistreParId& registre, std::string_view id,
                      const std::function<Json(const std::string& id)>& construire);

Json supprimerParId(Contexte& contexte, const RegistreParId& registre, std::string_view id);

// The pieces of a list answer every such screen reads: the accepted records and the warning.
Json avertissementRegistre(const RegistreParId& registre, const ListeTenue& liste);

}  // namespace nivoka
