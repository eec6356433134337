/*
 * Exercises the reports from stored registers to output, through the kernel's commands. Records
 * are entered by command, or written straight into the store when a command would not produce
 * them; the CSV is then compared line by line, and the reports screen is checked for its titles,
 * descriptions and cards.
 */
#include "rapports/export_rapport.h"

#include <gtest/gtest.h>

#include "api/table_commandes.h"
#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

using essais::kCleFinances;
using std::string;

// Gives the tests below a report as CSV lines and the id of a register's first record.
class Rapports : public essais::EssaiNoyau {
 protected:
  // The CSV of that report, cut into its lines (the byte-order mark taken off), or the refusal.
  std::vector<string> csv(std::string_view id) {
    string texte;
    const Json reponse = noyau_.lire([&](Contexte& contexte) {
      // The start time is left at its default because only the PDF writer receives it.
      const auto resultat = exporterRapport(
          contexte, *rapportDe(id), FormatRapport::Csv, Instant{},
          [&](auto o) {
            texte.append(o);
            return true;
          },
          nullptr);
      // A refusal becomes a failed answer, so the check on "ok" below reports its message.
      if (const Refus* r = refusDe(resultat)) return refus(r->message);
      return reponseOk();
    });
    EXPECT_EQ(reponse.value("ok", false), true) << reponse.dump();
    EXPECT_TRUE(texte.starts_with("\xEF\xBB\xBF"));
    std::vector<string> lignes;
    // Starts after the three bytes of the mark, which has just been checked.
    std::size_t debut = 3;
    while (true) {
      const std::size_t fin = texte.find("\r\n", debut);
      lignes.push_back(texte.substr(debut, fin == string::npos ? string::npos : fin - debut));
      // No CR LF follows the last row, so failing to find one marks the last line, which is still
      // kept.
      if (fin == string::npos) return lignes;
      debut = fin + 2;
    }
  }
  // Takes the first record of the list, so with several records the result depends on the list's
  // order.
  string id(const char* commande, const char* liste) { return reussir(commande)[liste][0]["id"]; }
};

// Follows linked records into the CSV: a farm names its farmer and counts its ponds, and a pond
// names its farm. The names contain letters outside Latin-1, which must come through unchanged.
TEST_F(Rapports, LesRegistresSortentDansLOrdreStockeAvecCeQuIlsNomment) {
  reussir("pisciculteurs.enregistrer",
          {{"id", ""}, {"pisciculteur", {{"prenom", "Aïcha"}, {"nom", "Moussa"}}}});
  reussir("pisciculteurs.enregistrer",
          {{"id", ""},
           {"pisciculteur", {{"prenom", "Ɗanjuma"}, {"nom", "Ƙwari"}, {"telephone", "+227 96 00 00 00"}}}});
  // Two farmers exist by now; the list gives the newest first, so this is the second one entered.
  const string danjuma = id("pisciculteurs.lister", "pisciculteurs");
  reussir("fermes.enregistrer", {{"ferme",
                                  {{"nom", "Ferme de Kollo"},
                                   {"pisciculteurId", danjuma},
                                   {"type", "Ferme piscicole"},
                                   {"systeme", "Étangs"},
                                   {"region", "Tillabéri"},
                                   {"superficie", "2"}}}});
  const string kollo = id("fermes.lister", "fermes");
  // A farm whose farmer is gone, as an older version could leave one.
  Json fermes = liste("nivoka-pisci-fermes-v1");
  fermes.push_back({{"id", "f-ancienne"},
                    {"code", "FRM-0009"},
                    {"nom", "Ferme sans pisciculteur"},
                    {"pisciculteurId", "disparu"},
                    {"commune", "Say"},
                    {"region", "Tillabéri"},
                    {"superficie", 1.5}});
  // Stored directly, since the farm refers to a farmer id that no record has.
  ecrire("nivoka-pisci-fermes-v1", fermes);
  reussir("bassins.enregistrer",
          {{"id", ""},
           {"bassin", {{"nom", "Étang A"}, {"fermeId", kollo}, {"surface", "100"}, {"profondeur", "1,5"}}}});

  // Newest first; a telephone beginning with "+" is guarded as a formula would be.
  EXPECT_EQ(csv("pisciculteurs"),
            (std::vector<string>{
                R"("Code";"Nom";"Téléphone";"Région";"Commune";"Village";"Espèce principale";"Statut")",
                R"("PIS-0002";"Ɗanjuma Ƙwari";"'+227 96 00 00 00";"";"";"";"Tilapia";"Actif")",
                R"("PIS-0001";"Aïcha Moussa";"";"";"";"";"Tilapia";"Actif")"}));
  const auto lignesFermes = csv("fermes");
  ASSERT_EQ(lignesFermes.size(), 3u);
  // The farm has no commune, so its sixth cell falls back to the region; the last cell counts the
  // one pond entered above.
  EXPECT_EQ(
      lignesFermes[1],
      R"("FRM-0001";"Ferme de Kollo";"Ɗanjuma Ƙwari";"Ferme piscicole · Étangs";"Forage / puits";"Tillabéri";"2";"Grossissement";"1")");
  // The unknown farmer reads "Non rattaché", the missing type and system leave only their
  // separator, and the commune is preferred to the region.
  EXPECT_EQ(lignesFermes[2],
            R"("FRM-0009";"Ferme sans pisciculteur";"Non rattaché";" · ";"";"Say";"1.5";"";"0")");
  const auto bassins = csv("bassins");
  ASSERT_EQ(bassins.size(), 2u);
  // The depth typed as "1,5" comes out as 1.5, and the volume is 100 × 1.5 = 150.
  EXPECT_EQ(bassins[1],
            R"("BAS-0001";"Étang A";"Étang en terre";"Ferme de Kollo";"100";"1.5";"150";"0";"Disponible")");
}

// An amount that is not a number must add nothing to the sums, and the finances screen, the
// general report and the reports screen must agree on the balance.
TEST_F(Rapports, UnMontantQuiNEstPasUnNombreCompteZeroCommeSurLEcranDesFinances) {
  ecrireTexte(kCleFinances, R"([{"id":"a","code":"FIN-0003","type":"Recette","montant":"beaucoup"},)"
                            R"({"id":"b","code":"FIN-0002","type":"Recette","montant":1500},)"
                            R"({"id":"c","code":"FIN-0001","type":"Dépense","montant":400}])");
  const Json ecran = reussir("finances.lire")["cartes"];
  const auto general = csv("rapport-general");
  // One heading line and twelve indicators; the positions checked below depend on that order.
  ASSERT_EQ(general.size(), 13u);
  EXPECT_EQ(general[0], R"("Indicateur";"Valeur")");
  EXPECT_EQ(general[7], R"("Répartition par espèce";"aucun")");
  EXPECT_EQ(general[10], R"c("Recettes (FCFA)";"1500")c");
  EXPECT_EQ(general[11], R"c("Dépenses (FCFA)";"400")c");
  // 0 + 1500 - 400 = 1100, the first record's "beaucoup" counting as zero.
  EXPECT_EQ(general[12], R"c("Solde (FCFA)";"1100")c");
  EXPECT_EQ(ecran["solde"], 1100);
  // The row itself shows a dash rather than a zero, so the unreadable amount stays visible.
  EXPECT_EQ(csv("finances")[1], R"("FIN-0003";"";"Recette";"";"";"— FCFA";"")");
  const Json vue = reussir("rapports.lire");
  // The screen groups thousands with the narrow no-break space U+202F, whereas the CSV above gives
  // the plain digits 1500 and 1100.
  EXPECT_EQ(vue["cartes"][3], Json::parse(R"({"libelle":"Solde","valeur":"1\u202F100","detail":"FCFA"})"));
  EXPECT_EQ(vue["rapports"][13]["description"], "Solde : 1\u202F100 FCFA.");
}

// Fixes the order of the fourteen reports, on which positions such as 13 for the finances in the
// test above rely, and the wording when every register is empty.
TEST_F(Rapports, LEcranDonneSesQuatorzeRapportsDansLOrdreEtLeurLigneSansDonnees) {
  const Json rapports = reussir("rapports.lire")["rapports"];
  ASSERT_EQ(rapports.size(), 14u);
  std::vector<string> titres, descriptions;
  for (const Json& r : rapports) {
    titres.push_back(r["titre"]);
    descriptions.push_back(r["description"]);
  }
  EXPECT_EQ(titres,
            (std::vector<string>{"Rapport général", "Pisciculteurs", "Fermes piscicoles", "Bassins & cages",
                                 "Lots de poissons", "Santé & mortalités", "Écloserie", "Échantillonnages",
                                 "Qualité de l’eau", "Récoltes", "Stocks", "Ventes", "Achats", "Finances"}));
  EXPECT_EQ(descriptions[2], "0 ferme(s), 0 ha.");
  EXPECT_EQ(descriptions[4], "0 lot(s) en cours sur 0.");
  EXPECT_EQ(descriptions[10], "0 ligne(s), 0 alerte(s).");
  EXPECT_EQ(rapports[4]["fichierPdf"], "lots-pisciculture.pdf");
  EXPECT_EQ(rapports[0]["fichierCsv"], "rapport-general-pisciculture.csv");
}

// Checks both formats, since the limit quoted and the format named change together.
TEST_F(Rapports, UnRapportTropVolumineuxNommeSonRegistreEtLaLimite) {
  EXPECT_EQ(
      messageTropVolumineux(*rapportDe("lots"), FormatRapport::Pdf),
      "Le registre des lots de poissons est trop volumineux pour un seul fichier PDF (15\u202F000\u202F000 "
      "octets au plus) : rien n'a été enregistré.");
  EXPECT_EQ(
      messageTropVolumineux(*rapportDe("ventes"), FormatRapport::Csv),
      "Le registre des ventes est trop volumineux pour un seul fichier CSV (8\u202F000\u202F000 octets au "
      "plus) : rien n'a été enregistré.");
}

}  // namespace
}  // namespace nivoka
