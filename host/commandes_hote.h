#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "commandes_fichiers.h"

namespace nivoka {

// The commands the host answers itself because they concern the machine or the user's disk, not the
// data: platform_name, and the file services the browser-mode server answers the same way. Each
// answers the same envelope as the core, with its result in "valeur".
class CommandesHote {
 public:
  explicit CommandesHote(ReglagesFichiers reglages);

  bool connait(std::string_view commande) const;

  // The commands that write a file and wait for the program that opens it: they must not run on the
  // window's thread.
  bool ecritDesFichiers(std::string_view commande) const;

  // The envelope text: {"ok":true,"valeur":…} or {"ok":false,"erreur":"…"}. Never throws.
  std::string executer(std::string_view commande, const nlohmann::ordered_json& arguments) const;

 private:
  CommandesFichiers fichiers_;
};

}  // namespace nivoka
