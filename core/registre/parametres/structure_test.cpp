/*
 * Runs structure.enregistrer and structure.lire by name against the store: a save that succeeds, a
 * save whose write is refused, and reads of stored texts that hold no profile.
 */
#include "registre/parametres/structure.h"

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

constexpr const char* kCle = "nivoka-pisci-structure";

using Structure = essais::EssaiNoyau;

TEST_F(Structure, EnregistrementConfirme) {
  const Json reponse = reussir("structure.enregistrer", {{"structure", {{"nom", "Coopérative de Say"}}}});
  EXPECT_EQ(reponse["message"], "Configuration de la structure enregistrée");
  EXPECT_EQ(reponse["structure"]["nom"], "Coopérative de Say");
}

TEST_F(Structure, EcritureRefuseeDitQueRienNEstEnregistre) {
  ecrire(kCle, {{"nom", "Ancienne"}});
  refuserEcritures(kCle);
  EXPECT_EQ(erreur(appeler("structure.enregistrer", {{"structure", {{"nom", "Nouvelle"}}}})),
            "L'enregistrement a échoué : rien n'a été enregistré.");
  EXPECT_EQ(texte(kCle), R"({"nom":"Ancienne"})");
}

TEST_F(Structure, ProfilQuiNEstPasUnObjetLuCommeLeProfilParDefaut) {
  // The array, the string and the number are valid JSON but not objects; the lone brace does not
  // parse at all. Both kinds must end in the default profile.
  for (const char* stocke : {"[]", "\"Coop\"", "12", "{"}) {
    ecrireTexte(kCle, stocke);
    EXPECT_EQ(reussir("structure.lire")["structure"], structureParDefaut()) << stocke;
  }
}

}  // namespace
}  // namespace nivoka
