#pragma once

#include <string>
#include <string_view>

#include "api/resultat.h"
#include "stockage/horloge.h"

namespace nivoka {

class FondsSig;
class TableCommandes;

inline constexpr std::size_t kTailleMaxPack = 12 * 1024 * 1024;
inline constexpr const char* kPackTropVolumineux =
    "Fichier trop volumineux (12 Mo maximum). Utiliser un GeoJSON simplifié.";
inline constexpr const char* kPackIntrouvable = "Pack introuvable.";

// Reads, checks and stores an imported file under a new "pack:" key; answers that key.
Resultat<std::string> importerPack(FondsSig& fonds, Instant maintenant, std::string_view nom,
                                   std::string_view octets);

// carte.packs, carte.envoyerPack, carte.choisirPack, carte.superposerPack, carte.retirerPack
void enregistrerCommandesPacks(TableCommandes& table);

}  // namespace nivoka
