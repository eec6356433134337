#pragma once

#include <chrono>

namespace nivoka {

using Instant = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

// The one source of "now". Local dates come from the process time zone (TZ); tests fix the instant.
class Horloge {
 public:
  virtual ~Horloge() = default;
  virtual Instant maintenant() const = 0;
};

class HorlogeSysteme final : public Horloge {
 public:
  Instant maintenant() const override;
};

class HorlogeFixe final : public Horloge {
 public:
  explicit HorlogeFixe(Instant instant) : instant_(instant) {}
  Instant maintenant() const override { return instant_; }
  void regler(Instant instant) { instant_ = instant; }

 private:
  Instant instant_;
};

}  // namespace nivoka
