#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "alea.h"
#include "commerce_genere.h"
#include "decennie.h"
#include "ecriture.h"
#include "elevage_genere.h"
#include "generateur.h"
#include "registres_genere.h"

namespace nivoka::generation {

// One generation of a decade, step by step: the network and its follow-up (generateur.cpp), then the
// rations with the stock history and the harvests with the cash book (rations_recoltes.cpp), among
// which the parts drawn from their own streams take their places.

struct Ration {
  int jour;
  unsigned lot;
  float kg;
  long numero;  // ALI code number, in creation order
  double avant = 0, apres = 0;
};

struct Restockage {
  int jour;
  size_t ferme;
  double kg, avant, apres;
  size_t ration;  // the ration it was bought for, just before it
};

class Generation {
 public:
  Generation(Magasin& magasin, const Options& options, int premierJour, int dernierJour)
      : ecriture_(magasin),
        options_(options),
        alea_(options.graine),
        premierJour_(premierJour),
        dernierJour_(dernierJour),
        aleaElevage_(options.graine ^ 0x5a17e0e1c0ffee01ULL),
        aleaCommerce_(options.graine ^ 0xc033e3ce5ea1e502ULL),
        aleaTerrain_(options.graine ^ 0x7e3a1a11b0a7e503ULL),
        aleaRegistres_(options.graine ^ 0xac4a75e1f0e5a504ULL) {}

  Bilan executer(const std::function<void(std::string_view)>& progression);

 private:
  double echelle() const { return options_.echelle; }
  const Volumes& volumes() const { return options_.volumes; }
  std::string nouvelId() { return identifiantDe(alea_.brut()); }

  // The network and its follow-up, in the order they are drawn: every draw of `alea_` happens in that
  // order, so that a seed gives the same records.
  void reseau();
  void bassins();
  void lots();
  Json lotJson(const Lot& lot) const;
  void echantillonnages();
  void sante();
  void rationsEtStocks();
  void eau();
  void recoltesEtFinances();

  // Every `intervalle` days from the stocking until the batch ends, shifted by `decalage`.
  template <class Faire>
  void aIntervalles(const Lot& lot, double parLot, int decalage, Faire faire) {
    const int duree = lot.fin - lot.debut;
    const int fois = std::max(1, static_cast<int>(std::lround(parLot * duree / 230.0)));
    const int intervalle = std::max(1, duree / (fois + 1));
    for (int jour = lot.debut + decalage; jour < lot.fin; jour += intervalle) faire(jour);
  }

  // The records built on the network, each part from its own stream of chance.
  Decennie decennie() const {
    return {options_, premierJour_, dernierJour_, fermes_, bassins_, lots_, attentes_};
  }
  void commerce();
  void sauvegarde();

  EcritureGeneree ecriture_;
  const Options& options_;
  Alea alea_;
  int premierJour_, dernierJour_;
  std::vector<Ferme> fermes_;
  std::vector<Bassin> bassins_;
  std::vector<Lot> lots_;
  std::vector<Restockage> restockages_;
  std::vector<std::vector<Attente>> attentes_;
  Alea aleaElevage_, aleaCommerce_, aleaTerrain_, aleaRegistres_;
  std::vector<AchatPrevu> achats_;
  PlanElevage elevage_;
  PlanCommercial commerce_;
  Bilan bilan_;
};

}  // namespace nivoka::generation
