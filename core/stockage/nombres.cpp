#include "stockage/nombres.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace nivoka {

namespace {

std::string_view sansEspaces(std::string_view texte) {
  auto espace = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!texte.empty() && espace(texte.front())) texte.remove_prefix(1);
  while (!texte.empty() && espace(texte.back())) texte.remove_suffix(1);
  return texte;
}

// "1 250" and "1 000 000,5" as the screens write them: the blanks that group the thousands (a space, a
// no-break space or a narrow no-break space) are taken out when they fall between groups of three digits of
// the whole part; a blank anywhere else ("1 0", "12 ,5") makes the text no number.
std::optional<std::string> sansGroupesDeMilliers(std::string_view texte) {
  constexpr std::string_view kSeparateurs[] = {" ", "\u00A0", "\u202F"};
  std::string sortie;
  size_t chiffresDuGroupe = 0;  // digits since the start of the whole part or the last separator
  bool groupe = false;          // a separator was met
  bool entier = true;           // still in the whole part
  for (size_t i = 0; i < texte.size();) {
    size_t longueur = 0;
    for (std::string_view separateur : kSeparateurs) {
      if (texte.substr(i, separateur.size()) == separateur) longueur = separateur.size();
    }
    if (longueur > 0) {
      const bool premierGroupe = !groupe && chiffresDuGroupe >= 1 && chiffresDuGroupe <= 3;
      if (!entier || !(premierGroupe || (groupe && chiffresDuGroupe == 3))) return std::nullopt;
      groupe = true;
      chiffresDuGroupe = 0;
      i += longueur;
      continue;
    }
    const char c = texte[i];
    if (c >= '0' && c <= '9') {
      ++chiffresDuGroupe;
    } else if (entier && (c == ',' || c == '.' || c == 'e' || c == 'E')) {
      if (groupe && chiffresDuGroupe != 3) return std::nullopt;
      entier = false;
    }
    sortie += c;
    ++i;
  }
  if (entier && groupe && chiffresDuGroupe != 3) return std::nullopt;
  return sortie;
}

// Decimal number with optional sign, fraction and exponent; the whole text must be used.
std::optional<double> lireDecimal(std::string_view texte) {
  if (texte.empty()) return std::nullopt;
  std::string_view corps = texte;
  if (corps.front() == '+') corps.remove_prefix(1);
  if (corps.empty() || corps.front() == '+') return std::nullopt;
  double valeur = 0;
  auto [fin, ec] = std::from_chars(corps.data(), corps.data() + corps.size(), valeur);
  if (fin != corps.data() + corps.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: JavaScript gives ±Infinity or 0.
    valeur = std::strtod(std::string(corps).c_str(), nullptr);
  } else if (ec != std::errc()) {
    return std::nullopt;
  }
  return valeur;
}

}  // namespace

ChiffresCourts chiffresCourts(double valeur) {
  char tampon[64];
  auto [fin, ec] = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::scientific);
  (void)ec;
  std::string_view texte(tampon, fin - tampon);
  const auto e = texte.find('e');
  ChiffresCourts resultat;
  for (char c : texte.substr(0, e)) {
    if (c != '.') resultat.chiffres.push_back(c);
  }
  while (resultat.chiffres.size() > 1 && resultat.chiffres.back() == '0') resultat.chiffres.pop_back();
  resultat.exposant = std::atoi(std::string(texte.substr(e + 1)).c_str()) + 1;
  return resultat;
}

double nombreJsDe(const Json& valeur) {
  if (valeur.is_null()) return 0;
  if (valeur.is_boolean()) return valeur.get<bool>() ? 1 : 0;
  if (valeur.is_number()) return valeur.get<double>();
  if (!valeur.is_string()) return std::numeric_limits<double>::quiet_NaN();
  std::string_view texte = sansEspaces(valeur.get_ref<const std::string&>());
  if (texte.empty()) return 0;
  if (texte == "Infinity" || texte == "+Infinity") return std::numeric_limits<double>::infinity();
  if (texte == "-Infinity") return -std::numeric_limits<double>::infinity();
  if (texte.size() > 2 && texte[0] == '0' && (texte[1] == 'x' || texte[1] == 'X')) {
    char* fin = nullptr;
    std::string chiffres(texte.substr(2));
    const double entier = static_cast<double>(std::strtoull(chiffres.c_str(), &fin, 16));
    return (fin && *fin == '\0' && !chiffres.empty()) ? entier : std::numeric_limits<double>::quiet_NaN();
  }
  for (char c : texte) {
    // from_chars would also take "inf" and "nan", which Number() does not.
    if (c == 'i' || c == 'I' || c == 'n' || c == 'N') return std::numeric_limits<double>::quiet_NaN();
  }
  return lireDecimal(texte).value_or(std::numeric_limits<double>::quiet_NaN());
}

std::optional<double> lireNombreSaisi(std::string_view texte) {
  auto groupe = sansGroupesDeMilliers(sansEspaces(texte));
  if (!groupe) return std::nullopt;
  std::string normalise = std::move(*groupe);
  for (char& c : normalise) {
    if (c == ',') c = '.';
  }
  for (char c : normalise) {
    const bool permis = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!permis) return std::nullopt;
  }
  auto valeur = lireDecimal(normalise);
  if (!valeur || !std::isfinite(*valeur)) return std::nullopt;
  return valeur;
}

}  // namespace nivoka
