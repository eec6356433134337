// The stock items the farms keep besides their feed: fish products and health products, and the feed
// items' thresholds and last inventories.
#include <algorithm>
#include <array>
#include <cmath>

#include "commerce_genere.h"

namespace nivoka::generation {

namespace {

// One row describes how an item is stocked, consumed and, if sold, priced. Each Min and Max pair
// bounds a random draw, and pas sets the grain to which drawn quantities are rounded.
struct Produit {
  std::string_view produit, categorie, unite, emplacement;
  double seuilMin, seuilMax;    // alert threshold
  double apportMin, apportMax;  // one reception or purchase
  double sortieMin, sortieMax;  // one sale or one use
  double pas;                   // every quantity is a multiple of it
  std::string_view motifApport;
  std::string_view motifUsage;  // empty: the item is sold
  double prixMin, prixMax;      // FCFA per unit, in steps of 50
};

constexpr std::array<Produit, 4> kProduitsPoisson = {{
    {"Poisson frais", "Production", "kg", "Chambre froide / glacière", 20, 60, 150, 400, 5, 60, 0.5,
     "Réception de la pêche", "", 1500, 2200},
    {"Poisson fumé", "Production", "kg", "Fumoir", 10, 30, 60, 200, 2, 30, 0.5, "Sortie du fumoir", "", 3500,
     4500},
    {"Poisson séché", "Production", "kg", "Séchoir solaire", 10, 30, 50, 150, 2, 25, 0.5, "Sortie du séchoir",
     "", 4000, 5000},
    {"Filets de tilapia", "Production", "kg", "Chambre froide / glacière", 5, 20, 30, 100, 1, 15, 0.5,
     "Filetage", "", 3000, 3800},
}};
// The prices stay at 0 because only sold items read them, and a filled motifUsage marks these as
// used on the farm.
constexpr std::array<Produit, 4> kProduitsSante = {{
    {"Sel (NaCl)", "Santé", "kg", "Pharmacie piscicole", 25, 50, 100, 200, 5, 25, 1,
     "Achat à la pharmacie vétérinaire", "Traitement des bassins au sel", 0, 0},
    {"Chaux vive", "Santé", "sacs", "Pharmacie piscicole", 3, 6, 10, 30, 1, 4, 1,
     "Achat à la pharmacie vétérinaire", "Chaulage d'un étang entre deux cycles", 0, 0},
    {"Oxytétracycline", "Santé", "doses", "Pharmacie piscicole", 10, 20, 50, 100, 5, 20, 1,
     "Achat à la pharmacie vétérinaire", "Traitement dans l'aliment", 0, 0},
    {"Permanganate de potassium", "Santé", "kg", "Pharmacie piscicole", 1, 3, 5, 10, 0.5, 2, 0.5,
     "Achat à la pharmacie vétérinaire", "Désinfection du matériel", 0, 0},
}};

// Items that run down to their threshold stop being restocked this many days before the last day.
constexpr int kJoursSansApport = 90;

// Rounds to the nearest multiple of the step but returns at least one step, so a drawn quantity
// cannot vanish: with a step of 0.5, 12.3 gives 12.5 and 0.1 gives 0.5. The steps in the tables,
// 0.5 and 1, are exact in binary, so sums of such quantities carry no rounding error.
double auPas(double valeur, double pas) { return std::max(pas, std::round(valeur / pas) * pas); }

// Copies the item's identity into the movement, so the article must already hold id, code and
// produit as strings.
Json mouvementDe(Alea& alea, const Json& article, std::string_view type, double quantite, double avant,
                 double apres, std::string motif, std::string instant) {
  return mouvementStock(identifiantDe(alea.brut()), article["id"].get_ref<const std::string&>(),
                        article["code"].get_ref<const std::string&>(),
                        article["produit"].get_ref<const std::string&>(), type, quantite, avant, apres,
                        std::move(motif), std::move(instant));
}

// What an item asks for at one moment: a sale or a use of `quantite`.
struct Demande {
  // Position in plan.articles, which is also the position in the list of Suivi.
  size_t article;
  int jour;
  long seconde;
  double quantite;
};

// The running state of one item while its demands are replayed; quantite is the stock after the
// last movement handled.
struct Suivi {
  const Produit* produit;
  double seuil, quantite = 0;
  bool epuise;  // runs down to its threshold at the end
};

}  // namespace

// The one place that fixes the fields of a stock movement, for feed and products alike. For an
// "Ajustement" the callers pass the counted stock as quantite, the same value as apres, not the
// difference from avant.
Json mouvementStock(std::string id, std::string_view stockId, std::string_view stockCode,
                    std::string_view produit, std::string_view type, double quantite, double avant,
                    double apres, std::string motif, std::string instant) {
  return {{"id", std::move(id)},
          {"stockId", stockId},
          {"stockCode", stockCode},
          {"produit", produit},
          {"type", type},
          {"quantite", quantite},
          {"avant", avant},
          {"apres", apres},
          {"motif", std::move(motif)},
          {"createdAt", std::move(instant)}};
}

// Gives every farm a feed threshold, then picks a few well-stocked farms for an inventory that
// leaves them short. rations30 must hold one total per farm, in the order of decennie.fermes.
SeuilsAliments seuilsAliments(const Decennie& decennie, const std::vector<double>& rations30, Alea& alea) {
  SeuilsAliments resultat;
  std::vector<size_t> pourvues;  // fed lately, with two weeks of feed or more
  for (size_t f = 0; f < decennie.fermes.size(); ++f) {
    // A total of 1860 over 30 days is 62 kg a day, so ten days take 620 kg, which is 12.4 bags,
    // rounded up to 13 and a threshold of 650 kg.
    const double parJour = rations30[f] / 30;
    // About ten days of feed in 50 kg bags; a store that fed nothing lately keeps its 100 kg.
    resultat.seuils.push_back(parJour > 0 ? std::max(50.0, std::ceil(parJour * 10 / 50) * 50) : 100);
    // Fifteen days is more than the 14.5 that the highest inventory below can leave, so an
    // inventory lowers the stock and agrees with its reason of removed bags.
    if (parJour > 0 && decennie.fermes[f].aliment / parJour >= 15) pourvues.push_back(f);
  }
  // One farm in a hundred for each of the two levels, and at least one: 300 farms give 3, while 40
  // give 0.4, rounded to 0 and raised to 1.
  const long parNiveau = std::max(1L, std::lround(static_cast<double>(decennie.fermes.size()) * 0.01));
  for (int niveau = 0; niveau < 2; ++niveau) {
    for (long n = 0; n < parNiveau && !pourvues.empty(); ++n) {
      const size_t choisie = static_cast<size_t>(alea.entier(0, static_cast<long>(pourvues.size()) - 1));
      const size_t ferme = pourvues[choisie];
      // The last farm takes the place of the chosen one before the list shrinks, so no farm is
      // picked twice, even across the two levels.
      pourvues[choisie] = pourvues.back();
      pourvues.pop_back();
      const double parJour = rations30[ferme] / 30;
      // The first level leaves 1 to 6 days of feed and the second 8 to 14. At 60 kg a day, 6 days
      // wanted give 6.5 × 60 = 390 kg.
      const long jours = niveau == 0 ? alea.entier(1, 6) : alea.entier(8, 14);
      // Half a day above the whole days wanted, so that the count of days left is exactly `jours`.
      resultat.inventaires.push_back({ferme, std::round((jours + 0.5) * parJour * 1000) / 1000});
    }
  }
  return resultat;
}

Json mouvementInventaire(const Decennie& decennie, const InventaireAliment& inventaire, Alea& alea) {
  const Ferme& ferme = decennie.fermes[inventaire.ferme];
  return mouvementStock(identifiantDe(alea.brut()), ferme.article, ferme.codeArticle, kAliment, "Ajustement",
                        inventaire.quantite, ferme.aliment, inventaire.quantite,
                        "Inventaire : sacs abîmés par l'humidité retirés",
                        instantDuSoir(decennie.dernierJour, alea.entier(0, 21'599)));
}

// Creates the items, draws their demands in advance, then replays those demands in time order so
// that the before and after of each item's movements join up. Demand indices start at 0 and are
// used directly on plan.articles, so the plan must arrive without articles.
void articlesProduits(const Decennie& decennie, PlanCommercial& plan, Alea& alea) {
  const Volumes& volumes = decennie.options.volumes;
  const long poissons = decennie.nombre(volumes.articlesProduits);
  const long total = poissons + decennie.nombre(volumes.articlesSante);
  // Starts 90 days into the period but no later than 60 days before its end, or the range drawn
  // below would be reversed in a short one. For days 0 to 100 it gives min(90, 40) = 40. The same
  // 60 days leave each item time to be used.
  const int premier = std::min(decennie.premierJour + 90, decennie.dernierJour - 60);

  struct Creation {
    int jour;
    long seconde;
    const Produit* produit;
  };
  std::vector<Creation> creations;
  for (long k = 0; k < total; ++k) {
    const Produit* produit = k < poissons ? &alea.choisir(kProduitsPoisson) : &alea.choisir(kProduitsSante);
    creations.push_back(
        {static_cast<int>(alea.entier(premier, decennie.dernierJour - 60)), alea.entier(0, 35'999), produit});
  }
  // Item codes are numbered in this order, so they rise with the creation day; fish and health
  // products, drawn in two blocks, get mixed here.
  std::stable_sort(creations.begin(), creations.end(),
                   [](const Creation& a, const Creation& b) { return a.jour < b.jour; });

  // The average number of sales per fish item, from which each item later draws between half and
  // one and a half times: 1000 sales over 40 items give 25, so 12 to 37. The division needs at
  // least one fish item.
  const long parArticle = std::max(1L, nombreVentesProduits(decennie) / poissons);
  std::vector<Suivi> suivis;
  std::vector<Demande> demandes;
  for (size_t a = 0; a < creations.size(); ++a) {
    const Creation& creation = creations[a];
    const Produit& produit = *creation.produit;
    const Ferme& ferme = alea.choisir(decennie.fermes);
    // A quarter of the items, of both kinds, end the decade at or below their threshold.
    Suivi suivi{&produit, auPas(alea.reel(produit.seuilMin, produit.seuilMax), produit.pas), 0, a % 4 == 1};
    // The quantity is a placeholder until the last loop writes the final stock. Code numbers leave
    // one per farm before them: with 30 farms the first item here is number 31.
    plan.articles.push_back({{"produit", produit.produit},
                             {"categorie", produit.categorie},
                             {"quantite", 0},
                             {"unite", produit.unite},
                             {"emplacement", produit.emplacement},
                             {"seuilAlerte", suivi.seuil},
                             {"observations", ferme.nom},
                             {"id", identifiantDe(alea.brut())},
                             {"code", codeDe("STK", static_cast<long>(decennie.fermes.size() + a + 1))},
                             {"createdAt", instantDe(creation.jour, creation.seconde)}});
    // The floor leaves room for the largest exit: with a threshold of 40 and exits up to 60, at
    // least 140 comes in, so a first exit of 60 leaves 80 and needs no restocking.
    suivi.quantite =
        auPas(std::max(alea.reel(produit.apportMin, produit.apportMax), 2 * suivi.seuil + produit.sortieMax),
              produit.pas);
    // This reference holds only until the next item is pushed, so it is not kept beyond this turn
    // of the loop.
    const Json& article = plan.articles.back();
    plan.mouvements.push_back({creation.jour, 1,
                               mouvementDe(alea, article, "Entrée", suivi.quantite, 0, suivi.quantite,
                                           "Stock initial", article["createdAt"].get<std::string>())});
    // Fish products are sold over their life; health products are used every few weeks.
    const bool vendu = produit.motifUsage.empty();
    const int duree = decennie.dernierJour - creation.jour;
    const long fois = vendu ? alea.entier(std::max(1L, parArticle / 2), parArticle + parArticle / 2)
                            : std::max(1L, duree / alea.entier(20, 60));
    for (long n = 0; n < fois; ++n) {
      // Demands start the day after creation, so the initial stock precedes them. Starting at
      // second 120 leaves room for the restocking placed 60 seconds earlier on the same day.
      demandes.push_back({a, creation.jour + static_cast<int>(alea.entier(1, std::max(1, duree))),
                          alea.entier(120, 35'998),
                          auPas(alea.reel(produit.sortieMin, produit.sortieMax), produit.pas)});
    }
    suivis.push_back(suivi);
  }
  // Sorts across items, by day and then second. The replay below depends on it, since each demand
  // starts from the stock that the previous one left.
  std::stable_sort(demandes.begin(), demandes.end(), [](const Demande& a, const Demande& b) {
    return a.jour != b.jour ? a.jour < b.jour : a.seconde < b.seconde;
  });

  for (const Demande& demande : demandes) {
    Suivi& suivi = suivis[demande.article];
    const Produit& produit = *suivi.produit;
    const Json& article = plan.articles[demande.article];
    double quantite = demande.quantite;
    const bool sansApport = suivi.epuise && demande.jour > decennie.dernierJour - kJoursSansApport;
    // With a threshold of 20, a stock of 25 and an exit of 10, 15 would remain, so at least 40 +
    // 10 - 25 = 25 comes in; the stock goes to 50, then 40 after the exit, twice the threshold.
    if (!sansApport && suivi.quantite - quantite <= suivi.seuil) {
      // Restocked to well above the threshold before the exit, a minute earlier.
      const double apport = auPas(std::max(alea.reel(produit.apportMin, produit.apportMax),
                                           2 * suivi.seuil + quantite - suivi.quantite),
                                  produit.pas);
      plan.mouvements.push_back(
          {demande.jour, 1,
           mouvementDe(alea, article, "Entrée", apport, suivi.quantite, suivi.quantite + apport,
                       std::string(produit.motifApport), instantDe(demande.jour, demande.seconde - 60))});
      suivi.quantite += apport;
    }
    // Only an item no longer restocked can fall short; its exit is cut to what is left, so the
    // stock cannot go negative.
    quantite = std::min(quantite, std::floor(suivi.quantite / produit.pas) * produit.pas);
    // Less than one step left means no exit, and so neither a sale nor a movement.
    if (quantite < produit.pas) continue;
    const bool vente = produit.motifUsage.empty();
    if (vente) {
      // The size of plan.mouvements is the index that the exit pushed just below will take.
      // Nothing may be pushed between the two, and the list must keep its order until the sale has
      // filled in the reason.
      plan.sorties.push_back({demande.article, plan.mouvements.size(), demande.jour, demande.seconde,
                              quantite, std::round(alea.reel(produit.prixMin, produit.prixMax) / 50) * 50});
    }
    // A sale's exit gets its reason ("Vente VTE-0001 · client") once the sale has its code.
    plan.mouvements.push_back(
        {demande.jour, 1,
         mouvementDe(alea, article, "Sortie", quantite, suivi.quantite, suivi.quantite - quantite,
                     std::string(produit.motifUsage), instantDe(demande.jour, demande.seconde))});
    suivi.quantite -= quantite;
  }

  for (size_t a = 0; a < suivis.size(); ++a) {
    Suivi& suivi = suivis[a];
    Json& article = plan.articles[a];
    if (suivi.epuise && suivi.quantite > suivi.seuil) {
      // Takes 20 to 100 % of the threshold and rounds down, so the count cannot end above it;
      // auPas could round up. With a threshold of 1 and a step of 0.5, a factor of 0.3 gives 0, an
      // empty store.
      const double inventaire =
          std::floor(suivi.seuil * alea.reel(0.2, 1) / suivi.produit->pas) * suivi.produit->pas;
      plan.mouvements.push_back({decennie.dernierJour, 2,
                                 mouvementDe(alea, article, "Ajustement", inventaire, suivi.quantite,
                                             inventaire, "Inventaire : pertes constatées",
                                             instantDuSoir(decennie.dernierJour, alea.entier(0, 21'599)))});
      suivi.quantite = inventaire;
    }
    // Written last, after the replay and the possible adjustment, so the item shows the same stock
    // as the end of its movements.
    article["quantite"] = suivi.quantite;
  }
}

}  // namespace nivoka::generation
