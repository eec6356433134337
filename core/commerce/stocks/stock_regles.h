#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "stockage/json_texte.h"

namespace nivoka {

struct Contexte;
class Magasin;

// The rules every writer of the stock register follows: the stock screen, feed rations, harvest
// entries, purchases and product sales all change an item's quantity through these functions, so
// that an item never changes without exactly one movement and an exit never exceeds what is held.
//
// They read and write the collections `stocks` and `mouvements` inside the calling command's
// transaction. On a refusal nothing of theirs is left written; the caller then answers a refusal
// too, so that its own earlier writes are rolled back with the command.

inline constexpr const char* kArticleIntrouvable = "Article introuvable";
inline constexpr const char* kQuantiteInvalide = "Quantité invalide";
inline constexpr const char* kStockInsuffisant = "Mouvement refusé : stock insuffisant ou invalide";
inline constexpr const char* kMotifObligatoire = "Indiquez le motif du mouvement";
inline constexpr const char* kProduitOuQuantitesInvalides = "Vérifiez le produit et les quantités.";
inline constexpr const char* kStocksIllisibles =
    "Le registre des stocks enregistré est illisible : rien n'a été enregistré.";
inline constexpr const char* kMouvementsIllisibles =
    "L'historique des mouvements enregistré est illisible : rien n'a été enregistré.";

enum class TypeMouvement { Entree, Sortie, Ajustement };

// "Entrée", "Sortie", "Ajustement".
std::string_view libelleMouvement(TypeMouvement type);
std::optional<TypeMouvement> typeMouvementDe(std::string_view libelle);

// Why a stock change was refused, so that each writer can say it in its own words (a ration says
// "Ration refusée : …"). `message` is the stock screen's text for that cause.
enum class CauseRefusStock {
  ArticleIntrouvable,
  ArticleInvalide,  // creation: empty product name, or a quantity or threshold not a number ≥ 0
  QuantiteInvalide,
  StockInsuffisant,
  MotifVide,
  RegistreIllisible,  // the stored item or movement list is not a list: it is never overwritten
  EcritureRefusee,    // the store refused a write (disk full, read-only): kRienEnregistre
};

struct RefusStock {
  CauseRefusStock cause;
  std::string message;
};

// An item as written and the movement written with it (null when a new item starts at 0).
struct StockEcrit {
  Json article;
  Json mouvement;
};

struct DemandeMouvement {
  std::string stockId;
  TypeMouvement type = TypeMouvement::Entree;
  // "Entrée"/"Sortie": the amount moved, > 0. "Ajustement": the new balance, ≥ 0.
  double quantite = 0;
  // Reason, trimmed before it is stored; must not be empty ("Ration LOT-0001 · Bassin nord").
  std::string motif;
  // `createdAt` of the movement; now when empty, so that a caller can give its own records and the
  // movement one shared instant.
  std::string horodatage;
};

// The balance after a movement. Binary noise of the sum is removed (0.7 − 0.4 + 0.1 gives 0.4, so an
// exit of exactly what is held leaves 0): the result keeps twelve significant digits of the larger
// operand. NaN when either operand is not finite.
double soldeApres(TypeMouvement type, double avant, double quantite);

// The rule alone, on an item the caller holds: the updated item and its new movement (`id` and
// `createdAt` given), or the refusal. Checks, in order: quantity, balance, reason.
std::variant<StockEcrit, RefusStock> preparerMouvement(const Json& article, const DemandeMouvement& demande,
                                                       std::string idMouvement);

// Moves one stored item: reads both lists, applies preparerMouvement, writes the item list then the
// movement list with the movement first. Either both are written or neither.
std::variant<StockEcrit, RefusStock> mouvementerStock(Contexte& contexte, const DemandeMouvement& demande);

struct NouvelArticle {
  // produit (trimmed before it is stored), categorie, unite, emplacement, seuilAlerte, observations.
  Json champs = Json::object();
  double quantite = 0;  // initial quantity, ≥ 0
  // Reason of the "Entrée" written when the initial quantity is above 0 ("Stock initial").
  std::string motif;
  std::string horodatage;  // `createdAt` of the item and its movement; now when empty
};

// Creates an item (new `id`, next "STK" code, put first) and, when its quantity is above 0, its first
// "Entrée" movement from 0.
std::variant<StockEcrit, RefusStock> creerArticleStock(Contexte& contexte, const NouvelArticle& nouvel);

// The stored item of that `id`, read through its row alone (the list, in a store opened without derived
// tables); nullopt when there is none (or `id` is empty).
std::optional<Json> articleStocke(const Magasin& magasin, std::string_view id);

// An item is at threshold when its threshold is above 0 and its quantity is at or below it.
bool estAuSeuil(const Json& article);

}  // namespace nivoka
