/*
 * Builds small archives in memory, unpacks them into temporary folders and checks either the
 * resulting files or the refusal message. One test covers an archive that must be accepted whole;
 * the two others go through tables of cases that must each throw ErreurMiseAJour. The messages are
 * compared as well, so a case refused for another reason than the intended one fails.
 */
#include "deballage.h"

#include <gtest/gtest.h>

#include "erreur.h"
#include "essais_miseajour.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka::miseajour {
namespace {

namespace fs = std::filesystem;
using essais::Entree;
using essais::octetsDe;
using Type = essais::Entree::Type;

TEST(Deballage, ArchiveSaineDeballee) {
  essais::DossierTemporaire racine;
  const fs::path dossier = racine.chemin() / "neuf";
  fs::create_directory(dossier);
  // Covers the accepted forms together: the root alone, a leading "./", set-id bits, a link beside
  // its target, a link going up one level without leaving the root, a hard link named from the
  // root, and a file whose folders have no entry of their own.
  const std::string archive = essais::archiveTarGz({
      {"./", Type::Dossier, "", 0755},
      {"./nivoka", Type::Fichier, "#!/bin/sh\n", 04755},
      {"lib", Type::Dossier, "", 0755},
      {"lib/libnivoka.so.1", Type::Fichier, "bibliothèque", 0644},
      {"lib/libnivoka.so", Type::Lien, "libnivoka.so.1"},
      {"lib/parent", Type::Lien, "../nivoka"},
      {"lib/copie.so", Type::LienDur, "lib/libnivoka.so.1"},
      {"partage/a/b.txt", Type::Fichier, "b"},
  });
  deballer(octetsDe(archive), dossier);

  EXPECT_EQ(essais::lireFichier(dossier / "nivoka"), "#!/bin/sh\n");
  // The execute bits stay; set-id bits never come from an archive.
  EXPECT_EQ(fs::status(dossier / "nivoka").permissions(), static_cast<fs::perms>(0755));
  // The link keeps its relative target as written; the two reads below show that both links lead
  // to the right file.
  EXPECT_EQ(fs::read_symlink(dossier / "lib/libnivoka.so"), "libnivoka.so.1");
  EXPECT_EQ(essais::lireFichier(dossier / "lib/libnivoka.so"), "bibliothèque");
  EXPECT_EQ(essais::lireFichier(dossier / "lib/parent"), "#!/bin/sh\n");
  // Two names for one file: a plain copy would give a count of 1.
  EXPECT_EQ(fs::hard_link_count(dossier / "lib/copie.so"), 2u);
  EXPECT_EQ(essais::lireFichier(dossier / "partage/a/b.txt"), "b");
}

TEST(Deballage, CheminsEtLiensVersLExterieurRefuses) {
  struct Cas {
    const char* nom;
    std::vector<Entree> entrees;
    std::string message;
  };
  // Most cases stop at the checks on names and targets. In "lien puis fichier au travers" both
  // entries pass those, since "." stays inside and "lib/lib/x" has no ".."; it is the disk writer
  // that refuses to go through the link.
  const Cas cas[] = {
      {"remonte",
       {{"nivoka", Type::Fichier, "x"}, {"../x", Type::Fichier, "dehors"}},
       "archive refusée : chemin interdit « ../x »"},
      {"remonte au milieu",
       {{"lib/../../x", Type::Fichier, "dehors"}},
       "archive refusée : chemin interdit « lib/../../x »"},
      {"absolu", {{"/abs", Type::Fichier, "dehors"}}, "archive refusée : chemin interdit « /abs »"},
      {"lien absolu", {{"lib", Type::Lien, "/etc"}}, "archive refusée : lien « lib » vers l'extérieur"},
      {"lien qui remonte",
       {{"lib/x", Type::Lien, "../../x"}},
       "archive refusée : lien « lib/x » vers l'extérieur"},
      {"lien puis fichier au travers",
       {{"lib", Type::Lien, "."}, {"lib/lib/x", Type::Fichier, "x"}},
       "archive refusée : « lib/lib/x » n'a pas pu être écrit"},
      {"lien dur vers l'extérieur",
       {{"x", Type::LienDur, "../secret"}},
       "archive refusée : lien « x » vers l'extérieur"},
      {"lien dur absolu",
       {{"x", Type::LienDur, "/etc/passwd"}},
       "archive refusée : lien « x » vers l'extérieur"},
  };
  for (const auto& c : cas) {
    essais::DossierTemporaire racine;
    // Two levels below the temporary root, so that a file escaping by one or two levels lands
    // where the checks below look for it: "../x" would appear as "a/x".
    const fs::path dossier = racine.chemin() / "a" / "neuf";
    fs::create_directories(dossier);
    try {
      deballer(octetsDe(essais::archiveTarGz(c.entrees)), dossier);
      ADD_FAILURE() << c.nom;
    } catch (const ErreurMiseAJour& erreur) {
      // Compares only the start, because a failed write adds the system's reason in parentheses,
      // which can vary.
      EXPECT_EQ(std::string(erreur.what()).substr(0, c.message.size()), c.message) << c.nom;
    }
    EXPECT_FALSE(fs::exists(racine.chemin() / "a" / "x")) << c.nom;
    EXPECT_FALSE(fs::exists(racine.chemin() / "x")) << c.nom;
    EXPECT_FALSE(fs::exists("/abs")) << c.nom;
  }
}

TEST(Deballage, CeQuiNEstPasUneArchiveSaineEstRefuse) {
  struct Cas {
    const char* nom;
    std::string archive;
    LimitesDeballage limites;
    std::string message;
  };
  // Bytes that do not compress, so that a cut archive is cut inside its content.
  std::string melange(100'000, '\0');
  // A fixed start value gives the same bytes on each run. The top byte of each 32-bit state is
  // kept, as the low bits of such a generator repeat quickly.
  unsigned etat = 1;
  for (char& octet : melange) octet = static_cast<char>((etat = etat * 1103515245u + 12345u) >> 24);
  const std::string saine = essais::archiveTarGz({{"a", Type::Fichier, melange}, {"b", Type::Fichier, "b"}});
  // The intact archive announces 100,000 + 1 bytes in two entries. A limit of 99,999 bytes refuses
  // it at the first entry; a limit of one entry refuses it at the second, with the size well
  // within 1,000,000. The cut at three quarters falls within the content of "a", which makes up
  // nearly the whole archive.
  const Cas cas[] = {
      {"pas une archive",
       "ceci n'est pas une archive",
       {},
       "archive refusée : ce n'est pas une archive tar.gz"},
      {"tronquée", saine.substr(0, saine.size() * 3 / 4), {}, "archive refusée : contenu illisible"},
      {"trop volumineuse", saine, {99'999, 10}, "archive refusée : contenu trop volumineux"},
      {"trop de fichiers", saine, {1'000'000, 1}, "archive refusée : trop de fichiers"},
  };
  for (const auto& c : cas) {
    essais::DossierTemporaire racine;
    try {
      deballer(octetsDe(c.archive), racine.chemin(), c.limites);
      ADD_FAILURE() << c.nom;
    } catch (const ErreurMiseAJour& erreur) {
      // The whole message is compared here, since these refusals carry no system reason.
      EXPECT_EQ(erreur.what(), c.message) << c.nom;
    }
  }
}

}  // namespace
}  // namespace nivoka::miseajour
