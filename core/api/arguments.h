#pragma once

#include <string>
#include <vector>

#include "api/resultat.h"
#include "stockage/json_texte.h"

namespace nivoka {

// What a command takes, declared once beside it: each argument's name and JSON kind, and the refusal the
// user reads when a request gives it another kind. The table checks the arguments against it before the
// command runs, and the command sees only what it declared, so that no engine text about a type ever
// reaches a user and a test can send every argument of every command with every wrong kind.

// Said of an argument of the wrong kind where the module has no text of its own for it.
inline constexpr const char* kRequeteInvalide = "Requête invalide.";

enum class TypeArgument {
  Texte,          // a JSON text
  TexteOuNombre,  // what a form's field sends: a text, or a number (read by nombreSaisiDe or texteAffiche)
  Booleen,        // true or false
  Textes,         // a list of texts
  Objet,          // an object whose fields are declared in turn
  Liste,          // a list of such objects
};

struct Argument {
  std::string nom;
  TypeArgument type = TypeArgument::Texte;
  // Said when it has another kind (an object's fields have their own); empty: the command's.
  std::string refus;
  // The fields of an object, or of each object of a list.
  std::vector<Argument> champs;
};

Argument texte(std::string nom, std::string refus = {});
// A number as a form sends it: a JSON number, or the text typed, read strictly by nombreSaisiDe.
Argument nombre(std::string nom, std::string refus = {});
// A text stored as typed, where a number is taken as its text (texteAffiche).
Argument texteTape(std::string nom, std::string refus = {});
Argument booleen(std::string nom, std::string refus = {});
Argument textes(std::string nom, std::string refus = {});
Argument objet(std::string nom, std::vector<Argument> champs, std::string refus = {});
Argument liste(std::string nom, std::vector<Argument> champs, std::string refus = {});

// Text fields of those names, each with that refusal.
template <class Noms>
std::vector<Argument> champsTextes(const Noms& noms, const std::string& refus = {}) {
  std::vector<Argument> champs;
  for (const auto& nom : noms) champs.push_back(texte(std::string(nom), refus));
  return champs;
}

template <class Noms>
std::vector<Argument> champsTapes(const Noms& noms, const std::string& refus = {}) {
  std::vector<Argument> champs;
  for (const auto& nom : noms) champs.push_back(texteTape(std::string(nom), refus));
  return champs;
}

// The fields of `premiers`, then those of `suivants`.
std::vector<Argument> joindre(std::vector<Argument> premiers, std::vector<Argument> suivants);

struct Signature {
  std::vector<Argument> arguments;
  // Said of an argument of the wrong kind that names no text of its own.
  std::string refus = kRequeteInvalide;
};

// The arguments as the command reads them: the declared ones, each of its kind, objects holding only
// their declared fields; a null counts as absent and undeclared names are left out. The refusal of the
// first argument, in declared order, of another kind.
Resultat<Json> lireArguments(const Signature& signature, const Json& arguments);

}  // namespace nivoka
