#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nivoka {

// The commands the host answers itself because they concern the machine or the user's disk, not the
// data: platform_name now, the file services later. Each answers the same envelope as the core,
// with its result in "valeur".
class CommandesHote {
 public:
  CommandesHote();

  bool connait(std::string_view commande) const;

  // The envelope text: {"ok":true,"valeur":…} or {"ok":false,"erreur":"…"}. Never throws.
  std::string executer(std::string_view commande, const nlohmann::ordered_json& arguments) const;

 private:
  using Gestionnaire = std::function<nlohmann::ordered_json(const nlohmann::ordered_json& arguments)>;
  std::map<std::string, Gestionnaire, std::less<>> table_;
};

}  // namespace nivoka
