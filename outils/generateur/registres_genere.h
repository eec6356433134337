#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "alea.h"
#include "decennie.h"
#include "stockage/json_texte.h"

namespace nivoka::generation {

class EcritureGeneree;

// The hatchery that sells the fingerlings of every batch.
inline constexpr std::string_view kEcloserie = "Écloserie de Kirkissoye";

// A purchase, already paid, as achats.enregistrer writes it: the fingerlings of a batch bought on its
// stocking day, equipment or another expense. Its protected expense takes its place in the cash book
// among the other entries, which gives it its finance code.
struct AchatPrevu {
  int jour;
  long seconde;
  size_t lot;  // the batch it stocked, or kAucunLot
  Json achat;  // financeCode waiting for the cash book's numbering
};
inline constexpr size_t kAucunLot = static_cast<size_t>(-1);

// The decade's purchases in the order they were made, numbered ACH-0001 onwards.
std::vector<AchatPrevu> achatsPrevus(const Decennie& decennie, Alea& alea);
// Its expense entry under that finance code, as the purchase books it.
Json depenseDe(const AchatPrevu& achat, const std::string& code);
void ecrireAchats(EcritureGeneree& ecriture, std::vector<AchatPrevu>& achats, Bilan& bilan);

// The service's users, the farms' staff with the attendance of the last weeks, the training sessions
// and the outlines of part of the ponds, each as its form saves it.
void ecrireRegistresDuService(EcritureGeneree& ecriture, const Decennie& decennie, Bilan& bilan, Alea& alea);

}  // namespace nivoka::generation
