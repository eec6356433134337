/*
 * Checks the address rules with accepted and refused examples side by side. The refused ones are
 * mostly near misses, such as a longer host name or an incomplete scheme, because the rules rest
 * on prefix comparisons.
 */
#include "adresses.h"

#include <gtest/gtest.h>

namespace nivoka::adresses {
namespace {

// An empty chemin means the address must be refused, which differs from any path, even the default
// page.
struct CasChemin {
  const char* url;
  std::optional<std::string> chemin;
};

TEST(Adresses, CheminEmbarque) {
  const CasChemin cas[] = {
      {"nivoka://app/index.html", "/index.html"},
      {"nivoka://app/assets/index-qjL8f_OW.js", "/assets/index-qjL8f_OW.js"},
      {"nivoka://app/logo-nivoka.png?v=2#haut", "/logo-nivoka.png"},
      {"nivoka://app/", "/index.html"},
      {"nivoka://app", "/index.html"},
      {"nivoka://app/dossier%20vide/a.js", "/dossier vide/a.js"},
      {"nivoka://app/ma%2", "/ma%2"},
      {"nivoka://autre/index.html", std::nullopt},
      {"https://app/index.html", std::nullopt},
      {"about:blank", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [url, attendu] : cas) EXPECT_EQ(cheminEmbarque(url), attendu) << url;
}

// A fragment does not take a page out of the application. "application" begins with "app" but has
// no slash after it, and "about:blankx" shows that the blank page is compared whole, not as a
// prefix.
TEST(Adresses, NavigationLimiteeAuxPagesDeLApplication) {
  EXPECT_TRUE(navigationPermise("about:blank"));
  EXPECT_TRUE(navigationPermise("nivoka://app/index.html"));
  EXPECT_TRUE(navigationPermise("nivoka://app/index.html#/lots"));
  EXPECT_FALSE(navigationPermise("nivoka://application/index.html"));
  EXPECT_FALSE(navigationPermise("https://exemple.org/"));
  EXPECT_FALSE(navigationPermise("file:///etc/passwd"));
  EXPECT_FALSE(navigationPermise("about:blankx"));
}

// The scheme is accepted in capitals, but "http:" without its two slashes is not a link.
TEST(Adresses, LiensExternesHttpSeulement) {
  EXPECT_TRUE(estLienExterne("https://exemple.org/aide"));
  EXPECT_TRUE(estLienExterne("HTTP://exemple.org"));
  EXPECT_FALSE(estLienExterne("file:///tmp/x.pdf"));
  EXPECT_FALSE(estLienExterne("javascript:alert(1)"));
  EXPECT_FALSE(estLienExterne("nivoka://app/index.html"));
  EXPECT_FALSE(estLienExterne("http:"));
}

}  // namespace
}  // namespace nivoka::adresses
