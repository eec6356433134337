/*
 * Checks the list walk on its own and against a full parse of the same text. The helper elements
 * parses each piece with lireJson, as a real caller must, since the walk does not look inside
 * elements.
 */
#include "stockage/elements_liste.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "stockage/json_texte.h"

namespace nivoka {
namespace {

// The elements found, or nullopt when the text is not a list whose every element reads as JSON.
std::optional<std::vector<std::string>> elements(std::string_view texte) {
  std::vector<std::string> trouves;
  const bool lu = parcourirElementsDeListe(texte, [&](std::string_view element) {
    // The view is copied into a string, so the results do not depend on the text walked.
    trouves.emplace_back(element);
    return lireJson(element).has_value();
  });
  if (!lu) return std::nullopt;
  return trouves;
}

// Whatever the walk says must be what the whole text parsed at once says.
TEST(ElementsListe, MemeVerdictQueLaLectureEntiere) {
  using V = std::vector<std::string>;
  // Some refusals come from the walk, others from the parse: "[1 2]" is a single element "1 2"
  // that lireJson rejects, while in [{"a":1] the ']' only closes the brace's level and the list is
  // then unclosed.
  const struct {
    std::string texte;
    std::optional<V> attendu;
  } cas[] = {
      {"[]", V{}},
      {" [ ] \n", V{}},
      {R"([1,"a",{"id":"x"}])", V{"1", R"("a")", R"({"id":"x"})"}},
      {R"( [ {"t":"a,b]c"} , ["x",[1,2]] ,null ] )", V{R"({"t":"a,b]c"})", R"(["x",[1,2]])", "null"}},
      {R"(["guillemet \" et ] dans un texte","\\"])", V{R"("guillemet \" et ] dans un texte")", R"("\\")"}},
      {"\xEF\xBB\xBF[1]", V{"1"}},
      {"[1,,2]", std::nullopt},
      {"[1,]", std::nullopt},
      {"[,1]", std::nullopt},
      {"[1 2]", std::nullopt},
      {"[1", std::nullopt},
      {"[1]x", std::nullopt},
      {"[1]]", std::nullopt},
      {"[1}2]", std::nullopt},
      {R"([{"a":1])", std::nullopt},
      {R"(["texte non fermé])", std::nullopt},
      {R"({"id":"x"})", std::nullopt},
      {"", std::nullopt},
      {"pas du JSON", std::nullopt},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(elements(c.texte), c.attendu) << c.texte;
    const auto entier = lireJson(c.texte);
    // Holds the table itself to the full parser: a list is expected exactly when the whole text
    // reads as an array.
    EXPECT_EQ(c.attendu.has_value(), entier && entier->is_array()) << c.texte;
  }
}

TEST(ElementsListe, LeVisiteurArreteLaMarche) {
  int vus = 0;
  // The callback answers true for 1 and false for 2, so 3 is not visited.
  EXPECT_FALSE(parcourirElementsDeListe("[1,2,3]", [&](std::string_view) { return ++vus < 2; }));
  EXPECT_EQ(vus, 2);
}

}  // namespace
}  // namespace nivoka
