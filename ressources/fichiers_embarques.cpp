/*
 * Finds an embedded file by exact path and decompresses its Brotli bytes into a new string. An
 * unknown path and a failed decompression both give nullopt, so callers cannot tell them apart.
 */
#include "fichiers_embarques.h"

#include <brotli/decode.h>

#include <algorithm>

#include "table_embarquee.h"

namespace nivoka {

std::optional<FichierEmbarque> fichierEmbarque(std::string_view chemin) {
  const auto table = tableEmbarquee();
  const auto entree =
      std::find_if(table.begin(), table.end(), [&](const EntreeEmbarquee& e) { return e.chemin == chemin; });
  if (entree == table.end()) return std::nullopt;
  FichierEmbarque fichier{std::string(entree->tailleOriginale, '\0'), std::string(entree->typeMime)};
  // Goes in as the buffer's capacity and comes back as the number of bytes written, which lets the
  // check below reject a short result.
  size_t taille = fichier.contenu.size();
  const auto resultat = BrotliDecoderDecompress(entree->tailleCompressee, entree->octets, &taille,
                                                reinterpret_cast<uint8_t*>(fichier.contenu.data()));
  if (resultat != BROTLI_DECODER_RESULT_SUCCESS || taille != entree->tailleOriginale) return std::nullopt;
  return fichier;
}

}  // namespace nivoka
