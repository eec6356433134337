/*
 * Checks the JSON writer and reader against the texts JavaScript would give. Most cases go through
 * both, read by lireJson then written by versTexteJson, and the others build in memory what a JSON
 * text cannot hold, such as infinities or broken UTF-8.
 */
#include "stockage/json_texte.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nivoka {
namespace {

// Each stored text is written back exactly as JSON.stringify(JSON.parse(texte)) would write it.
TEST(TexteJson, RelitEtReecritCommeLaPage) {
  struct Cas {
    const char* nom;
    const char* entree;
    const char* attendu;
  };
  // The number cases sit on both sides of the limits of the exponent form: 1e20 is written in full
  // and 1e21 is not, 0.000001 is written in full and 1e-7 is not.
  const Cas cas[] = {
      {"espaces retirés, ordre des champs gardé", R"({ "z": 1, "a": [ 1, 2 ] })", R"({"z":1,"a":[1,2]})"},
      {"entier écrit sans .0", R"([1.0, -2.50, 0.0])", R"([1,-2.5,0])"},
      {"arrondi le plus court", R"([0.1, 0.30000000000000004, 123.456])",
       R"([0.1,0.30000000000000004,123.456])"},
      {"exposant à partir de 1e21", R"([1e21, 1e20, 123456789012345678901234])",
       R"([1e+21,100000000000000000000,1.2345678901234569e+23])"},
      {"petits nombres", R"([0.000001, 1e-7, 1.5e-10])", R"([0.000001,1e-7,1.5e-10])"},
      {"accents écrits tels quels", R"({"nom":"Tillabéri – Niamey"})", R"({"nom":"Tillabéri – Niamey"})"},
      {"échappements", R"(["a\"b\\c\n\t\u0001/"])", R"(["a\"b\\c\n\t\u0001/"])"},
      {"littéraux", R"([true,false,null,{}])", R"([true,false,null,{}])"},
  };
  for (const auto& c : cas) {
    auto valeur = lireJson(c.entree);
    ASSERT_TRUE(valeur) << c.nom;
    EXPECT_EQ(versTexteJson(*valeur), c.attendu) << c.nom;
  }
}

TEST(TexteJson, NombresNonFinisEtTexteIllisible) {
  EXPECT_EQ(versTexteJson(Json::array({NAN, INFINITY, -INFINITY})), "[null,null,null]");
  EXPECT_EQ(nombreJs(-0.0), "0");
  EXPECT_EQ(nombreJs(-1234.5), "-1234.5");
  EXPECT_FALSE(lireJson("[1,"));
  EXPECT_FALSE(lireJson(""));
  // A lone value is a valid JSON text; a list or an object is not required.
  EXPECT_TRUE(lireJson("42"));
}

TEST(TexteJson, OctetsInvalidesRemplaces) {
  // The literal is split because "b" is a hexadecimal digit and would otherwise be read as part of
  // the \xff escape.
  Json valeur = Json::object({{"nom", std::string("a\xff"
                                                  "b")}});
  EXPECT_EQ(versTexteJson(valeur),
            "{\"nom\":\"a\xEF\xBF\xBD"
            "b\"}");
}

}  // namespace
}  // namespace nivoka
