#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "api/table_commandes.h"
#include "registre/liste_tenue.h"
#include "stockage/json_texte.h"

namespace nivoka {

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

// Registers `<module>.lister`, `<module>.enregistrer` {id, <formulaire>: the form's fields as typed} and
// `<module>.supprimer` {id}. A form that is missing, or a field of another kind, gets `illisible`.
struct FormulaireRegistre {
  std::string_view nom;
  std::span<const std::string_view> champs;
  std::string_view illisible;
};
void enregistrerCommandesRegistre(TableCommandes& table, std::string_view module,
                                  const RegistreParId& registre, Gestionnaire lister,
                                  const FormulaireRegistre& formulaire, Gestionnaire enregistrer);

// A new form's texts: every listed field empty, then the given defaults (today's date, a status…).
Json modeleRegistre(std::span<const std::string_view> champs, const Json& defauts);

// The pieces of a list answer every such screen reads: the accepted records and the warning.
Json avertissementRegistre(const RegistreParId& registre, const ListeTenue& liste);

}  // namespace nivoka
