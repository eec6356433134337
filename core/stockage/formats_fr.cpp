/*
 * Writes numbers, amounts and dates the French way. formatNombre rounds on decimal digits held as
 * text, through entierArrondi, instead of multiplying the double, so binary rounding errors do not
 * shift a half; it then splits off the fraction and groups the integer part. The date functions
 * rearrange a text or use the local fields given by dateHeureLocale.
 */
#include "stockage/formats_fr.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "stockage/dates.h"
#include "stockage/nombres.h"

namespace nivoka {

namespace {

constexpr const char* kEspaceFineInsecable = "\u202F";
constexpr const char* kTiret = "\u2014";

// Digits of round(|valeur| × 10^decimales), half away from zero on the shortest decimal writing.
std::string entierArrondi(double valeur, int decimales) {
  const auto [chiffres, exposant] = chiffresCourts(valeur);
  // Number of leading digits to keep. For 12.345 with 2 decimals, the digits are 12345 and the
  // exponent 2, so 4 are kept; the next digit is 5, and 1234 becomes 1235.
  const int garder = exposant + decimales;
  // The first digit lies below the one that decides the rounding, so the value rounds to 0.
  if (garder < 0) return "0";
  std::string resultat = chiffres.substr(0, std::min<size_t>(garder, chiffres.size()));
  // Short numbers are filled with zeros: 5 with 2 decimals gives 500.
  resultat.append(garder - resultat.size(), '0');
  const bool versLeHaut = static_cast<size_t>(garder) < chiffres.size() && chiffres[garder] >= '5';
  // When no digit is kept, a zero is needed for the carry: 0.005 with 2 decimals becomes 1, that
  // is 0.01.
  if (resultat.empty()) resultat = "0";
  if (versLeHaut) {
    int i = static_cast<int>(resultat.size()) - 1;
    while (i >= 0 && resultat[i] == '9') resultat[i--] = '0';
    // The carry ran through nothing but nines: 999 has become 000 and needs a leading 1.
    if (i < 0) {
      resultat.insert(resultat.begin(), '1');
    } else {
      ++resultat[i];
    }
  }
  return resultat;
}

std::string grouper(const std::string& entier) {
  std::string resultat;
  const size_t longueur = entier.size();
  for (size_t i = 0; i < longueur; ++i) {
    // A separator goes where a multiple of three digits remains: in 1234567, before the 2 and
    // before the 5.
    if (i > 0 && (longueur - i) % 3 == 0) resultat += kEspaceFineInsecable;
    resultat.push_back(entier[i]);
  }
  return resultat;
}

}  // namespace

std::string formatNombre(const Json& valeur, int decimales) {
  const double nombre = nombreJsDe(valeur);
  if (!std::isfinite(nombre)) return kTiret;
  // Negative zero also stops here, so it shows no sign.
  if (nombre == 0) return "0";
  std::string chiffres = entierArrondi(std::fabs(nombre), decimales);
  // Guarantees at least one integer digit before the split: "5" with 2 decimals becomes "005",
  // then "0" and "05".
  if (chiffres.size() <= static_cast<size_t>(decimales)) {
    chiffres.insert(0, decimales + 1 - chiffres.size(), '0');
  }
  std::string entier = chiffres.substr(0, chiffres.size() - decimales);
  std::string fraction = chiffres.substr(chiffres.size() - decimales);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const size_t premier = entier.find_first_not_of('0');
  entier = premier == std::string::npos ? "0" : entier.substr(premier);
  std::string texte = nombre < 0 ? "-" : "";
  texte += grouper(entier);
  if (!fraction.empty()) texte += "," + fraction;
  return texte;
}

std::string formatMontant(const Json& valeur) { return formatNombre(valeur, 0) + " FCFA"; }

std::string formatDateFr(const Json& date) {
  if (date.is_null()) return kTiret;
  if (!date.is_string()) return date.is_number() ? nombreJs(date.get<double>()) : kTiret;
  const std::string& texte = date.get_ref<const std::string&>();
  if (texte.empty()) return kTiret;
  // Only the shape is tested, so 2025-02-30 shows as 30/02/2025 and does not roll over as it does
  // in ajouterJours.
  if (!estDateIso(texte)) return texte;
  return texte.substr(8, 2) + "/" + texte.substr(5, 2) + "/" + texte.substr(0, 4);
}

std::string formatDateHeureFr(Instant instant) {
  static constexpr std::array<const char*, 12> kMois = {"janvier",   "février", "mars",     "avril",
                                                        "mai",       "juin",    "juillet",  "août",
                                                        "septembre", "octobre", "novembre", "décembre"};
  const DateHeureLocale local = dateHeureLocale(instant);
  char heure[8];
  std::snprintf(heure, sizeof heure, "%02d:%02d", local.heure, local.minute);
  return std::to_string(local.jour) + " " + kMois[local.mois - 1] + " " + std::to_string(local.annee) +
         " à " + heure;
}

}  // namespace nivoka
