#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "rapports/tableau.h"

namespace nivoka {

// What a writer did with a report's file.
struct FichierEcrit {
  std::int64_t octets = 0;
  std::int64_t lignes = 0;
  std::size_t pages = 0;
  bool interrompu = false;  // the destination refused a piece: the file is incomplete
};

// A destination that refuses to grow past `tailleMax` bytes: `depasse()` then says so and nothing more
// reaches `ecrire`.
class EcritureBornee {
 public:
  EcritureBornee(const EcrireOctets& ecrire, std::int64_t tailleMax)
      : ecrire_(ecrire), tailleMax_(tailleMax) {}
  bool operator()(std::string_view octets) {
    if (depasse_ || refuse_) return false;
    if (octets_ + static_cast<std::int64_t>(octets.size()) > tailleMax_) {
      depasse_ = true;
      return false;
    }
    octets_ += static_cast<std::int64_t>(octets.size());
    if (!ecrire_(octets)) refuse_ = true;
    return !refuse_;
  }
  bool depasse() const { return depasse_; }
  std::int64_t octets() const { return octets_; }

 private:
  const EcrireOctets& ecrire_;
  std::int64_t tailleMax_;
  std::int64_t octets_ = 0;
  bool depasse_ = false, refuse_ = false;
};

}  // namespace nivoka
