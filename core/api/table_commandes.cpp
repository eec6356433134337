#include "api/table_commandes.h"

#include "stockage/collections.h"

namespace nivoka {

void TableCommandes::enregistrer(std::string nom, Gestionnaire gestionnaire) {
  gestionnaires_[std::move(nom)] = std::move(gestionnaire);
}

const Gestionnaire* TableCommandes::trouver(std::string_view nom) const {
  auto it = gestionnaires_.find(nom);
  return it == gestionnaires_.end() ? nullptr : &it->second;
}

std::vector<std::string> TableCommandes::noms() const {
  std::vector<std::string> resultat;
  for (const auto& [nom, gestionnaire] : gestionnaires_) resultat.push_back(nom);
  return resultat;
}

Json reponseOk(Json champs) {
  Json reponse = {{"ok", true}};
  for (auto& [cle, valeur] : champs.items()) reponse[cle] = std::move(valeur);
  return reponse;
}

Json refus(std::string message) { return {{"ok", false}, {"erreur", std::move(message)}}; }

bool estRefus(const Json& reponse) {
  return !reponse.is_object() || !reponse.contains("ok") || reponse["ok"] != true;
}

Json reponseModification(const Modification& modification, const RefusModification& refusDe,
                         const std::function<Json(const Json& enregistrement)>& reussie) {
  switch (modification.etat) {
    case Modification::Etat::Faite:
      return reussie(modification.enregistrement);
    case Modification::Etat::Illisible:
      return refus(std::string(refusDe.illisible));
    case Modification::Etat::Introuvable:
      return refus(std::string(refusDe.introuvable));
    case Modification::Etat::Refusee:
      return refus(modification.refus);
    case Modification::Etat::NonEcrite:
      break;
  }
  return refus(std::string(refusDe.nonEcrite));
}

}  // namespace nivoka
