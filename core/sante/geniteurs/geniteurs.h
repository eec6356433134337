#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The broodstock register (`Geniteur`, collection `geniteurs`): one card per breeding fish.

inline constexpr std::string_view kGeniteurActif = "Actif";
inline constexpr std::string_view kFemelle = "Femelle";
inline constexpr std::string_view kMale = "Mâle";
inline constexpr std::array<std::string_view, 2> kSexes = {kFemelle, kMale};
inline constexpr std::array<std::string_view, 5> kOriginesGeniteur = {"Produit sur place", "Acheté",
                                                                      "Pêche naturelle", "Don", "Autre"};
// Every refused write of the register says this; the command's transaction is rolled back.
inline constexpr const char* kEchecSauvegardeGeniteurs =
    "Erreur : impossible de sauvegarder. Les modifications n’ont pas été appliquées.";
inline constexpr const char* kGeniteursIllisibles =
    "La liste enregistrée des géniteurs est illisible : elle n’est pas modifiée.";

bool estActif(const Json& geniteur);
bool estFemelle(const Json& geniteur);
// "♀" for a female, "♂" otherwise.
std::string_view symboleSexe(const Json& geniteur);

// "45 j", "13 mois", "2 ans 2 mois", "2 ans" at `aujourdhui`; "—" for an unreadable or future date.
std::string ageLisible(std::string_view dateNaissance, std::string_view aujourdhui);

// What points to breeders (liensGeniteur): health records aimed at them, spawnings naming them as
// female or male, sales rows naming them. Gathered in one pass over the three registers.
class LiensGeniteurs {
 public:
  explicit LiensGeniteurs(const Magasin& magasin);
  int de(std::string_view geniteurId) const;
  // A register that must be counted could not be read: its links are unknown, never taken as 0.
  bool illisible() const { return illisible_; }

 private:
  void compter(const Json& lignes, std::string_view champ);
  std::unordered_map<std::string, int> nombres_;
  bool illisible_ = false;
};

}  // namespace nivoka
