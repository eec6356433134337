// Reading and re-writing a large collection, and putting one record first in a long one.
#include <benchmark/benchmark.h>

#include "core/stockage/collections.h"
#include "core/stockage/horloge.h"
#include "core/stockage/identifiants.h"
#include "core/stockage/magasin.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka {
namespace {

// Both benchmarks fill their store with these records. Each has two fresh identifiers, accented
// text and a decimal number, so reading and writing meet more than plain ASCII and integers.
Json grandeCollection(int nombre) {
  Json liste = Json::array();
  for (int i = 0; i < nombre; ++i) {
    liste.push_back({{"id", nouvelIdentifiant()},
                     {"code", "LOT-" + std::to_string(i + 1)},
                     {"espece", "Tilapia du Nil"},
                     {"bassinId", nouvelIdentifiant()},
                     {"dateEmpoissonnement", "2025-03-04"},
                     {"nombreInitial", 1000 + i % 500},
                     {"poidsMoyenInitial", 12.5},
                     {"statut", "En cours"},
                     {"observations", "Lot témoin, aliment flottant 30 % protéines"},
                     {"createdAt", "2025-03-04T09:15:02.123Z"}});
  }
  return liste;
}

// Each round is one whole command: read the full list, change its first record, hand the full list
// back, commit. The store is filled before the loop, so the first write is not in the time.
void LireEtReecrire(benchmark::State& etat) {
  essais::DossierTemporaire dossier;
  Magasin magasin(dossier.chemin() / "bench.sqlite");
  HorlogeSysteme horloge;
  const std::string cle = "nivoka-pisci-lots-v1";
  {
    Transaction transaction(magasin);
    ecrireCollection(magasin, horloge, cle, grandeCollection(static_cast<int>(etat.range(0))));
    transaction.valider();
  }
  for (auto _ : etat) {
    Transaction transaction(magasin);
    Json liste = lireCollection(magasin, cle);
    // Needs a list with at least one record; the smallest argument is 1000.
    liste[0]["observations"] = "modifié";
    benchmark::DoNotOptimize(ecrireCollection(magasin, horloge, cle, liste));
    transaction.valider();
  }
  // Size of the stored text after the last round, to relate the time to the bytes handled.
  etat.counters["octets"] = static_cast<double>(magasin.lire(cle)->size());
}
BENCHMARK(LireEtReecrire)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Putting one record first in a list of N records, committed: the time must not grow with N.
void AjouterEnTete(benchmark::State& etat) {
  essais::DossierTemporaire dossier;
  Magasin magasin(dossier.chemin() / "bench.sqlite");
  HorlogeSysteme horloge;
  const std::string cle = "nivoka-pisci-distributions-v1";
  {
    Transaction transaction(magasin);
    // The seeded records have the shape of batches although the key is that of the distributions:
    // what matters here is how many there are.
    ecrireCollection(magasin, horloge, cle, grandeCollection(static_cast<int>(etat.range(0))));
    transaction.valider();
  }
  int numero = 0;
  for (auto _ : etat) {
    Transaction transaction(magasin);
    // The code is asked for before the record is added and in the same transaction. The commit at
    // the end of each round lets the next one number its ration after this one.
    Json ration = {{"id", nouvelIdentifiant()},
                   {"code", codeSuivantStocke(magasin, cle, "ALI")},
                   {"quantite", 1.5},
                   {"observations", "ration " + std::to_string(++numero)}};
    benchmark::DoNotOptimize(ajouterEnTete(magasin, horloge, cle, ration));
    transaction.valider();
  }
}
// The list grows by one record per iteration. With 40 fixed iterations it stays near N: 10000 ends
// at 10040, or 0.4 % more, so the three sizes remain comparable.
BENCHMARK(AjouterEnTete)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nivoka
