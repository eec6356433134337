/*
 * Checks date arithmetic, timestamps and local display under chosen time zones. FuseauHoraire sets
 * the zone for a scope, instantUtc builds instants that do not depend on it, and HorlogeFixe
 * supplies a fixed "now". The zone belongs to the whole process, so each change has to be undone
 * before the next one is made.
 */
#include "stockage/dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace nivoka {
namespace {

using namespace std::chrono;

// Sets the process time zone for one test and puts the previous one back.
class FuseauHoraire {
 public:
  explicit FuseauHoraire(const char* fuseau) {
    // The value is copied because the pointer from getenv may no longer be good once setenv has
    // run.
    if (const char* actuel = std::getenv("TZ")) ancien_ = actuel;
    setenv("TZ", fuseau, 1);
    // tzset makes the C library read TZ again; localtime_r is not required to do so by itself.
    tzset();
  }
  ~FuseauHoraire() {
    // With no earlier value saved, the variable is removed, not set to an empty text.
    if (ancien_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", ancien_.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string ancien_;
};

Instant instantUtc(int a, int m, int j, int h, int min, int s = 0, int ms = 0) {
  // The fields are read as UTC: sys_days is midnight UTC of the day, and the rest is added as
  // durations.
  return sys_days{year{a} / m / j} + hours{h} + minutes{min} + seconds{s} + milliseconds{ms};
}

TEST(Dates, AjouterJoursDansTousLesFuseaux) {
  struct Cas {
    const char* date;
    double jours;
    const char* attendu;
  };
  // The expected texts are the same in every zone. In the 3650-day case, ten years hold the leap
  // days of 2028 and 2032, so the result stops two days short of 30 March 2035.
  const Cas cas[] = {
      {"2025-03-30", 1, "2025-03-31"},  // passage à l'heure d'été en Europe
      {"2025-10-26", 1, "2025-10-27"},  // retour à l'heure d'hiver
      {"2024-12-31", 1, "2025-01-01"},
      {"2024-02-28", 1, "2024-02-29"},
      {"2024-03-01", -1, "2024-02-29"},
      {"2024-01-10", 2.5, "2024-01-13"},  // arrondi au jour le plus proche
      {"2024-01-10", -0.5, "2024-01-10"},
      {"2025-02-30", 0, "2025-03-02"},  // un jour au-delà de la fin du mois déborde
      {"2025-3-30", 1, ""},
      {"2025-13-01", 1, ""},
      {"", 1, ""},
      {"2025-03-30", NAN, ""},
      {"2025-03-30", INFINITY, ""},
      // Outside the years 1900 to 2100 there is no answer, however large n is (no overflow).
      {"2025-03-30", 3000000, ""},
      {"2025-03-30", 1e300, ""},
      {"2025-03-30", -1e300, ""},
      {"2100-12-31", 0, "2100-12-31"},
      {"2100-12-31", 1, ""},
      {"1900-01-01", -1, ""},
      {"2025-03-30", 3650, "2035-03-28"},
      {"0001-01-01", 0, ""},
  };
  for (const char* fuseau :
       {"Europe/Paris", "America/Sao_Paulo", "Africa/Niamey", "Pacific/Auckland", "UTC"}) {
    // Built inside the loop, so the previous zone is restored at the end of each turn before the
    // next one is set.
    FuseauHoraire tz(fuseau);
    for (const auto& c : cas) {
      EXPECT_EQ(ajouterJours(c.date, c.jours), c.attendu) << fuseau << " " << c.date << " + " << c.jours;
    }
  }
}

TEST(Dates, EcartJours) {
  FuseauHoraire tz("Europe/Paris");
  EXPECT_EQ(ecartJours("2025-01-01", "2024-12-31"), -1);
  // This span contains the 23-hour day of the change to summer time in Paris; it still counts as
  // two days.
  EXPECT_EQ(ecartJours("2025-03-29", "2025-03-31"), 2);
  EXPECT_EQ(ecartJours("2024-01-01", "2025-01-01"), 366);
  EXPECT_EQ(ecartJours("2024-01-01", "2024-1-2"), std::nullopt);
  EXPECT_EQ(ecartJours("", "2024-01-02"), std::nullopt);
}

TEST(Dates, JourLocalEtJourUtcDifferentAutourDeMinuit) {
  FuseauHoraire tz("Europe/Paris");
  // 23:30 UTC on 31 December is already 00:30 on 1 January in Paris, so the two functions must
  // disagree on both day and year.
  HorlogeFixe horloge(instantUtc(2024, 12, 31, 23, 30));
  EXPECT_EQ(dateDuJour(horloge), "2025-01-01");
  EXPECT_EQ(dateDuJourUtc(horloge), "2024-12-31");
}

TEST(Dates, HorodatageIsoAvecMillisecondes) {
  EXPECT_EQ(horodatageIso(instantUtc(2025, 3, 4, 9, 15, 2, 123)), "2025-03-04T09:15:02.123Z");
  EXPECT_EQ(horodatageIso(instantUtc(2025, 3, 4, 0, 0, 0, 7)), "2025-03-04T00:00:00.007Z");
  // Zero milliseconds are still written as ".000", which keeps the length at 24.
  EXPECT_EQ(horodatageIso(instantUtc(2025, 3, 4, 9, 15)).size(), 24u);
}

TEST(Dates, HorodatageReluEnDateLocale) {
  FuseauHoraire tz("Europe/Paris");
  EXPECT_EQ(instantIso("2025-03-04T09:15:02.123Z"), instantUtc(2025, 3, 4, 9, 15, 2, 123));
  EXPECT_EQ(instantIso("2025-03-04T09:15:02Z"), instantUtc(2025, 3, 4, 9, 15, 2));
  // Each text breaks a different rule: for example, hour 25 has the right shape but is out of
  // range, and a two-digit fraction makes 23 characters, which is neither accepted length.
  for (const char* illisible : {"", "2025-03-04", "2025-03-04T25:00:00Z", "2025-03-04T09:15:02.12Z",
                                "2025-03-04 09:15:02Z", "2025-03-04T09:15:0aZ"}) {
    EXPECT_EQ(instantIso(illisible), std::nullopt) << illisible;
  }
  EXPECT_EQ(dateLocaleFr("2024-12-31T23:30:00.000Z"), "01/01/2025");
  EXPECT_EQ(dateHeureLocaleFr("2024-12-31T23:30:05.000Z"), "01/01/2025 00:30:05");
  EXPECT_EQ(dateLocaleFr("hier"), "hier");
}

}  // namespace
}  // namespace nivoka
