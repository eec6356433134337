#pragma once

#include <array>
#include <span>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

class TableCommandes;

// The constant tables of production. Their texts are stored as they are in the records (a batch keeps
// `espece` = "Tilapia", a pond `type` = "Cage flottante"), so every value is part of the data format.

struct Espece {
  std::string_view code;     // stored value
  std::string_view libelle;  // option text of the species selectors
  std::span<const std::string_view> souches;
  int dureeIncubationJours;  // spawning to hatching at 27–29 °C
  double poidsCible;         // default harvest mean weight, g
  double tMin, tMax;         // optimum water temperature, °C
  double o2Min;              // minimum dissolved oxygen, mg/L
  std::string_view icone;
};

struct TypeBassin {
  std::string_view type;
  double densiteMax;  // default, kg of fish per m³
  std::string_view icone;
};

struct ProduitRecolte {
  std::string_view produit;
  std::string_view unite;  // proposed when the product is chosen
  std::string_view icone;
  std::string_view lieuStockage;  // of the stock item a harvest of the product creates
};

namespace detail {
inline constexpr std::array<std::string_view, 6> kSouchesTilapia = {
    "Oreochromis niloticus", "Souche Akosombo", "Souche GIFT",
    "Tilapia rouge",         "Mâles monosexes", "Souche locale"};
inline constexpr std::array<std::string_view, 3> kSouchesClarias = {"Clarias gariepinus",
                                                                    "Souche hollandaise", "Souche locale"};
inline constexpr std::array<std::string_view, 1> kSouchesHeterotis = {"Heterotis niloticus"};
inline constexpr std::array<std::string_view, 2> kSouchesCarpe = {"Cyprinus carpio", "Carpe miroir"};
inline constexpr std::array<std::string_view, 1> kSouchesCapitaine = {"Lates niloticus"};
inline constexpr std::array<std::string_view, 3> kSouchesHeterobranchus = {
    "Heterobranchus longifilis", "Heterobranchus bidorsalis", "Hybride Clarias × Heterobranchus"};
inline constexpr std::array<std::string_view, 1> kSouchesGymnarchus = {"Gymnarchus niloticus"};
}  // namespace detail

// In display order: the order of every species selector. "Autre" is last and offers no strain.
inline constexpr std::array<Espece, 8> especes{{
    {"Tilapia", "Tilapia du Nil", detail::kSouchesTilapia, 4, 350, 25, 32, 3, "🐟"},
    {"Clarias", "Clarias (silure africain)", detail::kSouchesClarias, 1, 800, 24, 30, 2, "🐡"},
    {"Hétérotis", "Hétérotis (cameroun)", detail::kSouchesHeterotis, 3, 1500, 25, 32, 2, "🐟"},
    {"Carpe", "Carpe commune", detail::kSouchesCarpe, 3, 800, 20, 28, 4, "🐠"},
    {"Capitaine", "Capitaine (perche du Nil)", detail::kSouchesCapitaine, 2, 1500, 24, 30, 4, "🐠"},
    {"Heterobranchus", "Heterobranchus", detail::kSouchesHeterobranchus, 1, 1000, 24, 30, 2, "🐡"},
    {"Gymnarchus", "Gymnarchus (poisson-cheval)", detail::kSouchesGymnarchus, 5, 2000, 25, 30, 2, "🐟"},
    {"Autre", "Autre espèce", {}, 3, 500, 24, 30, 3, "🐟"},
}};

// The apostrophe of "Bassin d'écloserie" is the ASCII one.
inline constexpr std::array<TypeBassin, 6> typesBassin{{
    {"Étang en terre", 2, "🌊"},
    {"Bac en béton", 30, "🧱"},
    {"Bac hors-sol", 30, "🛢️"},
    {"Cage flottante", 50, "🥅"},
    {"Enclos", 5, "🚧"},
    {"Bassin d'écloserie", 10, "🥚"},
}};
inline constexpr std::string_view kIconeBassinInconnu = "🌊";

inline constexpr std::array<std::string_view, 4> stades = {"Alevinage", "Pré-grossissement", "Grossissement",
                                                           "Géniteurs"};
inline constexpr std::array<std::string_view, 5> originesLot = {"Achat", "Écloserie interne",
                                                                "Pêche naturelle", "Don", "Autre"};
inline constexpr std::array<std::string_view, 4> motifsSortieGeniteur = {"Réformé", "Mort", "Vendu", "Perdu"};

inline constexpr std::array<ProduitRecolte, 7> produitsRecolte{{
    {"Poisson frais", "kg", "🐟", "Chambre froide / glacière"},
    {"Poisson fumé", "kg", "🔥", "Magasin principal"},
    {"Poisson séché", "kg", "☀️", "Magasin principal"},
    {"Filets", "kg", "🔪", "Chambre froide / glacière"},
    {"Alevins", "unités", "🐠", "Bac de stockage"},
    {"Géniteurs", "unités", "🐟", "Bac de stockage"},
    {"Autre", "kg", "🐟", "Magasin principal"},
}};
// What a product outside the table proposes.
inline constexpr std::string_view kUniteProduitParDefaut = "kg";

// One tonne counts 1000 kg; "unités" never count as weight.
inline constexpr std::array<std::string_view, 3> unitesRecolte = {"kg", "tonnes", "unités"};
inline constexpr std::array<std::string_view, 3> typesPeche = {"Pêche partielle", "Pêche totale", "Hors lot"};

// The value itself when it is exactly one of the eight species codes, "Autre" for anything else (an
// empty or misspelt text, a number, null).
std::string_view normaliserEspece(const Json& valeur);

// The species row of a stored `espece` value, normalised first: "Silure" gives the "Autre" row.
const Espece& especeDe(const Json& valeur);

// The pond type row; nullptr for a type outside the table (its record keeps its own density).
const TypeBassin* typeBassinDe(std::string_view type);
std::string_view iconeTypeBassin(std::string_view type);

// The product row; nullptr outside the table.
const ProduitRecolte* produitRecolteDe(std::string_view produit);
std::string_view uniteParProduit(std::string_view produit);

// Every table in one object, as the page reads them once.
Json referencesJson();

// references.lire
void enregistrerCommandesReferences(TableCommandes& table);

}  // namespace nivoka
