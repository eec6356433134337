#pragma once

#include <array>
#include <string>
#include <string_view>

#include "commerce/finances/finances.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;
class TableCommandes;

// Sales (`Vente`, collection `ventes`), clients (`clients`) and confirmed payments (`encaissements`).
// A sale takes goods out at once but books no income; money is recognised only by a confirmed payment,
// which creates a protected income entry in the cash book.

inline constexpr std::string_view kNatureProduit = "Produit";
inline constexpr std::string_view kNatureVivants = "Poissons vivants";
inline constexpr std::array<std::string_view, 4> kModesPrevus = {"Espèces", "Mobile Money", "Virement",
                                                                 "À crédit"};
// A payment is received the ways a cash-book entry is paid.
inline constexpr const auto& kModesEncaissement = kModesPaiement;

inline constexpr const char* kVenteIntrouvable = "Vente introuvable";

inline constexpr const char* kVentesIllisibles =
    "La liste des ventes enregistrée est illisible : rien n'a été enregistré.";
inline constexpr const char* kEncaissementsIllisibles =
    "La liste des encaissements enregistrée est illisible : aucun paiement ne peut être confirmé.";

// A whole number of francs that a double holds exactly (at most 2^53 − 1 in size).
bool estEntierExact(double valeur);

// The stored sales with a text `id`, in stored order; a sale stored without `nature` reads "Produit".
Json lireVentes(const Magasin& magasin);

// A stored payment this module counts: text `id`, `venteId` and `financeId`, and a `montant` that is a
// whole number from 1 to 2^53 − 1.
bool encaissementValide(const Json& encaissement);

// What the payments of a sale make of it: the sum paid, the balance (total − paid, possibly negative) and
// "À confirmer", "Partiellement payée" or "Soldée".
struct SituationVente {
  double paye = 0;
  double solde = 0;
  std::string statut;
};
SituationVente situationVente(const Json& vente, const Json& encaissements);

// "Lot LOT-0001 · Bassin nord · GIFT" (the strain only when the batch has one); "" without a batch.
std::string libelleLotVente(const Json* lot);

// The income category a payment of that sale is booked under.
std::string categorieRecette(const Json& vente);

// ventes.lire, ventes.vendre, ventes.facture, clients.enregistrer, encaissements.confirmer,
// encaissements.recu.
void enregistrerCommandesVentes(TableCommandes& table);

}  // namespace nivoka
