/*
 * Makes repeatable identifiers from numbers and converts dates to day counts and back. Results
 * depend on the arguments alone, so two records can compute the same id separately.
 */
#include "alea.h"

#include <chrono>
#include <cstdio>

namespace nivoka::generation {

namespace {

// Every step can be undone (the multipliers are odd), so two different inputs never give the same
// output.
std::uint64_t melanger(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace

std::string identifiantDe(std::uint64_t graine) {
  const std::uint64_t haut = melanger(graine);
  const std::uint64_t bas = melanger(haut ^ graine);
  unsigned char octets[16];
  for (int i = 0; i < 8; ++i) {
    octets[i] = static_cast<unsigned char>(haut >> (8 * i));
    octets[8 + i] = static_cast<unsigned char>(bas >> (8 * i));
  }
  // Sets the version and variant bits of a UUID: the third group starts with 4, the fourth with 8,
  // 9, a or b.
  octets[6] = static_cast<unsigned char>((octets[6] & 0x0f) | 0x40);
  octets[8] = static_cast<unsigned char>((octets[8] & 0x3f) | 0x80);
  char texte[37];
  std::snprintf(texte, sizeof texte, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                octets[0], octets[1], octets[2], octets[3], octets[4], octets[5], octets[6], octets[7],
                octets[8], octets[9], octets[10], octets[11], octets[12], octets[13], octets[14], octets[15]);
  return texte;
}

// Expects year-month-day: 1970-01-01 gives 0 and 1970-02-01 gives 31.
int jourDe(const std::string& date) {
  int annee = 0;
  unsigned mois = 0, jour = 0;
  std::sscanf(date.c_str(), "%d-%u-%u", &annee, &mois, &jour);
  const std::chrono::sys_days jours{std::chrono::year{annee} / std::chrono::month{mois} /
                                    std::chrono::day{jour}};
  return static_cast<int>(jours.time_since_epoch().count());
}

std::string dateDe(int jour) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{jour}}};
  char texte[24];
  std::snprintf(texte, sizeof texte, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return texte;
}

}  // namespace nivoka::generation
