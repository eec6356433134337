/*
 * Reads the arguments from left to right after the program name and stops at the first one it
 * cannot accept by throwing. If the data folder is given twice, the last one is kept.
 */
#include "options.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace nivoka {

OptionsLancement lireOptions(std::span<const char* const> arguments) {
  OptionsLancement options;
  constexpr std::string_view kDonnees = "--donnees";
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    // A null entry is read as "" and ends up refused as an unknown option.
    const std::string_view argument = arguments[i] ? arguments[i] : "";
    if (argument == "--trace") {
      options.trace = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == kDonnees) {
      if (i + 1 >= arguments.size() || arguments[i + 1] == nullptr || *arguments[i + 1] == '\0') {
        throw std::invalid_argument("l'option --donnees attend un dossier");
      }
      // The increment consumes the value, so the loop does not read it as an option, even if it
      // starts with dashes.
      options.dossierDonnees = std::filesystem::path(arguments[++i]);
    } else if (argument.starts_with("--donnees=")) {
      // The extra 1 skips the equals sign: "--donnees=/x" gives "/x".
      const std::string_view valeur = argument.substr(kDonnees.size() + 1);
      if (valeur.empty()) throw std::invalid_argument("l'option --donnees attend un dossier");
      options.dossierDonnees = std::filesystem::path(valeur);
    } else {
      throw std::invalid_argument("option inconnue : " + std::string(argument));
    }
  }
  return options;
}

}  // namespace nivoka
