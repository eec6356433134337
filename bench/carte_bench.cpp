// The map's background packs at their limit: importing a 12 MiB file of 30 000 features, and building
// one view of it (the work of one step of panning), whole and zoomed in.
#include <benchmark/benchmark.h>

#include <random>

#include "core/stockage/horloge.h"
#include "core/stockage/magasin.h"
#include "core/terrain/carte/carte_ecran.h"
#include "core/terrain/carte/carte_packs.h"
#include "core/terrain/carte/fonds_sig.h"
#include "tests/outils/dossier_temporaire.h"

namespace nivoka {
namespace {

constexpr const char* kNom = "NER_ADM2_departements.geojson";

// 10 000 departments of 28 positions, 5 000 roads of 24 and 15 000 named villages over Niger's box,
// coordinates written with six decimals as exported GeoJSON usually are: about 12 MiB.
std::string packGenere() {
  // The fixed seed gives the same pack on every run with the same standard library, so timings can
  // be compared.
  std::mt19937 hasard(17);
  std::uniform_real_distribution<double> lon(0.2, 15.9), lat(11.7, 23.5), pas(-0.02, 0.02);
  Json objets = Json::array();
  // Keeps six decimals: 13.5123456789 becomes 13.512346.
  auto arrondi = [](double v) { return std::round(v * 1e6) / 1e6; };
  for (int i = 0; i < 10'000; ++i) {
    const double x = lon(hasard), y = lat(hasard);
    Json anneau = Json::array();
    for (int k = 0; k < 27; ++k) {
      // 27 corners spread evenly around a circle of 0.05 degree, each then moved by at most 0.002
      // degree (pas / 10) so that the outline is irregular.
      const double angle = k * 2 * 3.14159265 / 27;
      anneau.push_back({arrondi(x + 0.05 * std::cos(angle) + pas(hasard) / 10),
                        arrondi(y + 0.05 * std::sin(angle) + pas(hasard) / 10)});
    }
    // A GeoJSON ring must end on its first position; this makes 27 + 1 = 28 positions.
    anneau.push_back(anneau[0]);
    objets.push_back({{"type", "Feature"},
                      {"properties", {{"shapeName", "Département " + std::to_string(i)}}},
                      {"geometry", {{"type", "Polygon"}, {"coordinates", {anneau}}}}});
  }
  for (int i = 0; i < 5'000; ++i) {
    double x = lon(hasard), y = lat(hasard);
    Json ligne = Json::array();
    // x and y keep the sum of the steps, so a road is a random walk with each vertex at most 0.02
    // degree from the last on either axis. The rounding touches the written value, not the running
    // one.
    for (int k = 0; k < 24; ++k) ligne.push_back({arrondi(x += pas(hasard)), arrondi(y += pas(hasard))});
    objets.push_back({{"type", "Feature"},
                      {"properties", {{"highway", "primary"}}},
                      {"geometry", {{"type", "LineString"}, {"coordinates", ligne}}}});
  }
  for (int i = 0; i < 15'000; ++i) {
    objets.push_back(
        {{"type", "Feature"},
         {"properties", {{"name", "Village " + std::to_string(i)}, {"place", "village"}}},
         {"geometry", {{"type", "Point"}, {"coordinates", {arrondi(lon(hasard)), arrondi(lat(hasard))}}}}});
  }
  return versTexteJson({{"type", "FeatureCollection"}, {"features", objets}});
}

// Built on the first call and kept, so both benchmarks import the same text.
const std::string& pack() {
  static const std::string texte = packGenere();
  return texte;
}

void ImporterPack(benchmark::State& etat) {
  essais::DossierTemporaire dossier;
  Magasin magasin(dossier.chemin() / "bench.sqlite");
  HorlogeSysteme horloge;
  for (auto _ : etat) {
    Transaction transaction(magasin);  // rolled back: every round imports into the same store
    FondsSig fonds(magasin);
    benchmark::DoNotOptimize(importerPack(fonds, horloge.maintenant(), kNom, pack()));
  }
  etat.counters["octets"] = static_cast<double>(pack().size());
}
BENCHMARK(ImporterPack)->Unit(benchmark::kMillisecond)->Iterations(5);

void VueDuPack(benchmark::State& etat) {
  essais::DossierTemporaire dossier;
  Magasin magasin(dossier.chemin() / "bench.sqlite");
  HorlogeSysteme horloge;
  std::string cle;
  {
    Transaction transaction(magasin);
    FondsSig fonds(magasin);
    // importerPack returns a variant. std::get throws when it holds something other than the
    // pack's key, so no view can be timed on a failed import.
    cle = std::get<std::string>(importerPack(fonds, horloge.maintenant(), kNom, pack()));
    // The loop below opens its own transactions, so the pack has to be committed here to be found
    // by them.
    transaction.valider();
  }
  // actif selects the pack by the key the import returned; the zoom is the benchmark argument, 1
  // or 8.
  const Json vue = {{"actif", cle}, {"zoom", static_cast<double>(etat.range(0))}, {"panLat", 0.3}};
  std::size_t octets = 0;
  for (auto _ : etat) {
    Transaction transaction(magasin);
    const Json reponse = vueCarteSig(magasin, vue);
    // Writing the answer as text is part of the measured step, and its size from the last round
    // becomes the counter.
    octets = versTexteJson(reponse).size();
  }
  etat.counters["reponse_octets"] = static_cast<double>(octets);
}
BENCHMARK(VueDuPack)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nivoka
