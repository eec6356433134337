#pragma once

// What every module's tests share: commands run through a real Noyau (one transaction each) on a
// temporary data folder with a fixed clock, and a second connection that seeds and reads the stored
// texts. Each module's own fixture adds only its records.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/noyau.h"
#include "stockage/collections.h"
#include "stockage/horloge.h"
#include "stockage/json_texte.h"
#include "stockage/magasin.h"
#include "tests/outils/cles_essai.h"
#include "tests/outils/dossier_temporaire.h"
#include "tests/outils/refus_ecritures.h"
#include "tests/outils/transaction_essai.h"

namespace nivoka::essais {

// 2025-03-04T09:15:02.123Z
inline constexpr std::chrono::milliseconds kInstantEssai{1741079702123};

class EssaiNoyau : public ::testing::Test {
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

  static std::string erreur(const Json& reponse) {
    return reponse.is_object() && reponse.contains("erreur") ? reponse["erreur"].get<std::string>() : "";
  }

  std::filesystem::path base() const { return dossier_.chemin() / "nivoka-pisciculture.sqlite"; }

  Magasin& magasin() {
    if (!magasin_) magasin_ = std::make_unique<Magasin>(base());
    return *magasin_;
  }

  std::optional<std::string> texte(std::string_view cle) { return magasin().lire(cle); }
  void ecrire(std::string_view cle, const Json& valeur) { ecrireTexte(cle, versTexteJson(valeur)); }
  void ecrireTexte(std::string_view cle, std::string_view texte) {
    ASSERT_TRUE(dansUneTransaction(magasin(), [&] { return magasin().ecrire(cle, texte); }))
        << magasin().derniereErreur();
  }
  Json liste(std::string_view cle) {
    auto stocke = texte(cle);
    return stocke ? Json::parse(*stocke) : Json::array();
  }

  // The two ways a stored list is unreadable: its whole text, or, for a list kept row by row, one row
  // (as a damaged copy or another tool may leave it). `lignes` are the readable records around it.
  enum class Illisible { Texte, Ligne };
  void ecrireIllisible(std::string_view cle, Illisible forme,
                       const Json& lignes = Json::array({{{"id", "a"}}})) {
    if (forme == Illisible::Texte) return ecrireTexte(cle, "pas du JSON");
    ASSERT_TRUE(
        dansUneTransaction(magasin(), [&] { return ecrireCollection(magasin(), *horloge_, cle, lignes); }));
    const std::string sql = "UPDATE elements SET texte = '{\"id\":\"tronqué' WHERE cle = '" +
                            std::string(cle) + "' AND rang = (SELECT min(rang) FROM elements WHERE cle = '" +
                            std::string(cle) + "')";
    ASSERT_EQ(sqlite3_exec(magasin().connexion(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }

  // From now on the engine refuses every write of that key, as a full disk would.
  void refuserEcritures(std::string_view cle) {
    ASSERT_TRUE(essais::refuserEcrituresDe(magasin().connexion(), cle));
  }

  // Today becomes that local day (at noon, whatever the time zone of the tests).
  void aujourdhui(std::string_view date) {
    auto nombre = [&](size_t debut, size_t longueur) {
      return std::stoi(std::string(date.substr(debut, longueur)));
    };
    const std::chrono::year_month_day jour{std::chrono::year{nombre(0, 4)},
                                           std::chrono::month{static_cast<unsigned>(nombre(5, 2))},
                                           std::chrono::day{static_cast<unsigned>(nombre(8, 2))}};
    const auto midi = std::chrono::sys_days{jour} + std::chrono::hours{12};
    horloge_->regler(std::chrono::time_point_cast<std::chrono::milliseconds>(midi));
  }

  // The codes of a screen's rows, in order.
  static std::vector<std::string> codes(const Json& lignes) {
    std::vector<std::string> resultat;
    for (const Json& ligne : lignes) resultat.push_back(ligne.value("code", std::string()));
    return resultat;
  }

  DossierTemporaire dossier_;
  std::shared_ptr<HorlogeFixe> horloge_ = std::make_shared<HorlogeFixe>(Instant{kInstantEssai});
  Noyau noyau_{dossier_.chemin(), horloge_};
  std::unique_ptr<Magasin> magasin_;
};

}  // namespace nivoka::essais
