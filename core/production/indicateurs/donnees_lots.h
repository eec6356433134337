#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stockage/hachage_texte.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

// Weight in kg of a record with `quantite` and `unite`: "kg" as it is, "tonnes" × 1000, any other unit
// ("sacs", "litres", "unités"…) 0.
double quantiteKg(const Json& enregistrement);

// The last day of the withdrawal period a health record starts; "" without a period (or without a date).
std::string finAttenteDe(const Json& sante);

// A sampling that gives a mean weight (`poidsMoyen` > 0).
struct Pesee {
  std::string id;
  std::string date;
  double poidsMoyen = 0;
};

// Fish taken out of a batch by harvests and live-fish sales.
struct Sorties {
  double recoltes = 0;    // fish, from `nombrePoissons`
  double kgRecoltes = 0;  // only harvests counted in kg or tonnes
  double vendus = 0;
};

// What the other modules recorded about one batch, reduced to what its figures need.
struct SuiviLot {
  double morts = 0;  // realised mortalities
  Sorties sorties;
  double alimentKg = 0;                  // feed distributed, in kg
  std::vector<Pesee> pesees;             // in collection order
  std::vector<std::string> finsAttente;  // end date of each realised treatment's withdrawal period
};

// The records of the health, sampling, feed, harvest and sales collections grouped by `lotId`, built in
// one pass over each, so that a screen listing every batch reads each record once. Nothing outlives
// the command that built it: figures never lag behind a record just written.
class DonneesLots {
 public:
  // Collections as lists of records; a null pointer is an empty collection.
  struct Sources {
    const Json* sante = nullptr;
    const Json* echantillonnages = nullptr;
    const Json* distributions = nullptr;
    const Json* production = nullptr;
    const Json* ventes = nullptr;
  };

  // With `seulLot`, only that batch's records are kept (the figures of one batch).
  explicit DonneesLots(const Sources& sources, std::optional<std::string_view> seulLot = std::nullopt);

  // The follow-up of every batch (or only of `lots`), from the per-batch summary: one row per batch,
  // whatever the length of the registers. A store opened without derived tables reads the texts.
  static DonneesLots lire(const Magasin& magasin, const std::vector<std::string>* lots = nullptr);

  // The same computed from the registers' derived tables, every record of those batches: health
  // records, samplings and rations as lireCollection keeps them (text `id`), harvests and sales as
  // lireLignes does (every object); an unreadable register counts as empty. Feeds the summary.
  static DonneesLots lireRegistres(const Magasin& magasin, const std::vector<std::string>* lots);

  // The records of that batch; an empty follow-up when it has none.
  const SuiviLot& de(std::string_view lotId) const;

  // The harvests and live-fish sales of that batch, read elsewhere (one batch's rows from the store)
  // than the records this was built from.
  void fixerSorties(std::string_view lotId, const Sorties& sorties);

 private:
  SuiviLot& suivi(std::string_view lotId);
  void lireIndex(const Magasin& magasin, const std::vector<std::string>* lots);

  std::optional<std::string> seulLot_;
  TableParTexte<SuiviLot> parLot_;
  SuiviLot vide_;
};

}  // namespace nivoka
