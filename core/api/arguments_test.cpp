/*
 * Checks lireArguments against one signature that uses every TypeArgument, nested fields included.
 * The first test runs a table of requests and compares the refusal text, which tells which
 * declaration answered; the second compares the exact JSON left once the request is filtered.
 */
#include "api/arguments.h"

#include <gtest/gtest.h>

namespace nivoka {
namespace {

constexpr const char* kFiche = "La fiche est illisible.";

// `id`, `confirme`, `telephone`, `lignes` and `code` carry no text, so they fall back to the
// signature's default, kRequeteInvalide. `fiche` and its `nom` share kFiche, so that text alone
// does not tell which of them refused.
Signature signatureEssai() {
  return {{texte("id"), booleen("confirme"), textes("taxes", "Taxe inconnue."),
           objet("fiche", {texte("nom", kFiche), nombre("poids", "Poids invalide."), texteTape("telephone")},
                 kFiche),
           liste("lignes", {texte("code")})}};
}

TEST(Arguments, ChaqueTypeAccepteOuRefuseAvecSonTexte) {
  struct Cas {
    const char* arguments;
    const char* refus;  // nullptr: accepted
  };
  // Only kinds are judged: "7,5" passes for `poids` as a text, and {} passes because no argument
  // is required.
  const Cas cas[] = {
      {R"({})", nullptr},
      {R"({"id":"a","confirme":true,"taxes":["t1"],"fiche":{"nom":"Awa","poids":"7,5","telephone":90}})",
       nullptr},
      {R"({"fiche":{"poids":12}})", nullptr},
      {R"({"lignes":[{"code":"A"},{}]})", nullptr},
      {R"({"id":1})", kRequeteInvalide},
      {R"({"id":["a"]})", kRequeteInvalide},
      {R"({"confirme":"oui"})", kRequeteInvalide},
      {R"({"confirme":0})", kRequeteInvalide},
      {R"({"taxes":"t1"})", "Taxe inconnue."},
      {R"({"taxes":["t1",2]})", "Taxe inconnue."},
      {R"({"fiche":"Awa"})", kFiche},
      {R"({"fiche":[]})", kFiche},
      {R"({"fiche":{"nom":5}})", kFiche},
      {R"({"fiche":{"poids":true}})", "Poids invalide."},
      {R"({"fiche":{"poids":{}}})", "Poids invalide."},
      {R"({"fiche":{"telephone":false}})", kRequeteInvalide},
      {R"({"lignes":[{"code":1}]})", kRequeteInvalide},
      {R"({"lignes":["A"]})", kRequeteInvalide},
      {R"({"lignes":{}})", kRequeteInvalide},
  };
  const Signature signature = signatureEssai();
  for (const Cas& c : cas) {
    const Resultat<Json> lus = lireArguments(signature, Json::parse(c.arguments));
    if (c.refus) {
      // An ASSERT, since the next line dereferences a result that holds nothing when the request
      // was accepted.
      ASSERT_TRUE(refusDe(lus)) << c.arguments;
      EXPECT_EQ(refusDe(lus)->message, c.refus) << c.arguments;
    } else {
      EXPECT_FALSE(refusDe(lus)) << c.arguments;
    }
  }
}

// `id` and `poids` go because they are null, `autre` and both `cache` because they are undeclared;
// `confirme` stays, since false is a value and not an absence.
TEST(Arguments, LaCommandeNeVoitQueCeQuElleADeclare) {
  const Resultat<Json> lus =
      lireArguments(signatureEssai(), Json::parse(R"({"id":null,"autre":1,"confirme":false,
        "fiche":{"nom":"Awa","cache":"x","poids":null},"lignes":[{"code":"A","cache":2}]})"));
  ASSERT_FALSE(refusDe(lus));
  EXPECT_EQ(std::get<Json>(lus).dump(),
            R"({"confirme":false,"fiche":{"nom":"Awa"},"lignes":[{"code":"A"}]})");
}

}  // namespace
}  // namespace nivoka
