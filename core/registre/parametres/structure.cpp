/*
 * Reads and saves the organisation profile, a single JSON object under one key. Reading falls back
 * to a default profile, and saving starts from whatever reading gives, so a first save is laid
 * over the defaults.
 */
#include "registre/parametres/structure.h"

#include <array>
#include <string_view>

#include "api/table_commandes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr std::array<std::string_view, 5> kChamps = {"nom", "type", "region", "commune", "responsable"};

std::string_view cleStructure() { return *cleDe("structure"); }

// Blank means empty or made of spaces, tabs and line breaks; this is used just for the check, and
// the name is stored as typed.
bool estVide(const std::string& valeur) { return valeur.find_first_not_of(" \t\r\n") == std::string::npos; }

constexpr const char* kProfilIllisible = "Le profil de la structure est illisible.";

Json enregistrer(Contexte& contexte, const Json& arguments) {
  const Json& saisie = objetSaisi(arguments, "structure");
  if (estVide(champTexte(saisie, "nom"))) return refus("Le nom de la structure est obligatoire.");
  // Fields this version does not know are kept as they were stored.
  Json profil = lireStructure(contexte.magasin);
  for (std::string_view champ : kChamps) {
    const std::string cle(champ);
    // A field the form leaves out keeps its value. On a first save sending nom alone, type is
    // therefore stored as "Coopérative" from the default profile.
    if (saisie.contains(cle)) profil[cle] = champTexte(saisie, cle);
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

// The default replaces the profile as a whole, not field by field: a stored object without region
// is returned without it.
Json lireStructure(const Magasin& magasin) {
  auto stocke = lireObjet(magasin, cleStructure());
  return stocke ? *stocke : structureParDefaut();
}

std::string nomOrganisation(const Magasin& magasin) { return champTexte(lireStructure(magasin), "nom"); }

void enregistrerCommandesStructure(TableCommandes& table) {
  table.enregistrer("structure.lire", [](Contexte& contexte, const Json&) {
    return reponseOk({{"structure", lireStructure(contexte.magasin)}});
  });
  // The argument check is built from kChamps, the same list enregistrer copies from, so a field
  // added there reaches both.
  table.enregistrer("structure.enregistrer",
                    {{objet("structure", champsTextes(kChamps, kProfilIllisible), kProfilIllisible)}},
                    enregistrer);
}

}  // namespace nivoka
