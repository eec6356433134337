/*
 * Turns the JSON of forms and stored records into texts, numbers, booleans and dates, answering a
 * fallback or nullopt when a field is missing or of another kind. Single named fields are looked
 * up by `champ`, then handed to a reader of values. Strict number readers end in `lireNombreSaisi`
 * and can refuse; lenient ones end in `nombreJsDe` and give 0 or NaN. Typed dates take their own
 * path: `datesSaisiesEnIso` walks a command's arguments and `dateFrancaiseEnIso` rewrites each
 * date, leaving `estDateValide` to judge the day.
 */
#include "stockage/saisie.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "stockage/dates.h"
#include "stockage/nombres.h"

namespace nivoka {

namespace {

constexpr std::string_view kBlancs = " \t\r\n\f\v";

// The pointer looks into `objet` and holds only while that value lives unchanged. A field present
// with JSON null gives a pointer, not nullptr, so callers can tell null from missing.
const Json* champ(const Json& objet, std::string_view nom) {
  if (!objet.is_object()) return nullptr;
  auto it = objet.find(nom);
  return it == objet.end() ? nullptr : &*it;
}

}  // namespace

// Nothing is converted: the number 12 reads as "" here, where `texteAffiche` gives "12".
std::string texteDe(const Json& valeur) { return valeur.is_string() ? valeur.get<std::string>() : ""; }

std::string champTexte(const Json& objet, std::string_view nom) {
  const Json* valeur = champ(objet, nom);
  return valeur ? texteDe(*valeur) : "";
}

// There is no truthiness: the number 1 or the text "true" gives `siAbsent`, as a missing field
// does.
bool booleenSaisi(const Json& objet, std::string_view nom, bool siAbsent) {
  const Json* valeur = champ(objet, nom);
  return valeur && valeur->is_boolean() ? valeur->get<bool>() : siAbsent;
}

const Json& objetSaisi(const Json& objet, std::string_view nom) {
  // Static because the function answers a reference: a local empty object would be gone on return.
  // For the same reason a found field must not outlive `objet`.
  static const Json kVide = Json::object();
  const Json* valeur = champ(objet, nom);
  return valeur && valeur->is_object() ? *valeur : kVide;
}

const Json& listeSaisie(const Json& objet, std::string_view nom) {
  static const Json kVide = Json::array();
  const Json* valeur = champ(objet, nom);
  return valeur && valeur->is_array() ? *valeur : kVide;
}

std::string texteAffiche(const Json& valeur) {
  if (valeur.is_string()) return valeur.get<std::string>();
  // Integers pass through double, so beyond 2^53 they are rounded, as JavaScript's own numbers
  // are.
  if (valeur.is_number()) return nombreJs(valeur.get<double>());
  return "";
}

std::string texteAffiche(const Json& objet, std::string_view nom) {
  const Json* valeur = champ(objet, nom);
  return valeur ? texteAffiche(*valeur) : "";
}

std::string texteFormulaire(const Json& valeur) {
  std::string texte = texteAffiche(valeur);
  // Only a number has its point replaced: a stored text such as "1.5" must come back as it was
  // typed.
  if (valeur.is_number()) std::replace(texte.begin(), texte.end(), '.', ',');
  return texte;
}

std::string texteFormulaire(const Json& objet, std::string_view nom) {
  const Json* valeur = champ(objet, nom);
  return valeur ? texteFormulaire(*valeur) : "";
}

std::string sansBlancs(std::string_view texte) {
  const auto debut = texte.find_first_not_of(kBlancs);
  // A text of blanks has no first character to keep, and `substr` would throw on npos.
  if (debut == std::string_view::npos) return "";
  const auto fin = texte.find_last_not_of(kBlancs);
  // For " 7,2 " `debut` is 1 and `fin` is 3, so 3 - 1 + 1 = 3 bytes are kept.
  return std::string(texte.substr(debut, fin - debut + 1));
}

std::string sansAucunBlanc(std::string_view texte) {
  // The blanks a JavaScript pattern \s matches, as UTF-8.
  constexpr std::string_view kAutresBlancs[] = {
      "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007",
      "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000", "\uFEFF"};
  std::string resultat;
  resultat.reserve(texte.size());
  for (size_t i = 0; i < texte.size();) {
    if (kBlancs.find(texte[i]) != std::string_view::npos) {
      ++i;
      continue;
    }
    size_t longueur = 0;
    // Each blank is compared with the bytes at `i`; `substr` shortens itself near the end, so
    // nothing is read past the text. Valid UTF-8 cannot match in the middle of a letter, so
    // copying the other bytes one by one keeps letters whole.
    for (std::string_view blanc : kAutresBlancs) {
      if (texte.substr(i, blanc.size()) == blanc) longueur = blanc.size();
    }
    if (longueur > 0) {
      i += longueur;
      continue;
    }
    resultat.push_back(texte[i++]);
  }
  return resultat;
}

bool estBlanc(std::string_view texte) { return texte.find_first_not_of(kBlancs) == std::string_view::npos; }

// More tolerant than `nombreSaisiDe`, which hands the text over with its blanks: "1 0" is 10 here
// and refused there.
std::optional<double> quantiteTapee(const Json& valeur) {
  if (valeur.is_number()) {
    const double nombre = valeur.get<double>();
    return std::isfinite(nombre) ? std::optional<double>(nombre) : std::nullopt;
  }
  if (!valeur.is_string() || estBlanc(valeur.get_ref<const std::string&>())) return std::nullopt;
  return lireNombreSaisi(sansAucunBlanc(valeur.get_ref<const std::string&>()));
}

std::optional<double> nombreSaisiDe(const Json& objet, std::string_view nom) {
  const Json* valeur = champ(objet, nom);
  if (!valeur) return std::nullopt;
  if (valeur->is_number()) {
    const double nombre = valeur->get<double>();
    return std::isfinite(nombre) ? std::optional<double>(nombre) : std::nullopt;
  }
  if (valeur->is_string()) return lireNombreSaisi(valeur->get_ref<const std::string&>());
  return std::nullopt;
}

// `siVide` stands in for an absent answer, never for a wrong one: "7abc" gives nullopt even when a
// default exists, so the caller can refuse it. Blank texts must be caught before `nombreSaisiDe`,
// which would give nullopt for them too.
std::optional<double> nombreFormulaire(const Json& formulaire, std::string_view nom,
                                       std::optional<double> siVide) {
  const Json* valeur = champ(formulaire, nom);
  if (!valeur || valeur->is_null()) return siVide;
  if (valeur->is_string() && estBlanc(valeur->get_ref<const std::string&>())) return siVide;
  return nombreSaisiDe(formulaire, nom);
}

bool estDateValide(std::string_view date) {
  // The calendar rolls a day past the month's end over, and answers nothing outside the allowed years:
  // only a real day of those years comes back unchanged.
  return estDateIso(date) && ajouterJours(date, 0) == date;
}

// `rang` is shared by the three calls of `partie`, so they must run in the order day, month, year.
// For "3/1/2027" it goes to 2, 4, then 8, the text's length, giving "2027-01-03".
std::optional<std::string> dateFrancaiseEnIso(std::string_view texte) {
  const std::string date = sansBlancs(texte);
  std::size_t rang = 0;
  // Up to `maximum` digits, at least `minimum`, then the separator expected (none after the year).
  const auto partie = [&](std::size_t minimum, std::size_t maximum,
                          bool barre) -> std::optional<std::string> {
    const std::size_t debut = rang;
    while (rang < date.size() && rang - debut < maximum && date[rang] >= '0' && date[rang] <= '9') ++rang;
    if (rang - debut < minimum) return std::nullopt;
    std::string chiffres = date.substr(debut, rang - debut);
    if (barre) {
      // "03/001/2027" stops here: the month takes "00" and the next character is "1", not the
      // slash.
      if (rang >= date.size() || date[rang] != '/') return std::nullopt;
      ++rang;
    }
    return chiffres.size() == 1 ? "0" + chiffres : chiffres;
  };
  const auto jour = partie(1, 2, true);
  const auto mois = jour ? partie(1, 2, true) : std::nullopt;
  const auto annee = mois ? partie(4, 4, false) : std::nullopt;
  // The whole text must be used up: "03/01/20271" leaves `rang` at 10 of 11 characters and is
  // refused.
  if (!annee || rang != date.size()) return std::nullopt;
  return *annee + "-" + *mois + "-" + *jour;
}

namespace {

// The size test must come before `cle[4]` is read. "dateDebut" passes; "dates" and "datation" do
// not.
bool estChampDate(std::string_view cle) {
  return cle == "date" || cle == "prochainRappel" ||
         (cle.size() > 4 && cle.starts_with("date") && cle[4] >= 'A' && cle[4] <= 'Z');
}

// Walks the arguments (their nesting is bounded before they are parsed); with `convertir`, rewrites the
// dates it finds. True when one was found.
template <class Valeur>
bool parcourirDates(Valeur& valeur, bool convertir) {
  bool trouve = false;
  if (valeur.is_object()) {
    for (auto it = valeur.begin(); it != valeur.end(); ++it) {
      if (it->is_string() && estChampDate(it.key())) {
        const auto iso = dateFrancaiseEnIso(it->template get_ref<const std::string&>());
        // A text that is not a French date stays as sent, for the command's own check to judge.
        if (!iso) continue;
        trouve = true;
        // The search pass runs on a const value, for which this assignment would not compile.
        if constexpr (!std::is_const_v<Valeur>) {
          if (convertir) *it = *iso;
        }
        // A search can stop at the first date; a conversion has to visit them all.
        if (!convertir) return true;
      } else if (it->is_structured() && parcourirDates(*it, convertir)) {
        trouve = true;
        if (!convertir) return true;
      }
    }
  } else if (valeur.is_array()) {
    // Texts standing directly in a list have no field name, so only nested objects and lists are
    // looked into.
    for (auto& element : valeur) {
      if (element.is_structured() && parcourirDates(element, convertir)) {
        trouve = true;
        if (!convertir) return true;
      }
    }
  }
  return trouve;
}

}  // namespace

// The read-only pass comes first so that arguments without such a date are not copied.
std::optional<Json> datesSaisiesEnIso(const Json& arguments) {
  if (!parcourirDates(arguments, false)) return std::nullopt;
  Json convertis = arguments;
  parcourirDates(convertis, true);
  return convertis;
}

double nombreLu(const Json& valeur) {
  if (valeur.is_number()) {
    const double nombre = valeur.get<double>();
    if (std::isfinite(nombre)) return nombre;
  }
  // A non-finite JSON number also comes through here and ends as 0, like a word; `true` gives 1.
  const double converti = nombreJsDe(valeur);
  return std::isfinite(converti) ? converti : 0;
}

double nombreLu(const Json& objet, std::string_view nom) {
  const Json* valeur = champ(objet, nom);
  return valeur ? nombreLu(*valeur) : 0;
}

// Null and missing differ here: a null field gives 0, a missing one NaN.
double nombreStocke(const Json& objet, std::string_view nom) {
  const Json* valeur = champ(objet, nom);
  return valeur ? nombreJsDe(*valeur) : std::numeric_limits<double>::quiet_NaN();
}

std::vector<std::string> champsNonVides(const Json& enregistrement,
                                        std::initializer_list<std::string_view> champs) {
  std::vector<std::string> textes;
  for (std::string_view nom : champs) {
    const Json* valeur = champ(enregistrement, nom);
    if (!valeur) continue;
    std::string texte = texteAffiche(*valeur);
    // The number 0 is shown as "0" and therefore kept; null and booleans show as "" and drop out.
    if (!texte.empty()) textes.push_back(std::move(texte));
  }
  return textes;
}

Json champsSaisis(const Json& formulaire, std::span<const std::string_view> champs) {
  Json saisie = Json::object();
  for (std::string_view nom : champs) {
    // A field sent as null or as a boolean is stored as "", which differs from leaving it out.
    if (formulaire.contains(nom)) saisie[std::string(nom)] = texteAffiche(formulaire, nom);
  }
  return saisie;
}

}  // namespace nivoka
