#pragma once

#include <string>
#include <variant>

namespace nivoka {

// An expected failure: the French message the user reads. Carried as a value, never thrown.
struct Refus {
  std::string message;
};

// A value, or the refusal that stopped it.
template <class T>
using Resultat = std::variant<T, Refus>;

template <class T>
const Refus* refusDe(const Resultat<T>& resultat) {
  return std::get_if<Refus>(&resultat);
}

}  // namespace nivoka
