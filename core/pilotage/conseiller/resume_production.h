#pragma once

#include <cstddef>

namespace nivoka {

class Magasin;

// The mean of figures given to the hundredth (growth in g per day, feed conversion ratios), summed in
// whole hundredths so that the mean does not depend on the order the figures were added in.
class Moyenne {
 public:
  void ajouter(double auCentieme);
  void ajouter(const Moyenne& autre);
  size_t nombre() const { return nombre_; }
  double valeur() const;  // 0 without a figure
  // True when the mean is above that figure (to the hundredth), compared in whole hundredths.
  bool depasse(double seuil) const;

 private:
  size_t nombre_ = 0;
  long long centiemes_ = 0;
};

// What the production advice weighs, over whole registers.
struct ResumeProduction {
  // Spawnings no longer "En attente" with eggs counted.
  size_t pontes = 0;
  double oeufs = 0, larves = 0;
  Moyenne croissance;  // the known recent daily gains of the running batches
  Moyenne conversion;  // the known feed conversion ratios of every batch, running or closed
  double morts = 0;    // dead fish of every health record, whatever its status
  // The batches in use (those with a text `nom`), as the batch screen counts them, and the fish they
  // were stocked with.
  double empoissonnes = 0;
  long long lots = 0;
};

// Read from the derived tables and the per-batch summary. The batches' figures are kept between calls
// until a register they rest on is written: those of the closed batches, which no longer change with
// deaths, samplings or sales, while only batches, rations and harvests stay the same. An unreadable
// register counts as empty.
ResumeProduction lireResumeProduction(const Magasin& magasin);

}  // namespace nivoka
