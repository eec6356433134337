#pragma once

// Every argument a command declares, nested fields included, with every JSON kind it does not take: the
// requests the tests of the command tables send, each with the refusal its signature names.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "api/arguments.h"

namespace nivoka::essais {

// The values of the kinds an argument does not take; null stands for a missing argument.
inline std::vector<Json> valeursRefusees(TypeArgument type) {
  switch (type) {
    case TypeArgument::Texte:
      return {1, true, Json::object(), Json::array()};
    case TypeArgument::TexteOuNombre:
      return {false, Json::object(), Json::array({"1"})};
    case TypeArgument::Booleen:
      return {"true", 0, Json::object(), Json::array()};
    case TypeArgument::Textes:
      return {"a", 1, true, Json::object(), Json::array({"a", 2}), Json::array({Json::object()})};
    case TypeArgument::Objet:
      return {"a", 1, true, Json::array()};
    case TypeArgument::Liste:
      return {"a", 1, true, Json::object(), Json::array({"a"})};
  }
  return {};
}

struct EnvoiRefuse {
  Json arguments;
  std::string attendu;
};

namespace detail {

inline void envoisRefuses(const std::vector<Argument>& arguments, const std::string& parDefaut,
                          const std::function<Json(Json)>& placer, std::vector<EnvoiRefuse>& resultat) {
  for (const Argument& argument : arguments) {
    const std::string attendu = argument.refus.empty() ? parDefaut : argument.refus;
    auto ici = [&](Json valeur) { return placer(Json{{argument.nom, std::move(valeur)}}); };
    for (Json valeur : valeursRefusees(argument.type)) resultat.push_back({ici(std::move(valeur)), attendu});
    if (argument.type == TypeArgument::Objet) envoisRefuses(argument.champs, parDefaut, ici, resultat);
    if (argument.type == TypeArgument::Liste) {
      envoisRefuses(
          argument.champs, parDefaut, [&](Json objet) { return ici(Json::array({std::move(objet)})); },
          resultat);
    }
  }
}

}  // namespace detail

// Each wrong value of each argument, placed inside the objects (and lists) that hold it.
inline std::vector<EnvoiRefuse> envoisRefuses(const Signature& signature) {
  std::vector<EnvoiRefuse> resultat;
  detail::envoisRefuses(
      signature.arguments, signature.refus, [](Json arguments) { return arguments; }, resultat);
  return resultat;
}

// A text the engine writes about types (in English) would show here.
inline bool texteDuMoteur(const std::string& message) {
  for (const char* mot : {"json", "exception", "type must", "type_error", "Erreur inattendue"}) {
    if (message.find(mot) != std::string::npos) return true;
  }
  return false;
}

}  // namespace nivoka::essais
