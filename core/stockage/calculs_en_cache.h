#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "stockage/magasin.h"

namespace nivoka {

// The value `calculer` gives from the texts of `cles` (storage keys), computed once and kept until one
// of those keys is written (or a rollback, or another process's write): a summary that a screen or the
// sidebar asks for after every command then costs nothing while its registers stay the same. `nom`
// names one kind of value (one type T).
template <class T, class Calcul>
std::shared_ptr<const T> calculMemorise(const Magasin& magasin, std::string_view nom,
                                        std::span<const std::string_view> cles, Calcul&& calculer) {
  if (auto garde = magasin.calculEnCache(nom)) return std::static_pointer_cast<const T>(garde);
  auto valeur = std::make_shared<const T>(std::forward<Calcul>(calculer)());
  magasin.mettreCalculEnCache(nom, cles, valeur);
  return valeur;
}

}  // namespace nivoka
