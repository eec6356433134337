#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stockage/hachage_texte.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;

struct LotLu;

// The rules of a pond (`Bassin`, collection `bassins`): volume, capacity, occupancy with the drying
// period between two cycles, species of its water and what points to it. Batch lists are the used
// batch records (text `nom`) in collection order.

inline constexpr std::string_view kBassinActif = "Actif";
inline constexpr std::array<std::string_view, 2> kStatutsBassin = {kBassinActif, "Inactif"};
inline constexpr const char* kBassinsIllisibles =
    "La liste enregistrée des bassins est illisible : elle n’est pas modifiée.";

// surface × profondeur in m³; a missing, non-numeric or negative factor counts 0, a missing pond 0.
double volumeBassin(const Json* bassin);
// The same from its surface and depth, a negative one counting as 0.
double volumeBassin(double surface, double profondeur);
// volume × densiteMax in kg of fish; a missing or non-numeric density counts 0.
double capaciteBassin(const Json& bassin);

// Every date the pond was emptied: the end of a batch that ended in it, and each transfer out of it.
// Only YYYY-MM-DD texts count, so a malformed date never holds a pond in its drying period forever.
std::vector<std::string> datesVidange(std::string_view bassinId, const Json& lots);

// What the batch list says about one pond.
struct OccupationBassin {
  std::vector<const Json*> lotsEnCours;  // running batches now in the pond, in collection order
  std::string derniereVidange;           // the latest emptying date, "" when never emptied
};

// The occupation of every pond, gathered in one pass over the batches. Holds pointers into `lots`,
// which must outlive it.
class OccupationsBassins {
 public:
  explicit OccupationsBassins(const Json& lots);
  // The same from the batches as the derived table lists them; holds the running ones' figures.
  explicit OccupationsBassins(const std::vector<LotLu>& lots);
  // The same read from the derived table: the running batches, and each pond's latest emptying found in
  // SQL, whatever the length of the register; with `bassins`, the latest emptying of those ponds only.
  static OccupationsBassins lire(const Magasin& magasin, const std::vector<std::string>* bassins = nullptr);
  // Those ponds only, their running batches included: what a page of a pond choice shows.
  static OccupationsBassins desBassins(const Magasin& magasin, const std::vector<std::string>& bassins);
  const OccupationBassin& de(std::string_view bassinId) const;
  // The running batches' figures (LotLu::figures) and ids, in list order, when read from the derived table.
  const std::deque<Json>& lotsEnCours() const { return enCours_; }
  std::vector<std::string> idsEnCours() const;

 private:
  OccupationsBassins() = default;
  static OccupationsBassins lire(const Magasin& magasin, const std::vector<std::string>* bassins,
                                 const std::vector<LotLu>& enCours);
  OccupationBassin& occupation(const std::string& bassinId);
  TableParTexte<OccupationBassin> parBassin_;
  OccupationBassin vide_;
  std::deque<Json> enCours_;
};

// "Hors service", "En production", "Disponible" or "En assec"; only "Disponible" may receive a batch
// without question.
inline constexpr std::string_view kEnProduction = "En production";
inline constexpr std::string_view kEnAssec = "En assec";
struct EtatBassin {
  std::string libelle;
  bool disponible = false;
  std::string detail;
};

// Whether the pond's state is "En production": active, with a running batch.
bool estEnProduction(std::string_view statut, const OccupationBassin& occupation);

// The state of the pond at the reference date (YYYY-MM-DD).
EtatBassin etatBassin(const Json& bassin, const OccupationBassin& occupation, std::string_view dateReference);
EtatBassin etatBassin(const Json& bassin, const Json& lots, std::string_view dateReference);

// How a pond is offered in a choice: "BAS-0001 · Étang nord · Disponible".
std::string libelleChoixBassin(const Json& bassin, const EtatBassin& etat);

// The species whose water thresholds apply: that of the running batch stocked with the most fish
// (the first among equals), "Autre" when the pond holds none.
std::string_view especeDuBassin(std::string_view bassinId, const Json& lots);
std::string_view especeDuBassin(const OccupationBassin& occupation);
// The same for every pond holding a running batch (or only for those of `bassins`), read from the batches'
// derived table; a pond that holds none is absent.
std::unordered_map<std::string, std::string_view> especesDesBassins(
    const Magasin& magasin, const std::vector<std::string>* bassins = nullptr);
// The species of one pond, from the same derived rows.
std::string_view especeDuBassin(const Magasin& magasin, std::string_view bassinId);

// What still points to a pond: batches that are or were in it (current pond or either end of a
// transfer) and water readings taken in it.
struct LiensBassin {
  int lots = 0;
  int releves = 0;
};
LiensBassin liensBassin(std::string_view bassinId, const Json& lots, const Json& releves);

Json versJson(const EtatBassin& etat);

}  // namespace nivoka
