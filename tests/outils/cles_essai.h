/*
 * Names the keys under which records are stored, as constants the test fixtures hand to their
 * helpers for reading, writing and refusing writes. Each one views a string literal, so it stays
 * valid for the whole run without a copy. Some helpers paste the key between quotes into SQL, so a
 * key added here must contain no quote character.
 */
#pragma once

#include <string_view>

namespace nivoka::essais {

// Storage keys spelled out as stored data and backups know them: a test that finds a record under one of
// these also checks that the key never changed.
inline constexpr std::string_view kCleBassins = "nivoka-pisci-bassins-v1";
inline constexpr std::string_view kCleLots = "nivoka-pisci-lots-v1";
inline constexpr std::string_view kCleSante = "nivoka-pisci-sante-v1";
inline constexpr std::string_view kCleGeniteurs = "nivoka-pisci-geniteurs-v1";
inline constexpr std::string_view kCleEchantillonnages = "nivoka-pisci-echantillonnages-v1";
inline constexpr std::string_view kCleDistributions = "nivoka-pisci-distributions-v1";
// The stored text says "production", not "recoltes": search the data for the value, not for the
// constant's name.
inline constexpr std::string_view kCleRecoltes = "nivoka-pisci-production-v1";
inline constexpr std::string_view kCleEntrees = "nivoka-pisci-production-entrees-stock-v1";
inline constexpr std::string_view kCleJournal = "nivoka-pisci-production-journal-stock-v1";
inline constexpr std::string_view kCleStocks = "nivoka-pisci-stocks-v1";
inline constexpr std::string_view kCleMouvements = "nivoka-pisci-stock-mouvements-v1";
inline constexpr std::string_view kCleFinances = "nivoka-pisci-finances-v1";
inline constexpr std::string_view kCleVentes = "nivoka-pisci-ventes-v1";
inline constexpr std::string_view kCleReproduction = "nivoka-pisci-reproduction-v1";
inline constexpr std::string_view kCleQualite = "nivoka-pisci-qualite-v1";
inline constexpr std::string_view kCleLogistique = "nivoka-pisci-logistique-v1";
inline constexpr std::string_view kCleTransformation = "nivoka-pisci-transformation-v1";
// Differs from kCleQualite only by "-eau"; triggers compare whole keys, so refusing writes of one
// leaves the other writable.
inline constexpr std::string_view kCleEau = "nivoka-pisci-qualite-eau-v1";

inline constexpr std::string_view kCleMeteoCache = "nivoka-pisci-meteo-cache-v1";
inline constexpr std::string_view kCleMeteoVille = "nivoka-pisci-meteo-ville-v1";
inline constexpr std::string_view kClePisciculteurs = "nivoka-pisci-pisciculteurs-v1";
inline constexpr std::string_view kCleFermes = "nivoka-pisci-fermes-v1";
}  // namespace nivoka::essais
