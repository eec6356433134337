#pragma once

#include <string>
#include <vector>

#include "alea.h"
#include "decennie.h"
#include "stockage/json_texte.h"

namespace nivoka::generation {

class EcritureGeneree;

// The store and the sales of the decade, drawn after the batches and their health records (live fish
// are sold only from batches whose fish are left and under no withdrawal period) and put among the
// collections already drawn: the movements into the stock history, the income entries into the cash book.

// A stock movement that takes its place in the history among the rations and feed purchases. `classe`
// orders the movements of one day: 1 those of the day's work, after the rations and feed purchases of
// the day, 2 the inventories of the evening, after the day's last ration.
struct MouvementPrevu {
  int jour;
  int classe;
  Json mouvement;
};

// A stock movement in the fields and order the stock rule writes it.
Json mouvementStock(std::string id, std::string_view stockId, std::string_view stockCode,
                    std::string_view produit, std::string_view type, double quantite, double avant,
                    double apres, std::string motif, std::string instant);

// The farms' feed items at the end of the decade: each one's alert threshold (about ten days of its
// last 30 days of rations), and the inventories of the last evening that leave a few of them with less
// than a week, or less than two, of feed at that pace.
struct InventaireAliment {
  size_t ferme;
  double quantite;  // the counted balance
};
struct SeuilsAliments {
  std::vector<double> seuils;  // per farm
  std::vector<InventaireAliment> inventaires;
};
// `rations30` is what each farm fed over the last 30 days (the alert's pace).
SeuilsAliments seuilsAliments(const Decennie& decennie, const std::vector<double>& rations30, Alea& alea);
// The "Ajustement" of an inventory on that farm's feed item.
Json mouvementInventaire(const Decennie& decennie, const InventaireAliment& inventaire, Alea& alea);

// A product sold from a stock item, its exit movement waiting for the sale's code and client.
struct SortieVendue {
  size_t article;    // in PlanCommercial::articles
  size_t mouvement;  // in PlanCommercial::mouvements
  int jour;
  long seconde;
  double quantite, prix;
};

// A confirmed payment of a sale; `financeCode` is given when the cash book is numbered.
struct PaiementPrevu {
  int jour;
  long seconde;
  size_t vente;  // in PlanCommercial::ventes
  double montant;
  std::string mode, id, code, financeId, financeCode;
};

// How the decade's sales divide: a sixth are live fish, the rest products from stock.
long nombreVentesVivants(const Decennie& decennie);
long nombreVentesProduits(const Decennie& decennie);

struct PlanCommercial {
  Json articles = Json::array();  // fish and health products, in creation order, after the feed items
  std::vector<MouvementPrevu> mouvements;  // theirs, each item's in the order they happened
  std::vector<SortieVendue> sorties;
  Json clients = Json::array();  // in creation order, like the sales
  Json ventes = Json::array();
  std::vector<PaiementPrevu> paiements;  // in the order they were confirmed
};

// The fish and health products in store, their receptions, uses and sales (`sorties`): a quarter of
// them run down to their alert threshold before the last day. Items are numbered after the farms'
// feed items.
void articlesProduits(const Decennie& decennie, PlanCommercial& plan, Alea& alea);

// Clients, the sales (the product exits of `plan.sorties` and live fish from running batches) spread
// over the decade, and their payments: nearly every old sale paid in full, the recent ones paid, in
// part or not yet, a few old debts left unpaid.
void ventesEtPaiements(const Decennie& decennie, PlanCommercial& plan, Alea& alea);

// The income entry of a payment, as its confirmation books it, under that finance code.
Json recetteDe(const PlanCommercial& plan, const PaiementPrevu& paiement, const std::string& code);

// Writes the clients, the sales and the payments (after the cash book gave their finance codes).
void ecrireVentes(EcritureGeneree& ecriture, const PlanCommercial& plan, Bilan& bilan);

}  // namespace nivoka::generation
