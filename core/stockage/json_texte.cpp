#include "stockage/json_texte.h"

#include "stockage/nombres.h"

#include <cmath>
#include <cstdlib>

namespace nivoka {

namespace {

void ecrireChaine(const std::string& texte, std::string& sortie) {
  sortie += Json(texte).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void ecrire(const Json& valeur, std::string& sortie) {
  switch (valeur.type()) {
    case Json::value_t::object: {
      sortie.push_back('{');
      bool premier = true;
      for (const auto& [cle, element] : valeur.items()) {
        if (element.is_discarded()) continue;
        if (!premier) sortie.push_back(',');
        premier = false;
        ecrireChaine(cle, sortie);
        sortie.push_back(':');
        ecrire(element, sortie);
      }
      sortie.push_back('}');
      return;
    }
    case Json::value_t::array: {
      sortie.push_back('[');
      bool premier = true;
      for (const auto& element : valeur) {
        if (!premier) sortie.push_back(',');
        premier = false;
        ecrire(element, sortie);
      }
      sortie.push_back(']');
      return;
    }
    case Json::value_t::string:
      ecrireChaine(valeur.get_ref<const std::string&>(), sortie);
      return;
    case Json::value_t::number_float:
      sortie += nombreJs(valeur.get<double>());
      return;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::boolean:
    case Json::value_t::null:
      sortie += valeur.dump();
      return;
    default:
      sortie += "null";
      return;
  }
}

}  // namespace

std::string nombreJs(double valeur) {
  if (std::isnan(valeur) || std::isinf(valeur)) return "null";
  if (valeur == 0) return "0";
  std::string signe = valeur < 0 ? "-" : "";
  const auto [chiffres, n] = chiffresCourts(std::fabs(valeur));
  const int k = static_cast<int>(chiffres.size());
  if (k <= n && n <= 21) return signe + chiffres + std::string(n - k, '0');
  if (0 < n && n <= 21) return signe + chiffres.substr(0, n) + "." + chiffres.substr(n);
  if (-6 < n && n <= 0) return signe + "0." + std::string(-n, '0') + chiffres;
  const int e = n - 1;
  std::string exposant = (e < 0 ? "-" : "+") + std::to_string(std::abs(e));
  if (k == 1) return signe + chiffres + "e" + exposant;
  return signe + chiffres.substr(0, 1) + "." + chiffres.substr(1) + "e" + exposant;
}

std::string versTexteJson(const Json& valeur) {
  std::string sortie;
  ecrire(valeur, sortie);
  return sortie;
}

std::optional<Json> lireJson(std::string_view texte) {
  Json valeur = Json::parse(texte.begin(), texte.end(), nullptr, false);
  if (valeur.is_discarded()) return std::nullopt;
  return valeur;
}

}  // namespace nivoka
