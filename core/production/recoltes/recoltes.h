#pragma once

#include <string>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// The harvest record (`Recolte`, collection `production`) and its posting into stock
// (`EntreeProduction`, collection `productionEntrees`), as the harvest commands read them.

inline constexpr std::string_view kPechePartielle = "Pêche partielle";
inline constexpr std::string_view kPecheTotale = "Pêche totale";
inline constexpr std::string_view kHorsLot = "Hors lot";

inline constexpr const char* kRecoltesIllisibles =
    "La liste enregistrée des récoltes est illisible : elle n’est pas modifiée.";
inline constexpr const char* kRecolteIntrouvable = "Récolte introuvable.";
// Every failed write of a harvest says this; the stored harvests are unchanged.
inline constexpr const char* kEnregistrementImpossible =
    "Enregistrement impossible : espace local indisponible";
inline constexpr const char* kEntreesIllisibles =
    "Registre des entrées de production illisible : ne pas poursuivre";

// The kind of a stored harvest: its `typePeche`, or, for a harvest stored without one, "Pêche partielle"
// when it names a batch and "Hors lot" otherwise.
std::string typePecheDe(const Json& recolte);

// The date up to which the harvested fish must stay out of sale; "" when the harvest has no batch, its
// product is fry or broodstock, or no withdrawal period covered the harvest date. Only treatments dated on
// or before the harvest count: a later treatment says nothing about fish already out of the pond.
// Read from the stored health register through the batch's treatments in its derived table: a save or a
// screen row never reads the whole register.
std::string finDelaiRecolte(const Magasin& magasin, const Json& recolte);

// The posting of that harvest among the stored postings; nullptr when it was never entered into stock.
const Json* entreeDeRecolte(const Json& entrees, std::string_view recolteId);

// The stored postings. They carry no `id` of their own: a posting is known by its `productionId`.
Json lireEntrees(const Magasin& magasin);

}  // namespace nivoka
