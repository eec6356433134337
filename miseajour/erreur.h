#pragma once

#include <stdexcept>

namespace nivoka::miseajour {

// Why a check or an installation stopped, in French, ready to follow "Vérification impossible : " or
// "Installation impossible : " on the page (no final full stop).
class ErreurMiseAJour : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace nivoka::miseajour
