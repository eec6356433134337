// Saving one ration through the real command (Noyau::executer: checks, stock exit with its movement,
// distribution put first, one transaction) when N rations and N stock movements are already stored.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/api/noyau.h"
#include "core/stockage/collections.h"
#include "core/stockage/dates.h"
#include "core/stockage/horloge.h"
#include "core/stockage/json_texte.h"
#include "core/stockage/magasin.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka {
namespace {

// Each saved ration adds to both of these lists, so the two are filled to the same length before
// the measure.
constexpr const char* kDistributions = "nivoka-pisci-distributions-v1";
constexpr const char* kMouvements = "nivoka-pisci-stock-mouvements-v1";

// Pads to at least four digits: 7 gives "0007", 12345 stays "12345". The size test comes first
// because 4 - size() is unsigned and would wrap to a huge count for five digits or more.
std::string numero(long i) {
  std::string chiffres = std::to_string(i);
  return std::string(chiffres.size() < 4 ? 4 - chiffres.size() : 0, '0') + chiffres;
}

// The stored texts are written as rows directly: building millions of records as JSON values first
// would take longer than the measure itself.
void semer(Magasin& magasin, const char* cle, long nombre, bool distributions) {
  std::vector<Magasin::ElementListe> elements;
  elements.reserve(static_cast<size_t>(nombre));
  // Counts down so that the highest number is stored first, the order a list has when each new
  // record is put at its head: 3 rows give d-0003, d-0002, d-0001.
  for (long i = nombre; i >= 1; --i) {
    const std::string n = numero(i);
    if (distributions) {
      // movementId takes the same padded number as the movement rows, so d-0007 points to m-0007
      // once both lists are filled.
      elements.push_back(
          {R"({"id":"d-)" + n + R"(","code":"ALI-)" + n +
               R"(","date":"2024-01-11","lotId":"L1","stockId":"A1","stockCode":"STK-0001",)"
               R"("aliment":"Granulé flottant 2 mm","quantite":2.5,"unite":"kg","movementId":"m-)" +
               n + R"(","observations":"2 repas","createdAt":"2024-01-11T08:00:00.000Z"})",
           static_cast<double>(i), static_cast<double>(i)});
    } else {
      // The figures agree with one ration: 1000000000 - 2.5 = 999999997.5. Each row repeats them.
      elements.push_back(
          {R"({"id":"m-)" + n +
           R"(","stockId":"A1","stockCode":"STK-0001","produit":"Granulé flottant 2 mm",)"
           R"("type":"Sortie","quantite":2.5,"avant":1000000000,"apres":999999997.5,)"
           R"("motif":"Ration LOT-0001 · Tilapia nord","createdAt":"2024-01-11T08:00:00.000Z"})"});
    }
  }
  magasin.ecrireListe(cle, elements);
}

void EnregistrerUneRation(benchmark::State& etat) {
  const long nombre = etat.range(0);
  essais::DossierTemporaire dossier;
  auto horloge = std::make_shared<HorlogeSysteme>();
  {
    // Noyau is given just the folder further down, so this file must bear the name it opens there,
    // or the command would not find lot L1 and stock A1.
    Magasin magasin(dossier.chemin() / "nivoka-pisciculture.sqlite");
    Transaction transaction(magasin);
    ecrireCollection(magasin, *horloge, "nivoka-pisci-lots-v1",
                     Json::array({{{"id", "L1"},
                                   {"code", "LOT-0001"},
                                   {"nom", "Tilapia nord"},
                                   {"statut", "En cours"},
                                   {"dateEmpoissonnement", "2024-01-10"},
                                   {"nombreInitial", 100000},
                                   {"poidsMoyenInitial", 5}}}));
    // The quantity is large enough to outlast the run: eleven rations of 2.5 kg take 27.5 kg out
    // of 1000000000.
    ecrireCollection(magasin, *horloge, "nivoka-pisci-stocks-v1",
                     Json::array({{{"produit", "Granulé flottant 2 mm"},
                                   {"categorie", "Aliment"},
                                   {"quantite", 1000000000},
                                   {"unite", "kg"},
                                   {"id", "A1"},
                                   {"code", "STK-0001"}}}));
    semer(magasin, kDistributions, nombre, true);
    semer(magasin, kMouvements, nombre, false);
    // Must come before the block ends: a transaction that is not validated is rolled back. The
    // block then closes this store before Noyau opens its own.
    transaction.valider();
  }
  Noyau noyau(dossier.chemin(), horloge);
  // The quantity is text with a decimal comma, as typed in a form. The date comes from the same
  // clock that Noyau receives, so both agree on the current day.
  const std::string ration = R"({"lotId":"L1","stockId":"A1","quantite":"2,5","date":")" +
                             dateDuJourUtc(*horloge) + R"(","observations":"2 repas"})";
  // The first command reads the stored lists once; the measure is the steady state after it.
  noyau.executer("alimentation.distribuer", ration);
  for (auto _ : etat) {
    const std::string reponse = noyau.executer("alimentation.distribuer", ration);
    // A refused ration skips the writes and would give a flattering time, so any answer without ok
    // marks the run as an error.
    if (reponse.find(R"("ok":true)") == std::string::npos) etat.SkipWithError(reponse.c_str());
  }
}
// Every iteration stores one more ration. Fixing them at 10 keeps the list close to N: 10000 ends
// at 10011, counting the command before the loop.
BENCHMARK(EnregistrerUneRation)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(2000000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nivoka
