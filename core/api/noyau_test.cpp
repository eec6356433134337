#include "api/noyau.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "stockage/json_texte.h"
#include "stockage/magasin.h"
#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

using NoyauEssai = essais::EssaiNoyau;

TEST_F(NoyauEssai, CommandeInconnueEtArgumentsIllisibles) {
  EXPECT_EQ(appeler("lots.inventer"),
            Json::parse(R"({"ok":false,"erreur":"Commande inconnue : lots.inventer"})"));
  EXPECT_EQ(lireJson(noyau_.executer("structure.lire", "[1]"))->at("ok"), false);
  EXPECT_EQ(lireJson(noyau_.executer("structure.lire", "{"))->at("ok"), false);
}

TEST_F(NoyauEssai, ProfilParDefautQuandAbsentOuPasUnObjet) {
  EXPECT_EQ(appeler("structure.lire")["structure"]["nom"], "Coopérative de pisciculteurs pilote");
  for (const char* stocke : {"null", "[1,2]", "pas du JSON"}) {
    {
      Magasin magasin(base());
      ASSERT_TRUE(essais::dansUneTransaction(
          magasin, [&] { return magasin.ecrire("nivoka-pisci-structure", stocke); }));
    }
    EXPECT_EQ(appeler("structure.lire")["structure"]["type"], "Coopérative") << stocke;
  }
}

TEST_F(NoyauEssai, EnregistrerLeProfilGardeLesChampsInconnus) {
  noyau_.ouvrir();
  {
    Magasin magasin(base());
    ASSERT_TRUE(essais::dansUneTransaction(
        magasin, [&] { return magasin.ecrire("nivoka-pisci-structure", R"({"nom":"A","logo":"x.png"})"); }));
  }
  const Json reponse = appeler("structure.enregistrer",
                               {{"structure", {{"nom", "Coopérative de Say"}, {"region", "Tillabéri"}}}});
  ASSERT_EQ(reponse["ok"], true) << reponse.dump();
  Magasin magasin(base());
  EXPECT_EQ(magasin.lire("nivoka-pisci-structure"),
            R"({"nom":"Coopérative de Say","logo":"x.png","region":"Tillabéri"})");
}

TEST_F(NoyauEssai, RefusSansNomNEcritRien) {
  const Json reponse =
      appeler("structure.enregistrer", {{"structure", {{"nom", "  "}, {"region", "Dosso"}}}});
  EXPECT_EQ(reponse, Json::parse(R"({"ok":false,"erreur":"Le nom de la structure est obligatoire."})"));
  Magasin magasin(base());
  EXPECT_FALSE(magasin.lire("nivoka-pisci-structure"));
}

TEST_F(NoyauEssai, EcritureRefuseeAnnonceQueRienNEstEnregistre) {
  noyau_.ouvrir();
  {
    // Another connection holds the write lock: the command cannot write and must say so.
    Magasin autre(base());
    Transaction verrou(autre);
    ASSERT_TRUE(autre.ecrire("nivoka-pisci-verrou", "[]"));
    Noyau impatient(dossier_.chemin(), std::make_shared<HorlogeSysteme>());
    // (busy timeout makes this take a few seconds; the lock is real)
    const auto reponse =
        lireJson(impatient.executer("structure.enregistrer", R"({"structure":{"nom":"X"}})"));
    ASSERT_TRUE(reponse);
    EXPECT_EQ((*reponse)["ok"], false);
  }
  EXPECT_EQ(appeler("structure.lire")["structure"]["nom"], "Coopérative de pisciculteurs pilote");
}

// Another process keeps the write lock a little longer than the engine waits for it: the command must not
// run at all, rather than run with each write landing on its own once the lock is free.
TEST_F(NoyauEssai, DonneesOccupeesLaCommandeNeTournePas) {
  noyau_.ouvrir();
  std::promise<void> verrouPris;
  std::thread autreFenetre([&] {
    Magasin autre(base());
    Transaction verrou(autre);
    ASSERT_TRUE(verrou.commencee());
    verrouPris.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(6500));
  });
  verrouPris.get_future().wait();
  const Json reponse = appeler("structure.enregistrer", {{"structure", {{"nom", "Coopérative de Say"}}}});
  autreFenetre.join();
  EXPECT_EQ(erreur(reponse),
            "Les données sont occupées par une autre fenêtre de NIVOKA : rien n'a été enregistré. Réessayez "
            "dans un instant.");
  EXPECT_FALSE(texte("nivoka-pisci-structure"));
  EXPECT_EQ(appeler("structure.lire")["structure"]["nom"], "Coopérative de pisciculteurs pilote");
}

// Brackets nested far beyond what any form needs: refused before they are parsed or copied, for every
// command, with one message; the deepest arguments allowed are read.
TEST_F(NoyauEssai, ArgumentsTropImbriquesRefusesAvantLecture) {
  auto imbrique = [](int niveaux, const char* ouvrant, char fermant) {
    std::string texte = R"({"lot":)";
    for (int i = 0; i < niveaux; ++i) texte += ouvrant;
    texte += "1";
    texte.append(static_cast<size_t>(niveaux), fermant);
    return texte + R"(,"id":"x"})";
  };
  struct Cas {
    const char* nom;
    const char* commande;
    std::string arguments;
  };
  const Cas cas[] = {
      {"65 000 listes sous la clé du formulaire", "lots.enregistrer", imbrique(65000, "[", ']')},
      {"105 000 objets sous la clé du formulaire", "lots.enregistrer", imbrique(105000, R"({"a":)", '}')},
      {"105 000 objets, commande inconnue", "lots.inventer", imbrique(105000, R"({"a":)", '}')},
      {"65 niveaux", "structure.enregistrer", imbrique(64, "[", ']')},
  };
  for (const auto& c : cas) {
    const auto reponse = lireJson(noyau_.executer(c.commande, c.arguments));
    ASSERT_TRUE(reponse) << c.nom;
    EXPECT_EQ(erreur(*reponse), "Requête refusée : imbrication trop profonde.") << c.nom;
  }
  EXPECT_EQ(erreur(*lireJson(noyau_.executer("structure.enregistrer", imbrique(63, "[", ']')))),
            "Le nom de la structure est obligatoire.");
  EXPECT_EQ(
      erreur(*lireJson(noyau_.executer("structure.lire", std::string(Noyau::kTailleMaxArguments + 1, ' ')))),
      "Requête trop volumineuse.");
}

// Millions of empty objects within the size limit would take far more memory once parsed than their
// text: refused before parsing, and the next command runs.
TEST_F(NoyauEssai, MillionsDeValeursRefuseesAvantLecture) {
  std::string arguments = R"({"a":[)";
  while (arguments.size() + std::string_view("{},{}]}").size() <= Noyau::kTailleMaxArguments)
    arguments += "{},";
  arguments += "{}]}";
  EXPECT_EQ(noyau_.executer("structure.enregistrer", arguments),
            R"({"ok":false,"erreur":"Requête trop volumineuse."})");
  // Commas and brackets inside texts are not values.
  const std::string texte(300'000, ',');
  EXPECT_NE(noyau_.executer("structure.lire", R"({"x":")" + texte + R"("})"),
            R"({"ok":false,"erreur":"Requête trop volumineuse."})");
  EXPECT_EQ(appeler("structure.lire").value("ok", false), true);
}

// The server calls commands from tens of worker threads: what a command frees is freed on the thread that
// runs them all, so that no caller keeps it in its own allocator cache (which grew the server with every
// round of screens). A caller thread, still alive, holds next to nothing of the commands it called.
TEST_F(NoyauEssai, LesFilsAppelantsNeGardentRienDeLeursCommandes) {
  // Farms whose texts have many lengths, as a register's do.
  Json fermes = Json::array();
  for (int i = 0; i < 60; ++i) {
    fermes.push_back({{"id", "f" + std::to_string(i)},
                      {"code", "FER-" + std::to_string(1000 + i)},
                      {"nom", "Ferme " + std::string(static_cast<size_t>(i * 13 % 300), 'x')},
                      {"village", std::string(static_cast<size_t>(i * 7 % 90), 'v')},
                      {"pisciculteurId", "p1"}});
  }
  ecrire("nivoka-pisci-fermes-v1", fermes);
  constexpr int kFils = 24;
  const std::string commande = "fermes.lister";
  appeler(commande);
  std::atomic<int> finis{0};
  std::promise<void> liberation;
  const std::shared_future<void> libres(liberation.get_future());
  const std::size_t avant = mallinfo2().uordblks;
  std::vector<std::thread> fils;
  for (int f = 0; f < kFils; ++f) {
    fils.emplace_back([&] {
      for (int k = 0; k < 3; ++k) noyau_.executer(commande, "{}");
      ++finis;
      libres.wait();
    });
  }
  while (finis < kFils) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::size_t pendant = mallinfo2().uordblks;
  liberation.set_value();
  for (std::thread& fil : fils) fil.join();
  // A live thread itself holds about 4 KB of the heap; before commands ran on the core's own thread each
  // caller kept about 20 KB more.
  EXPECT_LT(pendant - avant, std::size_t{kFils} * 8192) << "gardé par fil : " << (pendant - avant) / kFils;
}

// The page asks how far the data's preparation has gone while the core's thread is busy with it: the
// answer never waits for that thread.
TEST_F(NoyauEssai, PreparationAnnonceeSansAttendreLeCoeur) {
  const Json attendue = Json::parse(R"({"ok":true,"prete":false,"pourcentage":0})");
  EXPECT_EQ(appeler("demarrage.preparation"), attendue);
  noyau_.ouvrirSansAttendre();
  std::promise<void> liberer;
  std::promise<void> occupe;
  auto lecture = std::async(std::launch::async, [&] {
    return noyau_.lire([&](Contexte&) {
      occupe.set_value();
      liberer.get_future().wait();
      return Json::object();
    });
  });
  occupe.get_future().wait();
  auto etat = std::async(std::launch::async, [&] { return appeler("demarrage.preparation"); });
  const bool repondu = etat.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  liberer.set_value();
  ASSERT_TRUE(repondu);
  // The store was ready once a command ran.
  EXPECT_EQ(etat.get(), Json::parse(R"({"ok":true,"prete":true,"pourcentage":100})"));
  lecture.get();
}

}  // namespace
}  // namespace nivoka
