/*
 * Builds the declarations of a command's arguments and reads a request's JSON against them.
 * lireArguments starts at the top-level object, lireObjet walks the declared fields, and
 * lireValeur judges one value's kind, calling lireObjet back for objects and lists. The recursion
 * therefore goes as deep as the declaration, however deep the request is. The first mismatch
 * writes its text into the shared `refuse` string, the levels above pass nullopt up without
 * changing it, and lireArguments turns it into a Refus.
 */
#include "api/arguments.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace nivoka {

namespace {

Argument argument(std::string nom, TypeArgument type, std::string refus, std::vector<Argument> champs = {}) {
  return {.nom = std::move(nom), .type = type, .refus = std::move(refus), .champs = std::move(champs)};
}

// An object's own refusal is not passed down: its fields receive the command's `parDefaut`, so a
// wrong field without a text of its own answers the command's text even inside an object that has
// one. The result refers to one of the two parameters and must not outlive them.
const std::string& refusDe(const Argument& argument, const std::string& parDefaut) {
  return argument.refus.empty() ? parDefaut : argument.refus;
}

std::optional<Json> lireObjet(const std::vector<Argument>& champs, const Json& objet,
                              const std::string& parDefaut, std::string& refuse);

// The value as the command reads it, or nullopt with `refuse` set. `parDefaut` is the command's refusal.
std::optional<Json> lireValeur(const Argument& argument, const Json& valeur, const std::string& parDefaut,
                               std::string& refuse) {
  auto mauvais = [&]() -> std::optional<Json> {
    refuse = refusDe(argument, parDefaut);
    return std::nullopt;
  };
  switch (argument.type) {
    case TypeArgument::Texte:
      if (!valeur.is_string()) return mauvais();
      return valeur;
    case TypeArgument::TexteOuNombre:
      if (!valeur.is_number() && !valeur.is_string()) return mauvais();
      return valeur;
    case TypeArgument::Booleen:
      if (!valeur.is_boolean()) return mauvais();
      return valeur;
    case TypeArgument::Textes:
      if (!valeur.is_array() ||
          !std::all_of(valeur.begin(), valeur.end(), [](const Json& element) { return element.is_string(); }))
        return mauvais();
      return valeur;
    case TypeArgument::Objet:
      if (!valeur.is_object()) return mauvais();
      return lireObjet(argument.champs, valeur, parDefaut, refuse);
    case TypeArgument::Liste: {
      if (!valeur.is_array()) return mauvais();
      Json lus = Json::array();
      for (const Json& element : valeur) {
        if (!element.is_object()) return mauvais();
        auto lu = lireObjet(argument.champs, element, parDefaut, refuse);
        // `refuse` already holds the text of the field that failed; calling mauvais() here would
        // replace it with the list's own.
        if (!lu) return std::nullopt;
        lus.push_back(std::move(*lu));
      }
      return lus;
    }
  }
  // Every enumerator returns above, so this is reached only by a value outside the enumeration.
  return mauvais();
}

// Checked in declared order (the first wrong one answers), kept in the order received: an object the
// command stores as it came (a town a service described) keeps its text.
std::optional<Json> lireObjet(const std::vector<Argument>& champs, const Json& objet,
                              const std::string& parDefaut, std::string& refuse) {
  // The first pass decides which refusal is answered, the second the order of the result. With
  // `id` declared before `confirme`, {"confirme":0,"id":1} answers for `id`.
  Json declares = Json::object();
  for (const Argument& champ : champs) {
    const auto trouve = objet.find(champ.nom);
    // Skipped before the kind is judged, so nothing is required at this stage: a command must
    // itself handle a missing key.
    if (trouve == objet.end() || trouve->is_null()) continue;
    auto lu = lireValeur(champ, *trouve, parDefaut, refuse);
    if (!lu) return std::nullopt;
    declares[champ.nom] = std::move(*lu);
  }
  Json lus = Json::object();
  for (const auto& [nom, valeur] : objet.items()) {
    // A name occurs once in an object, so its value can be moved out of `declares`.
    if (const auto lu = declares.find(nom); lu != declares.end()) lus[nom] = std::move(*lu);
  }
  return lus;
}

}  // namespace

Argument texte(std::string nom, std::string refus) {
  return argument(std::move(nom), TypeArgument::Texte, std::move(refus));
}
Argument nombre(std::string nom, std::string refus) {
  return argument(std::move(nom), TypeArgument::TexteOuNombre, std::move(refus));
}
// Checked exactly as nombre is; the declaration keeps no trace of which of the two was called.
Argument texteTape(std::string nom, std::string refus) {
  return argument(std::move(nom), TypeArgument::TexteOuNombre, std::move(refus));
}
Argument booleen(std::string nom, std::string refus) {
  return argument(std::move(nom), TypeArgument::Booleen, std::move(refus));
}
Argument textes(std::string nom, std::string refus) {
  return argument(std::move(nom), TypeArgument::Textes, std::move(refus));
}
Argument objet(std::string nom, std::vector<Argument> champs, std::string refus) {
  return argument(std::move(nom), TypeArgument::Objet, std::move(refus), std::move(champs));
}
Argument liste(std::string nom, std::vector<Argument> champs, std::string refus) {
  return argument(std::move(nom), TypeArgument::Liste, std::move(refus), std::move(champs));
}

// Names are not compared: if both lists declare the same one, lireObjet checks the value against
// each in turn and keeps the later reading.
std::vector<Argument> joindre(std::vector<Argument> premiers, std::vector<Argument> suivants) {
  for (Argument& champ : suivants) premiers.push_back(std::move(champ));
  return premiers;
}

Resultat<Json> lireArguments(const Signature& signature, const Json& arguments) {
  if (!arguments.is_object()) return Refus{signature.refus};
  std::string refuse;
  auto lus = lireObjet(signature.arguments, arguments, signature.refus, refuse);
  if (!lus) return Refus{refuse};
  return std::move(*lus);
}

}  // namespace nivoka
