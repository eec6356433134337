#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {

class DonneesLots;

// What the health form starts from and offers: the texts of its fields, the targets it lists.

// A batch as the form offers it: "{libelleLot} · {espece} ({effectif} poissons)".
std::string libelleChoixLot(const Json& lot, const DonneesLots& donnees);

class CiblesFormulaire {
 public:
  // `lots` holds every running batch and the other batches forms name. A screen that holds only some
  // running batches gives the ids of all of them, in stored order, as `enCours`.
  CiblesFormulaire(const Json& lots, const Json& geniteurs, const DonneesLots& donnees,
                   const std::vector<std::string>* enCours = nullptr);

  // "Choisir un géniteur", then the active breeders as "{libelleGeniteur} · {espece} {sexe}".
  const Json& geniteurs() const { return geniteurs_; }
  // The first running batch in stored order: a new record's default target.
  const std::string& premierLot() const { return premierLot_; }

  // The target of a form that the lists above do not offer (an ended batch, a breeder that left, a
  // record gone), so that the form can still show it; null when offered or not set.
  Json lotActuel(const Json& formulaire) const;
  Json geniteurActuel(const Json& formulaire) const;

 private:
  const Json& tousLots_;
  const Json& tousGeniteurs_;
  const DonneesLots& donnees_;
  std::unordered_set<std::string> lotsOfferts_;
  Json geniteurs_ = Json::array();
  std::string premierLot_;
};

// A new record's form: the given type and status, today, the default batch, every other field empty
// or 0; the mode is "Autre" for a mortality, else "Bain (balnéation)".
Json formulaireNouveau(std::string_view type, std::string_view statut, const std::string& aujourdhui,
                       const std::string& lotId);

// A stored record as its edit form shows it: every field as a text.
Json formulaireDe(const Json& intervention);

// The follow-up of a reminder: the reminded record's type, target, motif, product, dose, mode and
// intervenant; dated on the reminder (today once it is past), done when due, else planned.
Json formulaireRappel(const Json& intervention, const std::string& aujourdhui);

// The fixed lists of the form: types, statuses, targets, modes, suggested causes.
Json listesFormulaire();

}  // namespace nivoka
