#pragma once

#include <string_view>

namespace nivoka {

// The three priorities of water findings, alerts and advice, shown in their colours by the screens.
inline constexpr std::string_view kUrgent = "Urgent";
inline constexpr std::string_view kAttention = "Attention";
inline constexpr std::string_view kInformation = "Information";

// "Urgent" 0, "Attention" 1, "Information" 2 (and 2 for anything else): lists are sorted by it.
constexpr int rangPriorite(std::string_view priorite) {
  if (priorite == kUrgent) return 0;
  if (priorite == kAttention) return 1;
  return 2;
}

}  // namespace nivoka
