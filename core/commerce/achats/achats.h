#pragma once

#include <array>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;
class TableCommandes;

// Purchases (`Achat`, collection `achats`): what the farm buys, already paid. A purchase is written once
// with its protected expense and, by nature, a stock entry or a new batch, all in one transaction.

inline constexpr std::string_view kNatureAlevins = "Alevins / juvéniles";
inline constexpr std::string_view kNatureAliments = "Aliments";
inline constexpr std::string_view kNatureSante = "Produits de santé";
inline constexpr std::array<std::string_view, 5> kNaturesAchat = {kNatureAlevins, kNatureAliments,
                                                                  kNatureSante, "Matériel", "Autre"};
// Units a new stock item bought here may take, "kg" first.
inline constexpr std::array<std::string_view, 6> kUnitesArticleAchete = {"kg",     "sacs",  "tonnes",
                                                                         "litres", "doses", "unités"};
inline constexpr const char* kAucunAchat = "Enregistrement impossible : aucun achat validé";

// The stock category a product purchase goes to ("Aliment", "Santé"); empty for the other natures.
std::string_view categorieStockAchat(std::string_view nature);

// The expense category of a purchase of that nature.
std::string_view categorieDepenseAchat(std::string_view nature);

// achats.enregistrer {achat:{date, fournisseur, nature, libelle, montant, modePaiement, observations,
//      stockId, nouvelArticle, uniteArticle, quantite, nombre, espece, souche, stade, poidsMoyen, nomLot,
//      bassinId, fermeId}} → {achat, message}
Json enregistrerAchat(Contexte& contexte, const Json& arguments);

// achats.lire {limite} → {achats:[the first `limite` rows, newest first], nombreAchats (every purchase),
//      nouvelAchat:{form defaults}, choix:{…}, avertissement}
// achats.indication {nombre, poidsMoyen} → {texte}: the line under the fish fields.
// achats.bon {id} → {html, reference, kind}: the purchase order page, nothing written.
void enregistrerCommandesAchats(TableCommandes& table);

}  // namespace nivoka
