/*
 * Checks key reading, signature reading and verification against files made by the real minisign
 * tool, not stored samples. The suite setup creates two key pairs and one archive; each test then
 * signs that archive as needed and passes the resulting text through the readers to the verifier.
 * Tampered inputs are derived from valid ones, so a refusal can be tied to the altered part. The
 * key id formatter is tested apart, on fixed bytes, and needs no setup.
 */
#include "minisign.h"

#include <gtest/gtest.h>

#include "erreur.h"
#include "essais_miseajour.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka::miseajour {
namespace {

using essais::base64;
using essais::lireFichier;
using essais::octetsDe;
using essais::remplacerLigne;

// The keys and a signed file are made once by minisign for every test here.
class Minisign : public testing::Test {
 protected:
  // Runs once before the first test of the suite. The members are static because gtest builds a
  // new fixture object for each test.
  static void SetUpTestSuite() {
    dossier_ = std::make_unique<essais::DossierTemporaire>();
    cle_ = essais::PaireCles::creer(dossier_->chemin() / "cle");
    autre_ = essais::PaireCles::creer(dossier_->chemin() / "autre");
    fichier_ = dossier_->chemin() / "archive.tar.gz";
    // The explicit length is 20 characters of text, one line feed and two control bytes, which
    // gives the signed file some non-text content.
    essais::ecrireFichier(fichier_, std::string("contenu de l'archive\n\x01\x02", 23));
  }
  // Released here, while the suite ends, instead of waiting for static destruction at program
  // exit.
  static void TearDownTestSuite() { dossier_.reset(); }

  static std::string contenu() { return lireFichier(fichier_); }

  static inline std::unique_ptr<essais::DossierTemporaire> dossier_;
  static inline essais::PaireCles cle_;
  static inline essais::PaireCles autre_;
  static inline std::filesystem::path fichier_;
};

TEST_F(Minisign, ClePubliqueDe152CaracteresEtSonIdentifiant) {
  const std::string texte = cle_.clePublique();
  // 152 characters, fewer when the key id printed in the comment starts with zeros.
  const std::size_t chiffres = texteIdentifiant(lireClePublique(texte).identifiant).size();
  // The 40 fixed characters, the id digits and the 57-character key line (56 of Base64 and a line
  // feed) are rounded up to Base64 groups. With 16 digits, 113 bytes make 38 groups, so 152
  // characters. With 15 it is still 152, and with 14 it drops to 148.
  EXPECT_EQ(texte.size(),
            (std::string("untrusted comment: minisign public key \n").size() + chiffres + 57 + 2) / 3 * 4);
  EXPECT_LE(texte.size(), 152u);
  const ClePublique cle = lireClePublique(texte);
  // minisign names the key id in the file's untrusted comment.
  EXPECT_NE(lireFichier(cle_.publique).find(texteIdentifiant(cle.identifiant)), std::string::npos);
  EXPECT_NE(cle.identifiant, lireClePublique(autre_.clePublique()).identifiant);
}

TEST(MinisignIdentifiant, CommeMinisignLEcrit) {
  struct Cas {
    IdentifiantCle identifiant;
    const char* texte;
  };
  // The second id loses half a byte of zeros and the third two whole bytes, so trimming has to
  // work on digits rather than bytes.
  const Cas cas[] = {
      {{0x47, 0x6E, 0xDF, 0x9F, 0x9C, 0x6B, 0x32, 0x85}, "85326B9C9FDF6E47"},
      {{0x10, 0x02, 0x32, 0xB5, 0x58, 0xA5, 0xD4, 0x04}, "4D4A558B5320210"},
      {{0x10, 0x02, 0x32, 0xB5, 0x58, 0xA5, 0x00, 0x00}, "A558B5320210"},
      {{0, 0, 0, 0, 0, 0, 0, 0}, "0"},
  };
  for (const auto& c : cas) EXPECT_EQ(texteIdentifiant(c.identifiant), c.texte);
}

TEST_F(Minisign, LesDeuxFormesSontVerifiees) {
  const ClePublique cle = lireClePublique(cle_.clePublique());
  for (const bool ancienne : {false, true}) {
    const std::string fichierSignature = cle_.signer(fichier_, ancienne);
    // Each signature is read once in Base64 and once as plain text, which must give the same
    // result in both algorithms.
    for (const std::string& donnee : {base64(fichierSignature), fichierSignature}) {
      const SignatureMinisign signature = lireSignature(donnee);
      EXPECT_EQ(signature.prehachee, !ancienne);
      EXPECT_EQ(signature.commentaireDeConfiance, "version publiée");
      EXPECT_NO_THROW(verifierSignature(octetsDe(contenu()), signature, cle)) << ancienne;
    }
  }
}

TEST_F(Minisign, ToutEcartEstRefuse) {
  const ClePublique cle = lireClePublique(cle_.clePublique());
  struct Cas {
    const char* nom;
    std::function<std::string(const std::string& signature)> signature;
    std::string fichier;
    std::string message;
  };
  const std::string autreIdentifiant = texteIdentifiant(lireClePublique(autre_.clePublique()).identifiant);
  // Each case must reach its own check. The flipped bit lies in byte 40, inside the signature at
  // bytes 10 to 73, so the key id still matches. The replaced comment leaves the file signature
  // valid, so only the global one fails. The other key signs in the default form in both passes,
  // as the id is compared before the form matters.
  const Cas cas[] = {
      {"autre clé", [&](const std::string&) { return autre_.signer(fichier_); }, contenu(),
       "la mise à jour est signée par une autre clé (" + autreIdentifiant + ") que celle de cette version (" +
           texteIdentifiant(cle.identifiant) + ")"},
      {"signature modifiée", essais::signatureFaussee, contenu(),
       "la signature ne correspond pas au fichier téléchargé"},
      {"commentaire de confiance modifié",
       [&](const std::string& s) { return remplacerLigne(s, 2, "trusted comment: version 9.9.9"); },
       contenu(), "le commentaire de confiance de la signature a été modifié"},
      {"fichier modifié", [](const std::string& s) { return s; }, contenu() + " ",
       "la signature ne correspond pas au fichier téléchargé"},
  };
  for (const bool ancienne : {false, true}) {
    for (const auto& c : cas) {
      // The valid signature is made first, then altered or replaced by the case. The texts are
      // held in memory, so signing again over the same .minisig path does no harm.
      const std::string signature = c.signature(cle_.signer(fichier_, ancienne));
      try {
        verifierSignature(octetsDe(c.fichier), lireSignature(base64(signature)), cle);
        ADD_FAILURE() << c.nom;
      } catch (const ErreurMiseAJour& erreur) {
        EXPECT_EQ(erreur.what(), c.message) << c.nom << (ancienne ? " (Ed)" : " (ED)");
      }
    }
  }
}

TEST_F(Minisign, TextesIllisibles) {
  const std::string publique = lireFichier(cle_.publique);
  const std::string signature = cle_.signer(fichier_);
  const std::string lignePublique = publique.substr(publique.find('\n') + 1);
  // In order: no lines, invalid Base64, a comment missing its first three bytes, an extra empty
  // line, a missing final line feed, a key line too short for 42 bytes, a wrong comment prefix,
  // and a signature's four lines where two are expected.
  for (const std::string& texte :
       {std::string(), std::string("pas du base64 !"), base64(publique).substr(4), base64(publique + "\n"),
        base64(publique.substr(0, publique.size() - 1)), base64("untrusted comment: x\nRWQ=\n"),
        base64("commentaire\n" + lignePublique), base64(signature)}) {
    EXPECT_THROW(lireClePublique(texte), ErreurMiseAJour) << texte;
  }
  // The last text is the plain form cut after its third line, so the global signature is absent.
  // The others cover empty input, invalid Base64, a two-line key file, a missing final line feed
  // and a fifth line.
  for (const std::string& texte :
       {std::string(), std::string("????"), base64(publique),
        base64(signature.substr(0, signature.size() - 1)), base64(signature + "x\n"),
        signature.substr(0, signature.rfind('\n', signature.size() - 2) + 1)}) {
    EXPECT_THROW(lireSignature(texte), ErreurMiseAJour) << texte;
  }
}

}  // namespace
}  // namespace nivoka::miseajour
