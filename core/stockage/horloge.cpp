/*
 * Reads the system clock and cuts it to whole milliseconds, the precision of Instant.
 */
#include "stockage/horloge.h"

namespace nivoka {

Instant HorlogeSysteme::maintenant() const {
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

}  // namespace nivoka
