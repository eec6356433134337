#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {

// Reading what a form sends and what a stored record holds, the same way in every module. Forms are
// read strictly (a typed number must be a whole number text); stored records leniently, the way the
// page read them.

// A text value; anything that is not a text reads as "".
std::string texteDe(const Json& valeur);

// A text field of an object; a missing field, or one that is not a text, reads as "".
std::string champTexte(const Json& objet, std::string_view champ);

// A true-or-false field: `siAbsent` when it is missing or not a boolean.
bool booleenSaisi(const Json& objet, std::string_view champ, bool siAbsent = false);

// An object field (a form inside a command's arguments), or an empty object when it is missing or not
// an object.
const Json& objetSaisi(const Json& objet, std::string_view champ);

// A list field, or an empty list when it is missing or not a list.
const Json& listeSaisie(const Json& objet, std::string_view champ);

// A value as screens, forms and searches show it: a text as itself, a number as JavaScript writes it,
// anything else "".
std::string texteAffiche(const Json& valeur);
std::string texteAffiche(const Json& objet, std::string_view champ);

// A value as an edit form starts from it: a number written the French way, with a decimal comma and no
// grouping ("1,5", "12345,67"), which the form's reader takes back as it is; a text as itself; anything
// else "".
std::string texteFormulaire(const Json& valeur);
std::string texteFormulaire(const Json& objet, std::string_view champ);

// Without the blanks around it.
std::string sansBlancs(std::string_view texte);

// Every blank taken out, wherever it stands: spaces, tabs, line breaks, the no-break and narrow no-break
// spaces and the other Unicode spaces ("1 250" with any of them between the thousands is "1250").
std::string sansAucunBlanc(std::string_view texte);

// True for a text made only of blanks (or empty).
bool estBlanc(std::string_view texte);

// A number typed in a form: a JSON number must be finite; a text is read strictly ("7,2" yes, "7abc",
// "Infinity" and "" no). nullopt when the field is missing or not a number.
std::optional<double> nombreSaisiDe(const Json& objet, std::string_view champ);

// The same, where an empty or missing field gives `siVide` (nullopt: the field is required).
std::optional<double> nombreFormulaire(const Json& formulaire, std::string_view champ,
                                       std::optional<double> siVide = std::nullopt);

// A calendar date a user may give: YYYY-MM-DD naming a real day (no 2024-02-30, no 2026-13-01) of the
// years 1900 to 2100.
bool estDateValide(std::string_view date);

// A date typed the French way, D/M/YYYY (one or two digits for the day and the month, blanks around
// allowed), written YYYY-MM-DD without judging the day: "31/02/2026" gives "2026-02-31", which the
// module's check refuses with its own message. nullopt for any other text.
std::optional<std::string> dateFrancaiseEnIso(std::string_view texte);

// The arguments of a command with every date its forms send typed the French way — the text fields named
// "date", "date" followed by a capital ("dateEmpoissonnement") or "prochainRappel", at any depth — written
// YYYY-MM-DD, as records store them; nullopt when none is typed that way.
std::optional<Json> datesSaisiesEnIso(const Json& arguments);

// A stored number read leniently: a finite number as it is, anything else converted the way the page's
// Number() did, and 0 when that gives no finite number (missing, empty text, a word, "Infinity").
double nombreLu(const Json& valeur);
// The same for a field of a record; a missing field reads 0.
double nombreLu(const Json& objet, std::string_view champ);

// A stored number field read as Number() read it (nombreJsDe); a missing field is NaN, as
// Number(undefined) was.
double nombreStocke(const Json& objet, std::string_view champ);

// A quantity typed into a stored record: a finite JSON number, or a non-blank text that reads as a number
// once every blank is taken out and the first comma made the decimal point ("1 000,5" is 1000.5).
// Anything else is no quantity ("", "abc", "Infinity", "1e999", a boolean).
std::optional<double> quantiteTapee(const Json& valeur);

// The record's listed fields that are not empty, as a list search compares them.
std::vector<std::string> champsNonVides(const Json& enregistrement,
                                        std::initializer_list<std::string_view> champs);

// The listed fields a form sent, as texts stored as typed; fields it did not send are left out.
Json champsSaisis(const Json& formulaire, std::span<const std::string_view> champs);

// True when `texte` is one of `textes` (the choices a form offers, the values a register knows).
template <class Textes>
bool estParmi(const Textes& textes, std::string_view texte) {
  return std::find(std::begin(textes), std::end(textes), texte) != std::end(textes);
}

}  // namespace nivoka
