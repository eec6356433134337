/*
 * Converts between calendar texts, instants and the dates shown to the user. A text date goes
 * through lireDate into sys_days, a plain day count with no time zone, so shifts and differences
 * are integer work, and ecrireDate turns the count back into text. Local dates and hours go
 * through tmLocal, which applies the process time zone, while horodatageIso and instantIso stay in
 * UTC. Input that cannot be read comes back as an empty text, as nullopt or unchanged, depending
 * on the function.
 */
#include "stockage/dates.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace nivoka {

namespace {

using namespace std::chrono;

// Relies on estDateIso for the length and the digits, so nombre can index the text and subtract
// '0' without checking again.
std::optional<sys_days> lireDate(std::string_view date) {
  if (!estDateIso(date)) return std::nullopt;
  auto nombre = [&](size_t debut, size_t longueur) {
    int valeur = 0;
    for (size_t i = debut; i < debut + longueur; ++i) valeur = valeur * 10 + (date[i] - '0');
    return valeur;
  };
  const int m = nombre(5, 2);
  const int j = nombre(8, 2);
  // The upper bound is 31 for every month, because the day is added to the 1st instead of being
  // checked against the month: 2025-02-30 is 1 February plus 29 days, so 2 March.
  if (m < 1 || m > 12 || j < 1 || j > 31) return std::nullopt;
  // A day past the month's end rolls over into the next month, as the page's Date did.
  return sys_days{year{nombre(0, 4)} / month{static_cast<unsigned>(m)} / 1d} + days{j - 1};
}

std::string ecrireDate(sys_days jour) {
  const year_month_day ymd{jour};
  char tampon[48];
  std::snprintf(tampon, sizeof tampon, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return tampon;
}

std::tm tmLocal(Instant instant) {
  const std::time_t secondes = system_clock::to_time_t(instant);
  std::tm local{};
  // localtime_r fills the caller's own structure, where localtime would return one shared buffer.
  localtime_r(&secondes, &local);
  return local;
}

}  // namespace

// Tests the shape only: 2025-13-01 passes here and is refused later by lireDate.
bool estDateIso(std::string_view date) {
  // The length comes first, so the fixed positions read after it exist.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (date[i] < '0' || date[i] > '9') return false;
  }
  return true;
}

std::string dateDuJour(const Horloge& horloge) {
  const std::tm local = tmLocal(horloge.maintenant());
  char tampon[48];
  // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
  std::snprintf(tampon, sizeof tampon, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return tampon;
}

// floor goes down to the start of the UTC day even before 1970, where a cast would round towards
// zero and give the following day.
std::string dateDuJourUtc(const Horloge& horloge) { return ecrireDate(floor<days>(horloge.maintenant())); }

std::string ajouterJours(std::string_view date, double jours) {
  auto depart = lireDate(date);
  if (!depart || !std::isfinite(jours)) return "";
  // Any shift longer than the whole span of allowed years lands outside it: checked before the conversion
  // to a whole number, which a huge n would overflow.
  constexpr double kEtendue = (kDerniereAnnee - kPremiereAnnee + 2) * 366.0;
  // Halves go upward, not away from zero: 2.5 gives 3, but -0.5 gives 0.
  const double arrondi = std::floor(jours + 0.5);
  if (std::fabs(arrondi) > kEtendue) return "";
  // The shift is at most 202 × 366 = 73932 days here, so both the conversion to long and the
  // resulting year stay in range.
  const sys_days arrivee = *depart + days{static_cast<long>(arrondi)};
  const int annee = static_cast<int>(year_month_day{arrivee}.year());
  // Only the arrival is tested against the allowed years; a start outside them is accepted if the
  // shift brings it inside.
  if (annee < kPremiereAnnee || annee > kDerniereAnnee) return "";
  return ecrireDate(arrivee);
}

std::optional<long> ecartJours(std::string_view a, std::string_view b) {
  auto debut = lireDate(a);
  auto fin = lireDate(b);
  if (!debut || !fin) return std::nullopt;
  return static_cast<long>((*fin - *debut).count());
}

std::string horodatageIso(Instant instant) {
  // Flooring keeps the time of day between 0 and 24 hours, also for instants before 1970.
  const auto jour = floor<days>(instant);
  const year_month_day ymd{jour};
  const hh_mm_ss heure{instant - jour};
  char tampon[64];
  std::snprintf(tampon, sizeof tampon, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<long>(heure.hours().count()), static_cast<long>(heure.minutes().count()),
                static_cast<long>(heure.seconds().count()));
  std::string texte = tampon;
  char millis[8];
  std::snprintf(millis, sizeof millis, ".%03ld", static_cast<long>(heure.subseconds().count()));
  // The milliseconds go in just before the final Z: "09:15:02Z" becomes "09:15:02.123Z".
  texte.insert(texte.size() - 1, millis);
  return texte;
}

DateHeureLocale dateHeureLocale(Instant instant) {
  const std::tm local = tmLocal(instant);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::optional<Instant> instantIso(std::string_view texte) {
  // The two accepted lengths are 19 characters plus "Z", or 19 plus ".123" plus "Z". The length is
  // tested before any position below is read.
  const bool avecMillis = texte.size() == 24 && texte[19] == '.';
  if (!(texte.size() == 20 || avecMillis) || texte[10] != 'T' || texte[13] != ':' || texte[16] != ':' ||
      texte.back() != 'Z') {
    return std::nullopt;
  }
  const auto jour = lireDate(texte.substr(0, 10));
  int champs[4] = {0, 0, 0, 0};
  const size_t positions[4] = {11, 14, 17, 20};
  // The fourth field, the milliseconds, is read only when present; otherwise it keeps its 0.
  for (size_t i = 0; i < (avecMillis ? 4u : 3u); ++i) {
    const size_t longueur = i == 3 ? 3 : 2;
    for (size_t k = positions[i]; k < positions[i] + longueur; ++k) {
      if (texte[k] < '0' || texte[k] > '9') return std::nullopt;
      champs[i] = champs[i] * 10 + (texte[k] - '0');
    }
  }
  // The fields hold digits only, so they cannot be negative and upper bounds suffice. Second 60 is
  // refused.
  if (!jour || champs[0] > 23 || champs[1] > 59 || champs[2] > 59) return std::nullopt;
  return time_point_cast<milliseconds>(sys_time<milliseconds>(*jour)) + hours{champs[0]} +
         minutes{champs[1]} + seconds{champs[2]} + milliseconds{champs[3]};
}

std::string dateLocaleFr(std::string_view horodatage) {
  const auto instant = instantIso(horodatage);
  if (!instant) return std::string(horodatage);
  const DateHeureLocale local = dateHeureLocale(*instant);
  char tampon[48];
  std::snprintf(tampon, sizeof tampon, "%02d/%02d/%04d", local.jour, local.mois, local.annee);
  return tampon;
}

std::string dateHeureLocaleFr(std::string_view horodatage) {
  const auto instant = instantIso(horodatage);
  if (!instant) return std::string(horodatage);
  const DateHeureLocale local = dateHeureLocale(*instant);
  char tampon[64];
  std::snprintf(tampon, sizeof tampon, "%02d/%02d/%04d %02d:%02d:%02d", local.jour, local.mois, local.annee,
                local.heure, local.minute, local.seconde);
  return tampon;
}

}  // namespace nivoka
