#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nivoka {

class Magasin;

// What the national dashboard consolidates, read once from the registers and kept until one of them is
// written: the farmers and farms with their territory, the running batches' live fish by farm and
// species, and the harvests grouped by farm, farmer, batch species, product and unit. Names are compared
// in their normal form (formeNormale): "tillaberi" and "TILLABÉRI " are Tillabéri.

struct Region {
  std::string_view id, nom;
};
extern const std::array<Region, 8> kRegionsNiger;

struct Secteur {
  std::string_view id, icone, libelle, sousTitre;
  std::vector<std::string_view> especes;  // none: every species (or the processing view)
};
extern const std::array<Secteur, 5> kSecteurs;
const Secteur* secteurDe(std::string_view id);

// A place as a record names it: the text trimmed, and its normal form.
struct Nom {
  std::string texte, forme;
};
Nom nomDe(std::string_view texte);

struct FermeTerritoire {
  std::string id, pisciculteurId;
  Nom region, departement, commune;
  double superficie = 0;  // at least 0
};
struct PisciculteurTerritoire {
  std::string id;
  Nom region, commune;
  std::vector<std::string> departements;  // normal forms of his farms' departments, when given
};
struct PoissonsEnBassin {
  std::string fermeId, espece;  // espece trimmed
  double effectif = 0;
  long long lots = 0;
};
struct RecoltesGroupees {
  std::string fermeId, pisciculteurId, espece;  // espece of the harvest's batch, "" without one
  std::string produit, unite;                   // trimmed
  long long nombre = 0, premierRang = 0;
  double quantite = 0;  // sum of max(0, quantite)
};

struct Territoire {
  std::vector<FermeTerritoire> fermes;  // every object row, in list order
  std::vector<PisciculteurTerritoire> pisciculteurs;
  std::unordered_map<std::string, size_t> fermeParId, pisciculteurParId;  // the first of each id
  std::vector<PoissonsEnBassin> poissons;
  std::vector<RecoltesGroupees> recoltes;
  std::vector<std::string> especes;  // species of every batch, as typed
};

std::shared_ptr<const Territoire> lireTerritoire(const Magasin& magasin);

// The label of a harvest's or stock line's unit: "tonnes" for t, tonne or tonnes, "sacs" for sac or sacs,
// "kg", "unité non renseignée" when blank, else the text as typed.
std::string libelleUnite(std::string_view unite);

}  // namespace nivoka
