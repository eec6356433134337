#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

namespace nivoka::generation {

// The generator's only source of chance: seeded, so that a data set is the same at every run and
// benchmarks compare like with like.
class Alea {
 public:
  explicit Alea(std::uint64_t graine) : moteur_(graine) {}

  long entier(long min, long max) { return std::uniform_int_distribution<long>(min, max)(moteur_); }
  double reel(double min, double max) { return std::uniform_real_distribution<double>(min, max)(moteur_); }
  bool chance(double probabilite) { return reel(0, 1) < probabilite; }
  template <class Liste>
  const auto& choisir(const Liste& valeurs) {
    return valeurs[static_cast<size_t>(entier(0, static_cast<long>(std::size(valeurs)) - 1))];
  }
  std::uint64_t brut() { return moteur_(); }

 private:
  std::mt19937_64 moteur_;
};

// A version-4 UUID drawn from a number, so that a record can name another one (a ration its stock
// exit) before either is written.
std::string identifiantDe(std::uint64_t graine);

// Days since 1970-01-01 and back.
int jourDe(const std::string& date);
std::string dateDe(int jour);

}  // namespace nivoka::generation
