#include "sauvegardes_donnees.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "api/noyau.h"
#include "sauvegardes.h"
#include "stockage/horloge.h"
#include "stockage/json_texte.h"
#include "stockage/magasin.h"
#include "tests/outils/base64_essai.h"
#include "tests/outils/dossier_temporaire.h"
#include "tests/outils/transaction_essai.h"

namespace nivoka {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// 2025-03-14T09:05:03Z
constexpr std::chrono::milliseconds kInstant{1741943103000};

class SauvegardesDonnees : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(accueil_ / "Documents");
    fs::create_directories(racine_.chemin() / "tmp");
  }

  ReglagesFichiers reglages() const {
    ReglagesFichiers reglages;
    reglages.environnement = [this](const std::string& nom) -> std::optional<std::string> {
      if (nom == "HOME") return accueil_.string();
      return std::nullopt;
    };
    reglages.dossierTemporaire = [this] { return racine_.chemin() / "tmp"; };
    reglages.horloge = [] { return InstantNano{kInstant}; };
    return reglages;
  }

  std::unique_ptr<Noyau> noyau(const std::string& nom) {
    return std::make_unique<Noyau>(racine_.chemin() / nom, std::make_shared<HorlogeFixe>(Instant{kInstant}));
  }

  // Texts written straight into the store of the folder `nom`, before its Noyau opens it.
  void semer(const std::string& nom, const std::map<std::string, std::string>& textes) {
    fs::create_directories(racine_.chemin() / nom);
    Magasin magasin(racine_.chemin() / nom / "nivoka-pisciculture.sqlite");
    ASSERT_TRUE(essais::dansUneTransaction(magasin, [&] {
      for (const auto& [cle, texte] : textes) {
        if (!magasin.ecrire(cle, texte)) return false;
      }
      return true;
    }));
  }

  Json executer(Noyau& noyau, std::string_view commande, const Json& arguments = Json::object()) {
    return Json::parse(executerSauvegarde(noyau, reglages(), commande, arguments));
  }
  Json valeur(Noyau& noyau, std::string_view commande, const Json& arguments = Json::object()) {
    const Json reponse = executer(noyau, commande, arguments);
    EXPECT_EQ(reponse["ok"], true) << commande << " : " << reponse.dump();
    return reponse["valeur"];
  }

  // The file sent a piece at a time, as the page sends it; answers its identifier.
  std::string envoyer(const fs::path& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    std::string morceau(6 * 1024 * 1024, '\0'), envoi;
    const auto taille = fs::file_size(fichier);
    std::uintmax_t lus = 0;
    do {
      flux.read(morceau.data(), static_cast<std::streamsize>(morceau.size()));
      const auto n = static_cast<std::size_t>(flux.gcount());
      lus += n;
      const Json recu = recevoirSauvegarde(
          reglages(), Json{{"envoi", envoi},
                           {"morceau", essais::base64(std::string_view(morceau).substr(0, n))},
                           {"dernier", lus >= taille}});
      envoi = recu["envoi"];
    } while (lus < taille);
    return envoi;
  }

  static std::string debut(const fs::path& fichier, std::size_t octets) {
    std::ifstream flux(fichier, std::ios::binary);
    std::string texte(octets, '\0');
    flux.read(texte.data(), static_cast<std::streamsize>(octets));
    return texte;
  }

  fs::path dossierSauvegardes() const { return accueil_ / "Documents/NIVOKA Sauvegardes/Pisciculture"; }

  essais::DossierTemporaire racine_;
  fs::path accueil_ = racine_.chemin() / "accueil";
};

// A backup past 2 000 000 000 bytes is written, checked and restored whole. The store is smaller than
// its backup: each control character of its texts is written as a six-byte escape, so 35 texts of
// 10 MB make a file of 2.1 GB.
TEST_F(SauvegardesDonnees, SauvegardeDePlusDeDeuxMilliardsDOctets) {
  // The file, its received copy and the second backup sit on the disk together.
  if (fs::space(racine_.chemin()).available < 7'000'000'000u)
    GTEST_SKIP() << "moins de 7 Go libres pour trois fichiers de 2,1 Go";
  std::map<std::string, std::string> textes;
  for (int i = 0; i < 35; ++i)
    textes["nivoka-pisci-essai-" + std::to_string(100 + i)] = std::string(10'000'000, '\x01');
  textes["nivoka-pisci-pisciculteurs-v1"] = R"([{"id":"p1","code":"PSC-001","prenom":"Awa","nom":"Diallo"}])";
  semer("source", textes);
  auto source = noyau("source");
  const Json creee = valeur(*source, "sauvegarde.creer", {{"motif", "manuelle"}});
  const fs::path fichier = creee["chemin"].get<std::string>();
  const auto taille = fs::file_size(fichier);
  EXPECT_GT(taille, 2'100'000'000u);
  EXPECT_EQ(creee["enregistrements"], 1);
  const std::string entete = debut(fichier, 300);
  const std::string envoi = envoyer(fichier);
  fs::remove(fichier);
  source.reset();

  auto cible = noyau("cible");
  const Json analyse = valeur(*cible, "sauvegarde.analyser", {{"envoi", envoi}});
  EXPECT_EQ(analyse["tables"], 36);
  EXPECT_EQ(analyse["enregistrements"], 1);

  // The progress as the page asks for it meanwhile, from another thread.
  std::atomic<bool> fini = false;
  std::uint64_t vusRestauration = 0, totalVu = 0;
  std::thread suivi([&] {
    while (!fini) {
      const Json progression = Json::parse(progressionSauvegarde(*cible))["valeur"];
      if (progression["enCours"] == true && progression["etape"] == 3) {
        vusRestauration = std::max<std::uint64_t>(vusRestauration, progression["octets"]);
        totalVu = progression["total"];
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const Json restauree = executer(*cible, "sauvegarde.restaurer", {{"envoi", envoi}});
  fini = true;
  suivi.join();
  EXPECT_EQ(restauree["ok"], true) << restauree.dump();
  EXPECT_EQ(totalVu, taille);
  EXPECT_GT(vusRestauration, 0u);
  EXPECT_LE(vusRestauration, taille);
  EXPECT_EQ(Json::parse(progressionSauvegarde(*cible))["valeur"],
            Json({{"enCours", false}, {"etape", 0}, {"octets", 0}, {"total", 0}}));

  // Whole: the restored store's backup is the same file, digest and size.
  const Json encore = valeur(*cible, "sauvegarde.creer", {{"motif", "manuelle"}});
  const fs::path refait = encore["chemin"].get<std::string>();
  EXPECT_EQ(fs::file_size(refait), taille);
  EXPECT_EQ(debut(refait, 300), entete);
  fs::remove(refait);
}

// Run as root only: a small file system of its own stands for a full disk.
class DisquePlein {
 public:
  explicit DisquePlein(const fs::path& dossier) : dossier_(dossier) {
    fs::create_directories(dossier);
    monte_ = geteuid() == 0 && mount("tmpfs", dossier.c_str(), "tmpfs", 0, "size=256k") == 0;
  }
  ~DisquePlein() {
    if (monte_) umount(dossier_.c_str());
  }
  bool monte() const { return monte_; }

 private:
  fs::path dossier_;
  bool monte_ = false;
};

// A full disk refuses the backup in French, leaves no unfinished file and the earlier backups whole; the
// daily backup that fails says so in the settings state and in the backup alert until one succeeds.
TEST_F(SauvegardesDonnees, DisquePleinDitEtSansFichierEntame) {
  semer("donnees",
        {{"nivoka-pisci-pisciculteurs-v1",
          R"([{"id":"p1","code":"PSC-001","prenom":"Awa","nom":")" + std::string(400'000, 'a') + R"("}])"}});
  DisquePlein disque(dossierSauvegardes());
  if (!disque.monte()) GTEST_SKIP() << "un système de fichiers de test se monte en root seulement";
  {
    std::ofstream(dossierSauvegardes() / "sauvegarde-auto-2025-03-13.json")
        << "{\"format\":\"nivoka-sauvegarde\"}";
  }
  auto donnees = noyau("donnees");
  const std::string plein =
      "Le disque est plein : la sauvegarde n'a pas été écrite. Libérez de la place, puis recommencez ; les "
      "sauvegardes précédentes sont intactes.";
  EXPECT_EQ(executer(*donnees, "sauvegarde.creer", {{"motif", "manuelle"}})["erreur"], plein);
  EXPECT_EQ(valeur(*donnees, "sauvegarde.quotidienne")["faite"], false);
  std::vector<std::string> restes;
  for (const auto& entree : fs::directory_iterator(dossierSauvegardes()))
    restes.push_back(entree.path().filename().string());
  EXPECT_EQ(restes, std::vector<std::string>{"sauvegarde-auto-2025-03-13.json"});
  EXPECT_EQ(debut(dossierSauvegardes() / "sauvegarde-auto-2025-03-13.json", 100),
            std::string("{\"format\":\"nivoka-sauvegarde\"}") + std::string(70, '\0'));

  const std::string texte = "La sauvegarde automatique du 14/03/2025 a échoué : " + plein;
  const Json etat = Json::parse(donnees->executer("sauvegarde.etat", "{}"));
  EXPECT_EQ(etat["echecAuto"], Json({{"jour", "2025-03-14"}, {"texte", texte}}));
  const Json alertes = Json::parse(donnees->executer("alertes.lire", "{}"));
  std::string alerte;
  for (const Json& a : alertes["alertes"]) {
    if (a["id"] == "sauvegarde")
      alerte = a["priorite"].get<std::string>() + " | " + a["titre"].get<std::string>() + " | " +
               a["detail"].get<std::string>();
  }
  EXPECT_EQ(alerte,
            "Attention | La sauvegarde automatique du 14/03/2025 a échoué | " + plein +
                " · Paramètres › Données et sauvegardes : corrigez la cause, sauvegardez, puis copiez le"
                " dossier « NIVOKA Sauvegardes » sur une clé USB");

  // Room again: the next automatic backup is written and the failure is no longer said.
  EXPECT_EQ(umount(dossierSauvegardes().c_str()), 0);
  fs::remove(dossierSauvegardes() / "sauvegarde-auto-2025-03-13.json");
  EXPECT_EQ(valeur(*donnees, "sauvegarde.quotidienne")["faite"], true);
  EXPECT_EQ(Json::parse(donnees->executer("sauvegarde.etat", "{}"))["echecAuto"], Json());
}

}  // namespace
}  // namespace nivoka
