/*
 * Checks parsing and ordering together through tables of texts: pairs with the expected sign of
 * their comparison, then texts that lireVersion must refuse.
 */
#include "version.h"

#include <gtest/gtest.h>

namespace nivoka::miseajour {
namespace {

TEST(Version, OrdreSemantique) {
  struct Cas {
    const char* a;
    const char* b;
    int signe;  // of a compared to b
  };
  // The last pair differs only in the lowest digit of the largest 64-bit values, which a
  // conversion to floating point would make equal.
  const Cas cas[] = {
      {"1.0.10", "1.0.9", 1},
      {"1.0.4", "1.0.4", 0},
      {"1.0.3", "1.0.4", -1},
      {"2.0.0", "1.99.99", 1},
      {"1.10.0", "1.9.0", 1},
      {"v1.0.5", "1.0.4", 1},
      {"1.0.5-beta.1", "1.0.5", -1},
      {"1.0.5-beta.1", "1.0.4", 1},
      {"1.0.5-alpha", "1.0.5-alpha.1", -1},
      {"1.0.5-alpha.1", "1.0.5-alpha.beta", -1},
      {"1.0.5-beta.2", "1.0.5-beta.11", -1},
      {"1.0.5-rc.1", "1.0.5-beta.11", 1},
      {"1.0.5+abc", "1.0.5+def", 0},
      {"18446744073709551615.0.0", "18446744073709551614.0.0", 1},
  };
  for (const auto& c : cas) {
    const auto a = lireVersion(c.a);
    const auto b = lireVersion(c.b);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(a && b) << c.a << " " << c.b;
    const auto ordre = *a <=> *b;
    EXPECT_EQ(ordre < 0 ? -1 : (ordre > 0 ? 1 : 0), c.signe) << c.a << " <=> " << c.b;
  }
}

TEST(Version, TextesRefuses) {
  // 18446744073709551616 is one more than 64 bits hold; spaces, a capital V and an accented letter
  // are refused as well.
  for (const char* texte : {"", "1", "1.0", "1.0.4.1", "01.0.4", "1.0.04", "1..4", "1.0.x", " 1.0.4",
                            "1.0.4 ", "1.0.4-", "1.0.4-beta..1", "1.0.4-01", "1.0.4+", "1.0.4-bêta", "-1.0.4",
                            "18446744073709551616.0.0", "V1.0.4", "vv1.0.4"}) {
    EXPECT_FALSE(lireVersion(texte)) << texte;
  }
}

}  // namespace
}  // namespace nivoka::miseajour
