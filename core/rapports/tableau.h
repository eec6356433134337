#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nivoka {

// A report as both writers read it: a title, the organisation's name under it, column headings, a few
// summary lines (the PDF prints them above the table) and rows of cells read from the registers a page
// at a time, so that neither a register nor the file is ever held whole.

// A cell: nothing, a number or a text.
using Cellule = std::variant<std::monostate, double, std::string>;
using Ligne = std::vector<Cellule>;

// A cell as the page's String() wrote it: nothing is "", a number as JavaScript writes it (1234.5,
// -2, 1e+21), a text as itself. The one writing of numbers shared by the PDF and the CSV.
std::string texteCellule(const Cellule& cellule);

// Where a row stands in its register, to start reading again from it: kDebutLignes is before the first
// row (a register's ranks may be negative: records go in at its head); each row gives the place of the
// next.
using PlaceLigne = std::int64_t;
inline constexpr PlaceLigne kDebutLignes = std::numeric_limits<PlaceLigne>::min();

// The rows of a report in order, read again from any place as often as a writer needs.
class SourceLignes {
 public:
  virtual ~SourceLignes() = default;
  // How many rows there are.
  virtual std::int64_t nombre() const = 0;
  // The rows from `depuis` to the end, one at a time, until `recevoir` answers false; `suivante` is the
  // place of the row after the one given.
  virtual void parcourir(
      PlaceLigne depuis,
      const std::function<bool(const Ligne& ligne, PlaceLigne suivante)>& recevoir) const = 0;
};

// Rows held in memory: a few figures, or a test's table.
class LignesFixes : public SourceLignes {
 public:
  explicit LignesFixes(std::vector<Ligne> lignes) : lignes_(std::move(lignes)) {}
  std::int64_t nombre() const override { return static_cast<std::int64_t>(lignes_.size()); }
  void parcourir(PlaceLigne depuis,
                 const std::function<bool(const Ligne&, PlaceLigne)>& recevoir) const override;

 private:
  std::vector<Ligne> lignes_;
};

struct Tableau {
  std::string titre;
  std::string sousTitre;
  std::vector<std::string> colonnes;
  std::vector<std::string> resume;
  const SourceLignes* lignes = nullptr;
};

// How far a running export is, read by another thread while it writes.
struct Progression {
  enum class Etape : int { Preparation = 0, MiseEnPage = 1, Ecriture = 2 };
  std::atomic<int> etape{0};
  std::atomic<std::int64_t> lignes{0};
  std::atomic<std::int64_t> total{0};
  void commencer(Etape e, std::int64_t nombre) {
    lignes = 0;
    total = nombre;
    etape = static_cast<int>(e);
  }
};

// Where a writer puts the bytes of its file, a piece at a time. `ecrire` answers false when the file
// cannot take them (the disk refused, or the file would pass its size limit): the writer stops.
using EcrireOctets = std::function<bool(std::string_view octets)>;

}  // namespace nivoka
