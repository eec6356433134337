#pragma once

#include <string>
#include <string_view>

namespace nivoka {

// Upper bounds that no real farm reaches. A typo beyond one (an amount of 10¹⁵ FCFA, a withdrawal period of a
// million days) would distort the cash book, the batch figures or the calendar for good, so every form
// refuses it, naming the field. Each bound is written as the message shows it, unit included.
struct Borne {
  double maximum;
  std::string_view texte;
};

// Amounts in FCFA: operations, costs, unit prices, amounts before tax.
inline constexpr Borne kBorneMontant{1e12, "10¹² FCFA"};
// Quantities of goods in their own unit (kg, tonnes, sacs…): stock, movements, rations, harvests.
inline constexpr Borne kBorneQuantite{1e9, "10⁹"};
// Counts of fish.
inline constexpr Borne kBorneEffectif{1e9, "10⁹ poissons"};
// Delays in days: withdrawal periods, drying periods.
inline constexpr Borne kBorneJours{3650, "3\u202F650 jours"};
// Weight of one fish, in grams (100 kg).
inline constexpr Borne kBornePoidsMoyen{100000, "100\u202F000 g"};
// Weight of a whole sample, in grams (1 000 tonnes).
inline constexpr Borne kBornePoidsEchantillon{1e9, "10⁹ g"};
// Length of one fish.
inline constexpr Borne kBorneTaille{1000, "1\u202F000 cm"};
// Surfaces: a farm site in hectares, a pond in square metres (1 000 ha).
inline constexpr Borne kBorneSurfaceFerme{100000, "100\u202F000 ha"};
inline constexpr Borne kBorneSurfaceBassin{1e7, "10\u202F000\u202F000 m²"};
// Stocking density: water itself weighs 1 000 kg/m³.
inline constexpr Borne kBorneDensite{1000, "1\u202F000 kg/m³"};
// Water readings that no instrument gives in a pond.
inline constexpr Borne kBorneOxygene{100, "100 mg/L"};
inline constexpr Borne kBorneAzote{1000, "1\u202F000 mg/L"};
inline constexpr Borne kBorneTransparence{10000, "10\u202F000 cm"};

// True when the value is above the bound.
bool depasse(double valeur, const Borne& borne);

// The refusal naming the field: "Montant : valeur trop élevée (10¹² FCFA au plus)."
std::string messageBorne(std::string_view champ, const Borne& borne);

}  // namespace nivoka
