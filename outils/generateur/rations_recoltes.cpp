// The rations with the stock history they write, and the harvests with the cash book.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "generation.h"

namespace nivoka::generation {

// Each farm feeds its batches from its own feed item, bought again whenever the store runs low, so
// that every exit finds enough feed and the item's quantity is the end of its history.
void Generation::rationsEtStocks() {
  // The rations are planned, sorted and run through the stock in memory before the first one is
  // written, because each record needs its rank and each movement needs the balances around it.
  std::vector<Ration> rations;
  for (unsigned l = 0; l < lots_.size(); ++l) {
    const Lot& lot = lots_[l];
    // The interval is rounded down, so a batch can get more rations than its target. With 40
    // rations per batch and a batch of 230 days, the interval is 230 / 41 = 5 days: the rations
    // fall on days 3, 8 and so on to 228, which makes 46.
    aIntervalles(lot, volumes().rationsParLot, 3, [&](int jour) {
      // Half of the deaths are deducted whatever the day, as an average over the batch. With 1,000
      // fish, 100 deaths and a weight of 200 g, the biomass is 950 × 200 / 1000 = 190 kg, and 3%
      // of it gives a ration of 5.7 kg. Tiny fish still get 1 kg.
      const double biomasse = (lot.initial - lot.morts / 2.0) * lot.poids(jour) / 1000;
      const double kg = std::max(1.0, std::round(biomasse * 0.03 * 10) / 10);
      rations.push_back({jour, l, static_cast<float>(kg), 0});
    });
  }
  // The rations were listed batch by batch, while the stock must be run down in date order. The
  // stable sort keeps the batches' order within a day, so the numbering stays the same from run to
  // run.
  std::stable_sort(rations.begin(), rations.end(),
                   [](const Ration& a, const Ration& b) { return a.jour < b.jour; });
  for (size_t i = 0; i < rations.size(); ++i) {
    Ration& r = rations[i];
    r.numero = static_cast<long>(i) + 1;
    Ferme& ferme = fermes_[bassins_[lots_[r.lot].bassin].ferme];
    // A store that can't cover the ration is refilled with twenty times that ration, rounded up to
    // the next 500 kg: 5.7 kg leads to 500 kg, 60 kg to 1,500 kg. The purchase always exceeds the
    // ration, so the balance never goes below zero.
    if (ferme.aliment < r.kg) {
      const double achat = std::ceil((r.kg * 20) / 500) * 500;
      // Recorded before the balance is raised, so that `avant` and `apres` frame the purchase. The
      // index `i` ties it to the ration that caused it, which the merge below depends on.
      restockages_.push_back(
          {r.jour, bassins_[lots_[r.lot].bassin].ferme, achat, ferme.aliment, ferme.aliment + achat, i});
      ferme.aliment += achat;
    }
    r.avant = ferme.aliment;
    // Rounding to the gram at each step keeps floating-point residue from building up over
    // thousands of exits, and makes each balance start exactly where the previous one ended.
    ferme.aliment = std::round((ferme.aliment - r.kg) * 1000) / 1000;
    r.apres = ferme.aliment;
  }
  bilan_.distributions = ecriture_.ecrireChronologique("distributions", rations.size(), [&](size_t i) {
    const Ration& r = rations[i];
    const Lot& lot = lots_[r.lot];
    const Ferme& ferme = fermes_[bassins_[lot.bassin].ferme];
    // Identifiers come from the seed and the rank, not from a draw: ration 0 uses 1 for itself and
    // 2 for its movement, ration 1 uses 3 and 4. The exit movement written further down recomputes
    // the same even value, which makes `movementId` match, so `rations` must not be reordered in
    // between.
    return Json{{"id", identifiantDe(options_.graine ^ (2 * i + 1))},
                {"code", codeDe("ALI", r.numero)},
                {"date", dateDe(r.jour)},
                {"lotId", lot.id},
                {"stockId", ferme.article},
                {"stockCode", ferme.codeArticle},
                {"aliment", kAliment},
                {"quantite", r.kg},
                {"unite", "kg"},
                {"movementId", identifiantDe(options_.graine ^ (2 * i + 2))},
                {"observations", ""},
                {"createdAt", instantDe(r.jour, static_cast<long>(i))}};
  });
  // The feed items' thresholds and the last evening's inventories, at the pace of the last 30 days.
  std::vector<double> rations30(fermes_.size(), 0);
  // Summed per farm across all its ponds, because a farm has a single feed item.
  for (const Ration& r : rations) {
    if (r.jour >= dernierJour_ - 30) rations30[bassins_[lots_[r.lot].bassin].ferme] += r.kg;
  }
  const SeuilsAliments seuils = seuilsAliments(decennie(), rations30, aleaCommerce_);
  std::vector<Json> inventaires;
  for (const InventaireAliment& inventaire : seuils.inventaires) {
    // The movement is built while the farm still holds the balance left by its rations. The
    // inventoried quantity then replaces it and becomes the quantity of the item written at the
    // end.
    inventaires.push_back(mouvementInventaire(decennie(), inventaire, aleaCommerce_));
    fermes_[inventaire.ferme].aliment = inventaire.quantite;
  }
  // Exits, restockings and the other items' movements in one history, in the order they happened: a
  // feed purchase just before the ration it was bought for, the evening's inventories last.
  enum class Sorte { Ration, Restockage, Prevu, Inventaire };
  // `jour` then `classe` give the place in the history; `index` points into a different list
  // depending on `sorte`.
  struct Evenement {
    int jour;
    int classe;
    Sorte sorte;
    size_t index;
  };
  std::vector<Evenement> historique;
  historique.reserve(rations.size() + restockages_.size() + commerce_.mouvements.size() + inventaires.size());
  // One forward cursor is enough, because `restockages_` was filled in ration order. A purchase
  // and its ration share the same day and class, so their place here is what keeps the purchase
  // first after the stable sort.
  for (size_t i = 0, achat = 0; i < rations.size(); ++i) {
    for (; achat < restockages_.size() && restockages_[achat].ration == i; ++achat) {
      historique.push_back({restockages_[achat].jour, 1, Sorte::Restockage, achat});
    }
    historique.push_back({rations[i].jour, 1, Sorte::Ration, i});
  }
  for (size_t i = 0; i < commerce_.mouvements.size(); ++i) {
    const MouvementPrevu& prevu = commerce_.mouvements[i];
    historique.push_back({prevu.jour, prevu.classe, Sorte::Prevu, i});
  }
  for (size_t i = 0; i < inventaires.size(); ++i)
    historique.push_back({dernierJour_, 2, Sorte::Inventaire, i});
  // Full ties keep the order of insertion: rations and their purchases, then planned movements,
  // then inventories. An unstable sort could put an exit ahead of the purchase that made it
  // possible.
  std::stable_sort(historique.begin(), historique.end(), [](const Evenement& a, const Evenement& b) {
    return a.jour != b.jour ? a.jour < b.jour : a.classe < b.classe;
  });
  bilan_.mouvements = ecriture_.ecrireChronologique("mouvements", historique.size(), [&](size_t i) {
    const Evenement& e = historique[i];
    // Prepared movements and inventories are moved out rather than copied, so each index can be
    // asked for only once and those lists are spent afterwards.
    if (e.sorte == Sorte::Prevu) return std::move(commerce_.mouvements[e.index].mouvement);
    if (e.sorte == Sorte::Inventaire) return std::move(inventaires[e.index]);
    if (e.sorte == Sorte::Ration) {
      const Ration& r = rations[e.index];
      const Lot& lot = lots_[r.lot];
      const Ferme& ferme = fermes_[bassins_[lot.bassin].ferme];
      return mouvementStock(identifiantDe(options_.graine ^ (2 * e.index + 2)), ferme.article,
                            ferme.codeArticle, kAliment, "Sortie", r.kg, r.avant, r.apres,
                            "Ration " + lot.code + " · " + lot.nom,
                            instantDe(r.jour, static_cast<long>(e.index)));
    }
    const Restockage& a = restockages_[e.index];
    const Ferme& ferme = fermes_[a.ferme];
    // Unlike the exits, a purchase takes its identifier from `alea_`, so the order in which these
    // records are produced is part of what a seed determines.
    return mouvementStock(nouvelId(), ferme.article, ferme.codeArticle, kAliment, "Entrée", a.kg, a.avant,
                          a.apres, "Achat d'aliment", instantDe(a.jour, static_cast<long>(e.index)));
  });
  Json articles = Json::array();
  // Written last because the quantity must be the final balance, after every ration, purchase and
  // inventory. The thresholds are indexed like `fermes_`.
  for (size_t f = 0; f < fermes_.size(); ++f) {
    const Ferme& ferme = fermes_[f];
    articles.push_back({{"produit", kAliment},
                        {"categorie", "Aliment"},
                        {"quantite", ferme.aliment},
                        {"unite", "kg"},
                        {"emplacement", "Magasin à aliments"},
                        {"seuilAlerte", seuils.seuils[f]},
                        {"observations", ferme.nom},
                        {"id", ferme.article},
                        {"code", ferme.codeArticle},
                        {"createdAt", instantDe(premierJour_ + 60, static_cast<long>(f))}});
  }
  // The fish and health products came into the stores later.
  for (Json& article : commerce_.articles) articles.push_back(std::move(article));
  bilan_.stocks = ecriture_.ecrireCreations("stocks", std::move(articles));
}

// A total harvest closes every batch that ended with fish; its sale and every feed purchase are in
// the cash book.
void Generation::recoltesEtFinances() {
  // Holds positions in `lots_`, leaving out batches still running or lost. A position in this
  // list, once sorted by end date, gives the harvest its REC number and links its income entry to
  // it. `restockages_` must already be filled by the rations step, or the feed expenses would be
  // missing.
  std::vector<size_t> recoltes;
  for (size_t l = 0; l < lots_.size(); ++l) {
    if (!lots_[l].enCours && !lots_[l].perdu) recoltes.push_back(l);
  }
  std::stable_sort(recoltes.begin(), recoltes.end(),
                   [&](size_t a, size_t b) { return lots_[a].fin < lots_[b].fin; });
  // Every batch is written, running and lost ones included, and before the harvests that refer to
  // it.
  Json lots = Json::array();
  for (const Lot& lot : lots_) lots.push_back(lotJson(lot));
  bilan_.lots = ecriture_.ecrireCreations("lots", std::move(lots));
  bilan_.production = ecriture_.ecrireChronologique("production", recoltes.size(), [&](size_t i) {
    const Lot& lot = lots_[recoltes[i]];
    const Bassin& bassin = bassins_[lot.bassin];
    const Ferme& ferme = fermes_[bassin.ferme];
    const long poissons = std::max(0L, lot.initial - lot.morts);
    // Grams divided by 100 are tenths of a kilo, rounded before the last division: 900 fish of 350
    // g give 3,150 tenths, so 315 kg.
    const double kg = std::round(poissons * lot.poids(lot.fin) / 100) / 10;
    // Most harvests are fresh fish weighed in kg; some are smoked, dried or filleted, some weighed in
    // tonnes at the tonne's price: the harvest's value stays the kilos at 1 500 FCFA.
    const bool tonnes = i % 10 == 3;
    // The first match wins: harvest 13 satisfies both the smoked and the dried test, and is
    // smoked.
    const char* produit = i % 6 == 1    ? "Poisson fumé"
                          : i % 9 == 4  ? "Poisson séché"
                          : i % 13 == 6 ? "Filets"
                                        : "Poisson frais";
    return Json{{"pisciculteurId", ferme.pisciculteurId},
                {"fermeId", ferme.id},
                {"typePeche", "Pêche totale"},
                {"lotId", lot.id},
                {"nombrePoissons", poissons},
                {"produit", produit},
                {"dateProduction", dateDe(lot.fin)},
                {"quantite", tonnes ? kg / 1000 : kg},
                {"unite", tonnes ? "tonnes" : "kg"},
                {"prixUnitaire", tonnes ? 1'500'000 : 1500},
                {"observations", ""},
                {"id", nouvelId()},
                {"code", codeDe("REC", static_cast<long>(i) + 1)},
                {"createdAt", instantDe(lot.fin, static_cast<long>(i))}};
  });
  enum class Sorte { Recolte, Achat, Encaissement, AchatEnregistre };
  // As in the stock history, `index` is read against the list that `sorte` designates: harvests,
  // restockings, payments or recorded purchases.
  struct Ecriture {
    int jour;
    Sorte sorte;
    size_t index;
    long rang = 0;  // among the harvests and purchases, which gives its instant
  };
  std::vector<Ecriture> ecritures;
  for (size_t i = 0; i < recoltes.size(); ++i)
    ecritures.push_back({lots_[recoltes[i]].fin, Sorte::Recolte, i});
  for (size_t i = 0; i < restockages_.size(); ++i) {
    ecritures.push_back({restockages_[i].jour, Sorte::Achat, i});
  }
  auto chronologique = [](const Ecriture& a, const Ecriture& b) { return a.jour < b.jour; };
  // This first sort fixes `rang` before payments and recorded purchases join, so their number
  // doesn't shift the instants of harvests and feed purchases. A feed purchase on day 10 and a
  // harvest on day 12 have ranks 0 and 1; a payment on day 11 then makes their codes FIN 1 and 3
  // without touching those ranks.
  std::stable_sort(ecritures.begin(), ecritures.end(), chronologique);
  for (size_t i = 0; i < ecritures.size(); ++i) ecritures[i].rang = static_cast<long>(i);
  // Each payment's protected income entry is numbered where it was booked, and its payment names it.
  for (size_t i = 0; i < commerce_.paiements.size(); ++i) {
    ecritures.push_back({commerce_.paiements[i].jour, Sorte::Encaissement, i});
  }
  // So is each purchase's protected expense.
  for (size_t i = 0; i < achats_.size(); ++i)
    ecritures.push_back({achats_[i].jour, Sorte::AchatEnregistre, i});
  // On the same day the later additions stay behind: harvests, feed purchases, payments, then
  // recorded purchases.
  std::stable_sort(ecritures.begin(), ecritures.end(), chronologique);
  // The codes go back into the payments and purchases here, so those two lists must be written to
  // their own collections only after this loop. The position must not change again, since the
  // entries below derive their code from it.
  for (size_t i = 0; i < ecritures.size(); ++i) {
    if (ecritures[i].sorte == Sorte::Encaissement) {
      commerce_.paiements[ecritures[i].index].financeCode = codeDe("FIN", static_cast<long>(i) + 1);
    }
    if (ecritures[i].sorte == Sorte::AchatEnregistre) {
      achats_[ecritures[i].index].achat["financeCode"] = codeDe("FIN", static_cast<long>(i) + 1);
    }
  }
  bilan_.finances = ecriture_.ecrireChronologique("finances", ecritures.size(), [&](size_t i) {
    const Ecriture& e = ecritures[i];
    const std::string code = codeDe("FIN", static_cast<long>(i) + 1);
    if (e.sorte == Sorte::Encaissement) return recetteDe(commerce_, commerce_.paiements[e.index], code);
    if (e.sorte == Sorte::AchatEnregistre) return depenseDe(achats_[e.index], code);
    const bool recette = e.sorte == Sorte::Recolte;
    std::string libelle;
    double montant;
    if (recette) {
      const Lot& lot = lots_[recoltes[e.index]];
      // Must stay the same formula as the harvest's quantity, or the income would no longer equal
      // the value of the harvest it names.
      const double kg = std::round(std::max(0L, lot.initial - lot.morts) * lot.poids(lot.fin) / 100) / 10;
      libelle = "Vente de la récolte " + lot.code;
      montant = std::round(kg * 1500);
    } else {
      libelle = "Achat d'aliment " + fermes_[restockages_[e.index].ferme].codeArticle;
      // Feed is booked at 450 a kilo, so a 500 kg purchase costs 225,000.
      montant = std::round(restockages_[e.index].kg * 450);
    }
    return Json{{"type", recette ? "Recette" : "Dépense"},
                {"dateOperation", dateDe(e.jour)},
                {"libelle", libelle},
                {"categorie", recette ? "Vente de poissons" : "Aliment"},
                {"montant", montant},
                {"modePaiement", recette ? "Mobile Money" : "Espèces"},
                {"observations", ""},
                {"id", nouvelId()},
                {"code", code},
                {"createdAt", instantDe(e.jour, e.rang)}};
  });
}

}  // namespace nivoka::generation
