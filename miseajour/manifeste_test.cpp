/*
 * Exercises the manifest reader and the platform key with literal JSON texts, without network or
 * disk. Accepted texts are compared field by field, while refused ones must produce an exact
 * French message, which also pins which check fires. Both tables are read for the same platform,
 * so an archive listed under another key counts as absent.
 */
#include "manifeste.h"

#include <gtest/gtest.h>

#include "erreur.h"

namespace nivoka::miseajour {
namespace {

// The error messages expected below contain this key literally, so changing it means changing
// those texts and the "platforms" tables too.
constexpr const char* kPlateforme = "linux-x86_64";

TEST(Manifeste, FormesLues) {
  struct Cas {
    const char* nom;
    const char* texte;
    const char* version;
    const char* notes;
    const char* url;  // nullptr: no archive for this platform
  };
  // The first case lists another platform before the wanted one, so picking the first entry would
  // fail. A null "notes" must read the same as an absent one, and the last case must succeed
  // without an archive.
  const Cas cas[] = {
      {"plusieurs plateformes",
       R"({"version":"1.0.5","notes":"Corrections.","pub_date":"2026-03-01T10:00:00Z","platforms":{
          "darwin-x86_64":{"url":"https://a/mac.tar.gz","signature":"c2ln"},
          "linux-x86_64":{"url":"https://a/linux.tar.gz","signature":"c2ln"}}})",
       "1.0.5", "Corrections.", "https://a/linux.tar.gz"},
      {"une seule plateforme", R"({"version":"1.1.0","url":"https://a/x.tar.gz","signature":"c2ln"})",
       "1.1.0", "", "https://a/x.tar.gz"},
      {"notes nulles", R"({"version":"1.1.0","notes":null,"url":"https://a/x.tar.gz","signature":"c2ln"})",
       "1.1.0", "", "https://a/x.tar.gz"},
      {"pas pour cette plateforme",
       R"({"version":"1.0.5","platforms":{"windows-x86_64":{"url":"https://a/w.zip","signature":"c2ln"}}})",
       "1.0.5", "", nullptr},
  };
  for (const auto& c : cas) {
    const Manifeste manifeste = lireManifeste(c.texte, kPlateforme);
    EXPECT_EQ(manifeste.version, c.version) << c.nom;
    EXPECT_EQ(manifeste.notes, c.notes) << c.nom;
    // The assertion stops the test here on a mismatch, because the next lines dereference paquet
    // and that is undefined on an empty optional.
    ASSERT_EQ(manifeste.paquet.has_value(), c.url != nullptr) << c.nom;
    if (c.url) {
      EXPECT_EQ(manifeste.paquet->url, c.url) << c.nom;
      EXPECT_EQ(manifeste.paquet->signature, "c2ln") << c.nom;
    }
  }
}

TEST(Manifeste, TextesRefuses) {
  struct Cas {
    const char* texte;
    const char* raison;
  };
  const Cas cas[] = {
      {"", "ce n'est pas du JSON"},
      {"<html>404</html>", "ce n'est pas du JSON"},
      {"[1,2]", "un objet JSON est attendu"},
      {R"({"url":"https://a/x","signature":"s"})", "« version » manque"},
      {R"({"version":105,"url":"https://a/x","signature":"s"})", "« version » manque"},
      {R"({"version":"1.0","url":"https://a/x","signature":"s"})", "« 1.0 » n'est pas un numéro de version"},
      {R"({"version":"1.0.5"})", "ni « platforms » ni « url »"},
      {R"({"version":"1.0.5","notes":3,"url":"https://a/x","signature":"s"})",
       "« notes » n'est pas un texte"},
      {R"({"version":"1.0.5","platforms":[]})", "« platforms » n'est pas un objet"},
      {R"({"version":"1.0.5","platforms":{"linux-x86_64":"https://a/x"}})",
       "« linux-x86_64 » n'est pas un objet"},
      {R"({"version":"1.0.5","platforms":{"linux-x86_64":{"url":"https://a/x"}}})",
       "linux-x86_64 : « url » et « signature » sont attendus"},
      {R"({"version":"1.0.5","url":"http://a/x","signature":"s"})", "paquet : l'adresse n'est pas en https"},
      {R"({"version":"1.0.5","url":"https://","signature":"s"})", "paquet : l'adresse n'est pas en https"},
      {R"({"version":"1.0.5","url":"https://a/x","signature":""})", "paquet : la signature est vide"},
  };
  for (const auto& c : cas) {
    try {
      lireManifeste(c.texte, kPlateforme);
      // Reached when nothing was thrown. An exception of another type is not caught below and
      // fails the test as well.
      ADD_FAILURE() << c.texte;
    } catch (const ErreurMiseAJour& erreur) {
      // The whole message is compared, so reordering the reader's checks can break a case even
      // though the text is still refused.
      EXPECT_EQ(std::string(erreur.what()), std::string("manifeste illisible : ") + c.raison) << c.texte;
    }
  }
}

// Of these three systems, macOS is the one whose name changes; the architecture is copied as
// given.
TEST(Manifeste, ClePlateforme) {
  EXPECT_EQ(clePlateforme("linux", "x86_64"), "linux-x86_64");
  EXPECT_EQ(clePlateforme("macos", "x86_64"), "darwin-x86_64");
  EXPECT_EQ(clePlateforme("windows", "aarch64"), "windows-aarch64");
}

}  // namespace
}  // namespace nivoka::miseajour
