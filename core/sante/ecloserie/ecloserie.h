#pragma once

#include <array>
#include <string>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

// The hatchery register (`Ponte`, collection `reproduction`): each spawning from laying to its batch.

inline constexpr std::string_view kEnAttente = "En attente";
inline constexpr std::string_view kEclosionReussie = "Éclosion réussie";
inline constexpr std::string_view kEclosionFaible = "Éclosion faible";
inline constexpr std::string_view kEchec = "Échec";
inline constexpr std::array<std::string_view, 3> kIssuesEclosion = {kEclosionReussie, kEclosionFaible,
                                                                    kEchec};
inline constexpr std::array<std::string_view, 4> kMethodesPonte = {
    "Reproduction induite (hormone)", "Ponte naturelle en bassin", "Incubation buccale",
    "Ponte sur substrat"};
// Every refused write of the register says this; the command's transaction is rolled back.
inline constexpr const char* kEchecSauvegardeEcloserie = "Erreur : impossible de sauvegarder.";
inline constexpr const char* kPonteIntrouvable = "Ponte introuvable.";

// The expected hatching date: the laying date plus the incubation days of the species ("Autre" for a
// species outside the table); "" for an unreadable laying date.
std::string dateEclosionPrevue(std::string_view datePonte, const Json& espece);

bool estEclose(const Json& ponte);  // hatched, successful or weak
bool aUnLot(const Json& ponte);
// Finished: failed, or put in a batch.
bool estTerminee(const Json& ponte);

// The hatchery's yields over a register.
struct Rendements {
  double oeufs = 0, larvesEcloses = 0;       // spawnings no longer "En attente" with eggs counted
  double larvesMisesEnLot = 0, alevins = 0;  // spawnings with a batch and larvae counted
};
Rendements rendements(const Json& pontes);
// "40 %" or "—"; "survie larvaire 89 %" or "survie larvaire non calculée".
std::string texteTauxEclosion(const Rendements& r);
std::string texteSurvieLarvaire(const Rendements& r);

}  // namespace nivoka
