#pragma once

// Shared by the commerce tests: a real data folder, a fixed clock, the commands run through a real
// Noyau (one transaction each), and a second connection to read and seed the stored texts.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "api/noyau.h"
#include "api/table_commandes.h"
#include "commerce/commerce.h"
#include "stockage/horloge.h"
#include "stockage/json_texte.h"
#include "stockage/magasin.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka::essais {

// 2025-03-04T09:15:02.123Z
inline constexpr std::chrono::milliseconds kInstantEssai{1741079702123};

class EssaiCommerce : public ::testing::Test {
 protected:
  Json appeler(const std::string& commande, const Json& arguments = Json::object()) {
    auto reponse = lireJson(noyau_.executer(commande, versTexteJson(arguments)));
    return reponse ? *reponse : Json();
  }

  // Runs a command's handler on a store of the test's choice (a read-only one, to see a refused write).
  Json appelerSur(Magasin& magasin, const std::string& commande, const Json& arguments) {
    TableCommandes table;
    enregistrerCommandesCommerce(table);
    Contexte contexte{magasin, *horloge_};
    return (*table.trouver(commande))(contexte, arguments);
  }

  std::filesystem::path base() const { return dossier_.chemin() / "nivoka-pisciculture.sqlite"; }

  Magasin& magasin() {
    if (!magasin_) magasin_ = std::make_unique<Magasin>(base());
    return *magasin_;
  }

  std::optional<std::string> texte(std::string_view cle) { return magasin().lire(cle); }
  void ecrire(std::string_view cle, std::string_view texte) { ASSERT_TRUE(magasin().ecrire(cle, texte)); }
  Json liste(std::string_view cle) {
    auto stocke = texte(cle);
    return stocke ? Json::parse(*stocke) : Json::array();
  }

  DossierTemporaire dossier_;
  std::shared_ptr<HorlogeFixe> horloge_ = std::make_shared<HorlogeFixe>(Instant{kInstantEssai});
  Noyau noyau_{dossier_.chemin(), horloge_};
  std::unique_ptr<Magasin> magasin_;
};

inline std::string erreurDe(const Json& reponse) {
  return reponse.is_object() && reponse.contains("erreur") ? reponse["erreur"].get<std::string>() : "";
}

}  // namespace nivoka::essais
