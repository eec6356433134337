#include "registre/parametres/structure.h"

#include <array>
#include <string_view>

#include "api/table_commandes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/magasin.h"

namespace nivoka {

namespace {

constexpr std::array<std::string_view, 5> kChamps = {"nom", "type", "region", "commune", "responsable"};

std::string_view cleStructure() { return *cleDe("structure"); }

std::string texte(const Json& valeur) { return valeur.is_string() ? valeur.get<std::string>() : ""; }

bool estVide(const std::string& valeur) { return valeur.find_first_not_of(" \t\r\n") == std::string::npos; }

Json enregistrer(Contexte& contexte, const Json& arguments) {
  const Json saisie = arguments.value("structure", Json::object());
  if (!saisie.is_object()) return refus("Le profil de la structure est illisible.");
  if (estVide(texte(saisie.value("nom", Json())))) return refus("Le nom de la structure est obligatoire.");
  // Fields this version does not know are kept as they were stored.
  Json profil = lireStructure(contexte.magasin);
  for (std::string_view champ : kChamps) {
    const std::string cle(champ);
    if (saisie.contains(cle)) profil[cle] = texte(saisie[cle]);
  }
  if (!ecrireObjet(contexte.magasin, contexte.horloge, cleStructure(), profil)) return refus(kRienEnregistre);
  return reponseOk({{"structure", profil}, {"message", "Configuration de la structure enregistrée"}});
}

}  // namespace

Json structureParDefaut() {
  return {{"nom", "Coopérative de pisciculteurs pilote"},
          {"type", "Coopérative"},
          {"region", ""},
          {"commune", ""},
          {"responsable", ""}};
}

Json lireStructure(const Magasin& magasin) {
  auto stocke = lireObjet(magasin, cleStructure());
  return stocke ? *stocke : structureParDefaut();
}

void enregistrerCommandesStructure(TableCommandes& table) {
  table.enregistrer("structure.lire", [](Contexte& contexte, const Json&) {
    return reponseOk({{"structure", lireStructure(contexte.magasin)}});
  });
  table.enregistrer("structure.enregistrer", enregistrer);
}

}  // namespace nivoka
