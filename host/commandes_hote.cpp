#include "commandes_hote.h"

#include <exception>

#include "plateforme.h"

namespace nivoka {

namespace {

using Json = nlohmann::ordered_json;

std::string texteJson(const Json& valeur) {
  return valeur.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string refus(const std::string& erreur) {
  Json reponse = Json::object();
  reponse["ok"] = false;
  reponse["erreur"] = erreur;
  return texteJson(reponse);
}

}  // namespace

CommandesHote::CommandesHote() {
  table_.emplace("platform_name", [](const Json&) { return Json(plateforme::nomPlateforme()); });
}

bool CommandesHote::connait(std::string_view commande) const { return table_.contains(commande); }

std::string CommandesHote::executer(std::string_view commande, const Json& arguments) const {
  const auto gestionnaire = table_.find(commande);
  if (gestionnaire == table_.end()) return refus("Commande inconnue : " + std::string(commande));
  try {
    Json reponse = Json::object();
    reponse["ok"] = true;
    reponse["valeur"] = gestionnaire->second(arguments);
    return texteJson(reponse);
  } catch (const std::exception& erreur) {
    return refus(std::string("Erreur inattendue : ") + erreur.what());
  } catch (...) {
    return refus("Erreur inattendue.");
  }
}

}  // namespace nivoka
