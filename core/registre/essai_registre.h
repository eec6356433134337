#pragma once

// Shared by the registry tests: commands run through a real Noyau (one transaction each) on a temporary
// data folder with a fixed clock; a second connection seeds and reads the stored texts.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

#include "api/noyau.h"
#include "stockage/horloge.h"
#include "stockage/json_texte.h"
#include "stockage/magasin.h"
#include "tests/outils/dossier_temporaire.h"
#include "tests/outils/refus_ecritures.h"

namespace nivoka::essais {

// 2025-03-04T09:15:02.123Z
inline constexpr std::chrono::milliseconds kInstantRegistre{1741079702123};

class EssaiRegistre : public ::testing::Test {
 protected:
  Json appeler(const std::string& commande, const Json& arguments = Json::object()) {
    auto reponse = lireJson(noyau_.executer(commande, versTexteJson(arguments)));
    return reponse ? *reponse : Json();
  }

  // The answer of a command expected to succeed.
  Json reussir(const std::string& commande, const Json& arguments = Json::object()) {
    Json reponse = appeler(commande, arguments);
    EXPECT_EQ(reponse.value("ok", false), true) << commande << " : " << reponse.dump();
    return reponse;
  }

  static std::string erreur(const Json& reponse) { return reponse.value("erreur", std::string()); }

  Magasin& magasin() {
    if (!magasin_) magasin_ = std::make_unique<Magasin>(dossier_.chemin() / "nivoka-pisciculture.sqlite");
    return *magasin_;
  }

  std::optional<std::string> texte(std::string_view cle) { return magasin().lire(cle); }
  void ecrire(std::string_view cle, const Json& valeur) { ecrireTexte(cle, versTexteJson(valeur)); }
  void ecrireTexte(std::string_view cle, std::string_view texte) {
    ASSERT_TRUE(magasin().ecrire(cle, texte));
  }
  Json liste(std::string_view cle) {
    auto stocke = texte(cle);
    return stocke ? Json::parse(*stocke) : Json::array();
  }

  // From now on the engine refuses every write of that key, as a full disk would.
  void refuserEcritures(std::string_view cle) {
    ASSERT_TRUE(essais::refuserEcrituresDe(magasin().connexion(), cle));
  }

  DossierTemporaire dossier_;
  std::shared_ptr<HorlogeFixe> horloge_ = std::make_shared<HorlogeFixe>(Instant{kInstantRegistre});
  Noyau noyau_{dossier_.chemin(), horloge_};
  std::unique_ptr<Magasin> magasin_;
};

}  // namespace nivoka::essais
