/*
 * Checks the `conseiller.lire` reply in three situations: a new installation, filled registers
 * with a filter and a page limit, and registers in an unreadable format. Two builders give the
 * expected sources and cards, which are compared as whole JSON blocks, so a changed label, count
 * or order fails. Two tests also check that the request leaves the store as it was.
 */
#include "pilotage/conseiller/conseiller_vue.h"

#include "pilotage/conseiller/essai_conseiller.h"

namespace nivoka {
namespace {

using namespace essais;

// Builds the blocks expected of readable registers with no rows; a test then overwrites `lignes`
// or `illisible` where its case differs, while the text is passed in full.
Json sources(const char* qualite, const char* logistique, const char* transformation) {
  return Json::array(
      {{{"titre", "Qualité"}, {"lignes", 0}, {"illisible", false}, {"texte", qualite}},
       {{"titre", "Logistique"}, {"lignes", 0}, {"illisible", false}, {"texte", logistique}},
       {{"titre", "Transformation"}, {"lignes", 0}, {"illisible", false}, {"texte", transformation}}});
}

// The order of the three cards is part of the check, since JSON arrays compare element by element.
Json cartes(const char* urgent, const char* attention, const char* information) {
  auto carte = [](const char* priorite, const char* valeur) {
    return Json{{"valeur", valeur}, {"detail", "recommandation(s)"}, {"priorite", priorite}};
  };
  return Json::array(
      {carte("Urgent", urgent), carte("Attention", attention), carte("Information", information)});
}

using ConseillerInstallationNeuve = EssaiNoyau;

TEST_F(ConseillerInstallationNeuve, SeulLeConseilVide) {
  const Json vue = reussir("conseiller.lire");
  // ASSERT stops the test here if the list is empty, as the next line reads its first piece.
  ASSERT_EQ(vue["conseils"].size(), 1u);
  EXPECT_EQ(vue["conseils"][0]["id"], "vide");
  EXPECT_EQ(vue["cartes"], cartes("0", "0", "1"));
  EXPECT_EQ(vue["analyses"], Json::parse(R"({"valeur":"0","detail":"lots et modules opérationnels"})"));
  EXPECT_EQ(vue["sources"], sources("Qualité : 0 enregistrement(s)", "Logistique : 0 enregistrement(s)",
                                    "Transformation : 0 enregistrement(s)"));
  EXPECT_TRUE(vue["avertissement"].is_null());
  EXPECT_EQ(magasin().cles(), std::vector<std::string>{}) << "une requête n'écrit rien";
}

using Conseiller = EssaiConseiller;

TEST_F(Conseiller, ChiffresEtSources) {
  sansAlerte();
  // 1200 failed checks and one to verify, the latter without an id, make 1201 rows. Going past a
  // thousand also brings the narrow no-break space between thousands into the expected texts.
  Json controles = Json::array();
  for (int i = 0; i < 1200; ++i)
    controles.push_back({{"id", std::to_string(i)}, {"resultat", "Non conforme"}});
  controles.push_back({{"resultat", "À vérifier"}});
  ecrire(kCleQualite, controles);
  // The bare 7 is not an object and is left out, so this register counts 1 row.
  ecrire(kCleLogistique, Json::array({{{"id", "T1"}, {"statut", "Livrée"}}, 7}));
  const Json vue = reussir("conseiller.lire");
  EXPECT_EQ(ids(), (std::vector<std::string>{"qualite-nc", "qualite-verif"}));
  EXPECT_EQ(vue["conseils"][0]["titre"], "1\u202F200 contrôle(s) non conforme(s)");
  EXPECT_EQ(vue["cartes"], cartes("1", "1", "0"));
  // 1201 checks, 1 delivery and batch L1.
  EXPECT_EQ(vue["analyses"]["valeur"], "1\u202F203");
  Json attendues = sources("Qualité : 1\u202F201 enregistrement(s)", "Logistique : 1 enregistrement(s)",
                           "Transformation : 0 enregistrement(s)");
  attendues[0]["lignes"] = 1201;
  attendues[1]["lignes"] = 1;
  EXPECT_EQ(vue["sources"], attendues);
  EXPECT_TRUE(vue["avertissement"].is_null());

  // One priority, a page at a time; the cards still count everything.
  const Json attention = reussir("conseiller.lire", {{"priorite", "Attention"}});
  ASSERT_EQ(attention["conseils"].size(), 1u);
  EXPECT_EQ(attention["conseils"][0]["id"], "qualite-verif");
  EXPECT_EQ(attention["nombreLignes"], 1);
  // The filter brings `nombreLignes` down to 1 but leaves `nombreTotal` at 2.
  EXPECT_EQ(attention["nombreTotal"], 2);
  EXPECT_EQ(attention["cartes"], vue["cartes"]);
  // The limit cuts the list to one piece, while `nombreLignes` still counts both matches.
  const Json page = reussir("conseiller.lire", {{"priorite", "Toutes"}, {"limite", 1}});
  ASSERT_EQ(page["conseils"].size(), 1u);
  EXPECT_EQ(page["nombreLignes"], 2);
}

TEST_F(Conseiller, SourceIllisibleExclueEtIntacte) {
  sansAlerte();
  // Both unreadable forms must give the same reply; the registers are written again on each pass.
  for (const Illisible forme : {Illisible::Texte, Illisible::Ligne}) {
    ecrireIllisible(kCleQualite, forme,
                    Json::array({{{"id", "a"}, {"resultat", "Non conforme"}}, {{"id", "b"}}}));
    ecrireIllisible(kCleTransformation, forme, Json::array({{{"id", "c"}, {"statut", "En cours"}}}));
    ecrire(kCleLogistique, Json::array({{{"id", "T1"}, {"statut", "Livrée"}}}));
    // Taken before the command runs, so that the comparisons at the end show whether reading
    // changed the stored texts or the number of items set aside.
    const auto qualite = texte(kCleQualite);
    const auto transformation = texte(kCleTransformation);
    const int misDeCote = magasin().nombreMisDeCote(kCleQualite);
    const Json vue = reussir("conseiller.lire");
    EXPECT_EQ(
        vue["avertissement"],
        "Format de stockage non reconnu : Qualité, Transformation. Ces données sont exclues des conseils. "
        "Aucun enregistrement n'a été modifié.");
    Json attendues = sources("Qualité : 0 · format à vérifier", "Logistique : 1 enregistrement(s)",
                             "Transformation : 0 · format à vérifier");
    // `lignes` stays at 0 for the unreadable registers, although rows were written to them.
    attendues[0]["illisible"] = true;
    attendues[1]["lignes"] = 1;
    attendues[2]["illisible"] = true;
    EXPECT_EQ(vue["sources"], attendues);
    EXPECT_EQ(ids(), std::vector<std::string>{"suivi"}) << "aucune ligne illisible n'est jugée";
    // 1 delivery and 1 batch; the rows of the unreadable registers are not counted as analysed.
    EXPECT_EQ(vue["analyses"]["valeur"], "2");
    EXPECT_EQ(texte(kCleQualite), qualite);
    EXPECT_EQ(texte(kCleTransformation), transformation);
    EXPECT_EQ(magasin().nombreMisDeCote(kCleQualite), misDeCote);
  }
}

}  // namespace
}  // namespace nivoka
