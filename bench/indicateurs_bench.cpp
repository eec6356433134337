// The figures of every batch of a screen: 50 000 batches and 2 000 000 records pointing to them (health,
// samplings, feed, harvests, live-fish sales), grouped once by batch, then each batch's indicators,
// growth, feed conversion and withdrawal end.
#include <benchmark/benchmark.h>

#include <random>

#include "core/production/indicateurs/indicateurs.h"
#include "core/stockage/cles.h"
#include "core/stockage/collections.h"
#include "core/stockage/dates.h"
#include "core/stockage/horloge.h"
#include "core/stockage/identifiants.h"
#include "core/stockage/magasin.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka {
namespace {

// With the 40 records per batch below this makes 2 000 000 records. That total is written by hand
// in the enregistrements counter of IndexEtChiffres and must follow any change here.
constexpr int kLots = 50'000;
// Per batch: 4 health records, 12 samplings, 16 feed distributions, 4 harvests, 4 sales = 40 records.
constexpr int kSante = 4, kEchantillonnages = 12, kDistributions = 16, kRecoltes = 4, kVentes = 4;

// One JSON array per collection, all linked by the batch's id in lotId. The five arrays after lots
// are handed to DonneesLots by address.
struct Jeu {
  Json lots = Json::array();
  Json sante = Json::array();
  Json echantillonnages = Json::array();
  Json distributions = Json::array();
  Json production = Json::array();
  Json ventes = Json::array();
};

// The lambda fills the set once, on the first call, and the static keeps it until the program
// ends. All three benchmarks therefore share the same batches, and the addresses given to an index
// stay valid.
const Jeu& jeu() {
  static const Jeu donnees = [] {
    Jeu jeu;
    std::mt19937 hasard(42);
    // A whole number from 0 to max - 1, as a double: jour(300) gives 0 to 299.
    auto jour = [&](int max) { return static_cast<double>(hasard() % max); };
    for (int i = 0; i < kLots; ++i) {
      const std::string lotId = nouvelIdentifiant();
      const std::string debut = ajouterJours("2024-01-01", jour(300));
      // nombreInitial runs from 1000 to 1499. Every fifth batch (i = 0, 5, 10...) is harvested,
      // which leaves 40 000 of the 50 000 in progress.
      jeu.lots.push_back({{"id", lotId},
                          {"code", "LOT-" + std::to_string(i + 1)},
                          {"nom", "Lot " + std::to_string(i + 1)},
                          {"espece", "Tilapia"},
                          {"dateEmpoissonnement", debut},
                          {"nombreInitial", 1000 + i % 500},
                          {"poidsMoyenInitial", 5},
                          {"poidsCible", 350},
                          {"statut", i % 5 == 0 ? "Récolté" : "En cours"}});
      // Records 0 and 3 are planned, 1 and 2 are done. Just record 1 carries a delay, 10 days, so
      // each batch has one completed treatment from which a withdrawal end can be worked out.
      for (int k = 0; k < kSante; ++k) {
        jeu.sante.push_back({{"id", nouvelIdentifiant()},
                             {"cible", "Lot"},
                             {"lotId", lotId},
                             {"statut", k % 3 == 0 ? "Planifié" : "Réalisé"},
                             {"date", ajouterJours(debut, jour(120))},
                             {"nbMorts", static_cast<int>(hasard() % 20)},
                             {"delaiAttenteJours", k == 1 ? 10 : 0}});
      }
      // One sampling every 10 days, from day 10 to day 120. The weight is 15 to 19 at the first
      // and 125 to 129 at the last; the random part is at most 4 against a step of 10, so the
      // weight always rises.
      for (int k = 0; k < kEchantillonnages; ++k) {
        jeu.echantillonnages.push_back({{"id", nouvelIdentifiant()},
                                        {"lotId", lotId},
                                        {"date", ajouterJours(debut, 10.0 * (k + 1))},
                                        {"poidsMoyen", 5 + 10 * (k + 1) + jour(5)}});
      }
      // Distributions 0 and 8 are in sacks and the other 14 in kg, so each batch mixes units.
      // Quantities go from 5 to 24.
      for (int k = 0; k < kDistributions; ++k) {
        jeu.distributions.push_back({{"id", nouvelIdentifiant()},
                                     {"lotId", lotId},
                                     {"quantite", 5 + jour(20)},
                                     {"unite", k % 8 == 0 ? "sacs" : "kg"}});
      }
      // The first harvest is in tonnes: 0.01 t is 10 kg, and with 3 x 6 kg the batch has given 28
      // kg and 80 fish. Reading the quantity without its unit would give 18.01.
      for (int k = 0; k < kRecoltes; ++k) {
        jeu.production.push_back({{"id", nouvelIdentifiant()},
                                  {"lotId", lotId},
                                  {"nombrePoissons", 20},
                                  {"quantite", k == 0 ? 0.01 : 6.0},
                                  {"unite", k == 0 ? "tonnes" : "kg"}});
      }
      // Sales 0 and 2 are live fish, 30 in all for the batch; 1 and 3 are products with the same
      // lotId, so the nature has to be looked at as well as the batch.
      for (int k = 0; k < kVentes; ++k) {
        jeu.ventes.push_back({{"id", nouvelIdentifiant()},
                              {"nature", k % 2 == 0 ? "Poissons vivants" : "Produits"},
                              {"lotId", lotId},
                              {"quantite", 15}});
      }
    }
    return jeu;
  }();
  return donnees;
}

// Everything a batch list shows, for every batch.
double chiffresDeTousLesLots(const Json& lots, const DonneesLots& donnees) {
  // The sum has no meaning of its own. It makes every result count, so that the compiler cannot
  // drop a calculation.
  double total = 0;
  for (const Json& lot : lots) {
    const IndicateursLot indicateurs = indicateursLot(lot, donnees);
    const CroissanceLot croissance = croissanceLot(lot, donnees);
    // The indicators and the growth are worked out first because these functions take them as
    // input. A figure that does not exist for a batch counts as 0, and the withdrawal end enters
    // through the length of its text.
    total += indicateurs.biomasse + joursAvantCible(lot, indicateurs, croissance).value_or(0) +
             indiceConversion(lot, indicateurs, donnees).value_or(0) +
             static_cast<double>(finDelaiAttente(lot, donnees, "2024-06-01").size());
  }
  return total;
}

// The five pointers have the same type, so the compiler would accept them in a wrong order:
// health, samplings, distributions, harvests, sales. The batches are not part of the index; they
// are passed beside it.
DonneesLots indexDuJeu(const Jeu& j) {
  return DonneesLots({&j.sante, &j.echantillonnages, &j.distributions, &j.production, &j.ventes});
}

// Records already in memory: one grouping pass, then the figures of the 50 000 batches.
void IndexEtChiffres(benchmark::State& etat) {
  const Jeu& j = jeu();
  // The index is rebuilt in every round and lives until the end of the statement, so its cost is
  // in the time.
  for (auto _ : etat) benchmark::DoNotOptimize(chiffresDeTousLesLots(j.lots, indexDuJeu(j)));
  etat.counters["enregistrements"] = 2'000'000;
}
BENCHMARK(IndexEtChiffres)->Unit(benchmark::kMillisecond);

// The grouping pass alone.
void IndexSeul(benchmark::State& etat) {
  const Jeu& j = jeu();
  // Subtracting this time from that of IndexEtChiffres leaves the cost of the figures themselves.
  for (auto _ : etat) benchmark::DoNotOptimize(indexDuJeu(j));
}
BENCHMARK(IndexSeul)->Unit(benchmark::kMillisecond);

// As a command does it: the collections read from the store (parsed texts kept between commands), the
// grouping pass, the figures.
void DepuisLeMagasin(benchmark::State& etat) {
  const Jeu& j = jeu();
  essais::DossierTemporaire dossier;
  Magasin magasin(dossier.chemin() / "bench.sqlite");
  HorlogeSysteme horloge;
  // Each name must be one that cleDe knows, since its result is dereferenced at once.
  const std::pair<const char*, const Json*> collections[] = {{"lots", &j.lots},
                                                             {"sante", &j.sante},
                                                             {"echantillonnages", &j.echantillonnages},
                                                             {"distributions", &j.distributions},
                                                             {"production", &j.production},
                                                             {"ventes", &j.ventes}};
  {
    Transaction transaction(magasin);
    for (const auto& [nom, liste] : collections) ecrireCollection(magasin, horloge, *cleDe(nom), *liste);
    transaction.valider();
  }
  auto commande = [&] {
    // Committed like every command, so that the parsed texts stay cached for the next one.
    Transaction transaction(magasin);
    // The batches and their records are read in the same transaction, so the figures come from one
    // state of the store.
    const Json lots = lireCollection(magasin, *cleDe("lots"));
    benchmark::DoNotOptimize(chiffresDeTousLesLots(lots, DonneesLots::lire(magasin)));
    transaction.valider();
  };
  commande();  // the first command parses the stored texts
  for (auto _ : etat) commande();
}
BENCHMARK(DepuisLeMagasin)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nivoka
