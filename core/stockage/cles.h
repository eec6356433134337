#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nivoka {

// The outermost JSON value under a key: an array for Liste, an object for Objet. Some journals are
// objects, such as productionJournal, so the shape cannot be guessed from the name.
enum class ValeurCle { Liste, Objet };

// One row of the table. The array size is written by hand: a row beyond it does not compile, while
// a size larger than the rows would leave empty names at the end, which cleDe would match for an
// empty collection name.
struct CleStockage {
  std::string_view collection;  // name used by the code
  std::string_view cle;         // exact storage key
  ValeurCle valeur;
};

// The storage key table: the keys and the shape of their JSON texts never change, so that data and
// backups made by any version read back in any other.
inline constexpr std::array<CleStockage, 35> clesStockage{{
    {"structure", "nivoka-pisci-structure", ValeurCle::Objet},
    {"pisciculteurs", "nivoka-pisci-pisciculteurs-v1", ValeurCle::Liste},
    {"fermes", "nivoka-pisci-fermes-v1", ValeurCle::Liste},
    {"bassins", "nivoka-pisci-bassins-v1", ValeurCle::Liste},
    {"lots", "nivoka-pisci-lots-v1", ValeurCle::Liste},
    {"geniteurs", "nivoka-pisci-geniteurs-v1", ValeurCle::Liste},
    {"sante", "nivoka-pisci-sante-v1", ValeurCle::Liste},
    {"reproduction", "nivoka-pisci-reproduction-v1", ValeurCle::Liste},
    {"echantillonnages", "nivoka-pisci-echantillonnages-v1", ValeurCle::Liste},
    {"eau", "nivoka-pisci-qualite-eau-v1", ValeurCle::Liste},
    {"distributions", "nivoka-pisci-distributions-v1", ValeurCle::Liste},
    {"production", "nivoka-pisci-production-v1", ValeurCle::Liste},
    {"productionEntrees", "nivoka-pisci-production-entrees-stock-v1", ValeurCle::Liste},
    {"productionJournal", "nivoka-pisci-production-journal-stock-v1", ValeurCle::Objet},
    {"stocks", "nivoka-pisci-stocks-v1", ValeurCle::Liste},
    {"mouvements", "nivoka-pisci-stock-mouvements-v1", ValeurCle::Liste},
    {"finances", "nivoka-pisci-finances-v1", ValeurCle::Liste},
    {"ventes", "nivoka-pisci-ventes-v1", ValeurCle::Liste},
    {"clients", "nivoka-pisci-clients-v1", ValeurCle::Liste},
    {"encaissements", "nivoka-pisci-encaissements-v1", ValeurCle::Liste},
    {"journalEncaissement", "nivoka-pisci-encaissement-journal-v1", ValeurCle::Objet},
    {"fiscalite", "nivoka-pisci-fiscalite-v1", ValeurCle::Objet},
    {"achats", "nivoka-pisci-achats-v1", ValeurCle::Liste},
    {"equipements", "nivoka-pisci-equipements-v1", ValeurCle::Liste},
    {"maintenances", "nivoka-pisci-equipements-maintenance-v1", ValeurCle::Liste},
    {"personnel", "nivoka-pisci-rh-v1", ValeurCle::Liste},
    {"presences", "nivoka-pisci-rh-presences-v1", ValeurCle::Liste},
    {"formations", "nivoka-pisci-formations-v1", ValeurCle::Liste},
    {"qualite", "nivoka-pisci-qualite-v1", ValeurCle::Liste},
    {"logistique", "nivoka-pisci-logistique-v1", ValeurCle::Liste},
    {"transformation", "nivoka-pisci-transformation-v1", ValeurCle::Liste},
    {"meteoCache", "nivoka-pisci-meteo-cache-v1", ValeurCle::Objet},
    {"meteoVille", "nivoka-pisci-meteo-ville-v1", ValeurCle::Objet},
    {"utilisateurs", "nivoka-pisci-utilisateurs-v1", ValeurCle::Liste},
    {"contoursSig", "nivoka-pisci-sig-contours-v1", ValeurCle::Liste},
}};

// Backup bookkeeping keys, kept in the same storage but outside the table.
inline constexpr std::string_view kCleSauvegardeDerniere = "nivoka-pisci-sauvegarde-derniere";
inline constexpr std::string_view kCleSauvegardeDerniereAuto = "nivoka-pisci-sauvegarde-derniere-auto";
inline constexpr std::string_view kCleSauvegardeAutoActive = "nivoka-pisci-sauvegarde-auto-active";

// The entry of a storage key ("nivoka-pisci-lots-v1" → lots); nullptr for a key outside the table.
constexpr const CleStockage* entreeDeCle(std::string_view cle) {
  for (const auto& entree : clesStockage) {
    if (entree.cle == cle) return &entree;
  }
  return nullptr;
}

// The storage key of a collection name ("lots" → "nivoka-pisci-lots-v1"); nullopt when unknown.
constexpr std::optional<std::string_view> cleDe(std::string_view collection) {
  for (const auto& entree : clesStockage) {
    // The match is exact, case included. The key has to be looked up, not built from the name:
    // "eau" gives "nivoka-pisci-qualite-eau-v1" and "structure" has no version suffix.
    if (entree.collection == collection) return entree.cle;
  }
  // A storage key passed in place of a collection name also ends here.
  return std::nullopt;
}

}  // namespace nivoka
