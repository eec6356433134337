#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "api/priorites.h"
#include "stockage/json_texte.h"

namespace nivoka {

// The water reading (`ReleveEau`, collection `eau`) and its judgement against the ranges of the species
// reared in the pond. The judgement is shared by the water screen and the alerts.

struct ParametreEau {
  std::string_view cle;  // stored field
  std::string_view libelle;
  double pas;  // input step
};

// In form and validation order.
inline constexpr std::array<ParametreEau, 7> parametresEau{{
    {"temperature", "Température (°C)", 0.1},
    {"oxygene", "Oxygène dissous (mg/L)", 0.1},
    {"ph", "pH", 0.1},
    {"ammoniac", "Ammoniac total (mg/L)", 0.01},
    {"nitrites", "Nitrites (mg/L)", 0.01},
    {"transparence", "Transparence (cm, disque de Secchi)", 1},
    {"renouvellement", "Eau renouvelée (% du volume)", 1},
}};


struct Constat {
  std::string parametre;  // "Température", "Oxygène"…
  std::string niveau;     // "Urgent" or "Attention"
  std::string message;
};

// The findings of a reading, in the order temperature, oxygen, pH, ammonia, nitrites, transparency;
// only parameters holding a finite number are judged, the renewal never. The species code is normalised
// first: an unknown or missing species is judged with the ranges of "Autre".
std::vector<Constat> evaluerReleve(const Json& releve, std::string_view espece = "Autre");

// "Urgent" when a finding is urgent, "Attention" for any other finding, "Bon" without finding.
std::string_view niveauGlobal(const std::vector<Constat>& constats);

// The same level as niveauGlobal(evaluerReleve(releve, espece)), without writing the findings.
std::string_view niveauReleve(const Json& releve, std::string_view espece = "Autre");

// Each finding as "parametre : message", joined by " · ".
std::string texteConstats(const std::vector<Constat>& constats);

Json versJson(const Constat& constat);

}  // namespace nivoka
