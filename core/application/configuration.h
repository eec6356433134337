#pragma once

// Application settings fixed at build time. The identifier names the per-user data folder: it must
// never change from one version to the next, or an updated application would start with empty data.
namespace nivoka::configuration {

inline constexpr const char* kNomProduit = "NIVOKA Pisciculture Pro";
inline constexpr const char* kVersion = "1.0.4";
inline constexpr const char* kDescriptionPaquet = "NIVOKA Pisciculture Pro Desktop";
inline constexpr const char* kIdentifiant = "ne.nivoka.pisciculture";
inline constexpr const char* kEditeur = "NIVOKA Solutions";

}  // namespace nivoka::configuration
