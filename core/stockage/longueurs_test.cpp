/*
 * Checks the limits on free-text lengths at two levels. A table of JSON arguments goes straight to
 * texteTropLongDans, which must return the message for the first text that is too long, or
 * nullopt. The same kind of oversized text is then sent through whole commands, which must answer
 * with that message and leave the store's keys unset.
 */
#include "stockage/longueurs.h"

#include <gtest/gtest.h>

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

// Repeats `lettre` `nombre` times, so the size in bytes is a multiple of the count when the letter
// takes several bytes: 160 "é" make 320 bytes in UTF-8.
std::string lettres(std::size_t nombre, std::string_view lettre = "a") {
  std::string texte;
  for (std::size_t i = 0; i < nombre; ++i) texte += lettre;
  return texte;
}

TEST(Longueurs, PremierTexteTropLongNommeSonChamp) {
  const std::string longueMax = "Observations : 2\u202F000 caractères au plus.";
  struct Cas {
    const char* nom;
    Json arguments;
    std::optional<std::string> refus;
  };
  // Accepted and refused lengths sit side by side at each limit (160 and 161, 2000 and 2001), so
  // an off-by-one shows. The accented case would fail if bytes were counted instead of characters.
  const Cas cas[] = {
      {"160 lettres accentuées", {{"bassin", {{"nom", lettres(160, "é")}}}}, std::nullopt},
      {"161 lettres", {{"bassin", {{"nom", lettres(161)}}}}, "Nom : 160 caractères au plus."},
      {"2 000 caractères d'observations", {{"lot", {{"observations", lettres(2000)}}}}, std::nullopt},
      {"2 001", {{"lot", {{"observations", lettres(2001)}}}}, longueMax},
      {"dans une liste",
       {{"taxes", Json::array({{{"nom", lettres(161)}}})}},
       "Nom : 160 caractères au plus."},
      {"le premier dans l'ordre",
       {{"nom", lettres(200)}, {"observations", lettres(3000)}},
       "Nom : 160 caractères au plus."},
      {"champ qui n'est pas un texte libre",
       {{"morceau", lettres(100000)}, {"recherche", lettres(500)}},
       std::nullopt},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the case's name tells which one failed.
  for (const Cas& c : cas) EXPECT_EQ(texteTropLongDans(c.arguments), c.refus) << c.nom;
}

using LongueursNoyau = essais::EssaiNoyau;

// A pond's name of 4 800 characters, observations of 20 000: refused before anything is written.
TEST_F(LongueursNoyau, TexteTropLongRefuseSansRienEcrire) {
  const Json bassin = {{"id", ""},
                       {"bassin", {{"nom", lettres(4800)}, {"surface", "100"}, {"profondeur", "1"}}}};
  EXPECT_EQ(erreur(appeler("bassins.enregistrer", bassin)), "Nom : 160 caractères au plus.");
  const Json session = {{"session",
                         {{"theme", "Eau"},
                          {"formateur", "Awa"},
                          {"lieu", "Say"},
                          {"dateDebut", "2025-03-04"},
                          {"dateFin", "2025-03-04"}}}};
  EXPECT_EQ(appeler("formations.enregistrer", session).value("ok", false), true);
  const Json controle = {
      {"controle", {{"date", "2025-03-04"}, {"produitLot", "Tilapia"}, {"observations", lettres(20000)}}}};
  EXPECT_EQ(erreur(appeler("qualite.enregistrer", controle)),
            "Observations : 2\u202F000 caractères au plus.");
  // Expects nullopt, not an empty list: a refused command must not even create its key.
  EXPECT_EQ(texte("nivoka-pisci-bassins-v1"), std::nullopt);
  EXPECT_EQ(texte("nivoka-pisci-qualite-v1"), std::nullopt);
}

}  // namespace
}  // namespace nivoka
