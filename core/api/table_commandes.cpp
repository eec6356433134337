/*
 * Finds commands by name, runs them and builds their JSON answers. A call first reads the
 * arguments against the command's signature; if that refuses, the refusal becomes the answer and
 * the handler does not run. Answers carry an ok field, which estRefus reads back to tell success
 * from refusal.
 */
#include "api/table_commandes.h"

#include "stockage/collections.h"

namespace nivoka {

Commande::Commande(Signature signature, Gestionnaire gestionnaire)
    : signature_(std::move(signature)), gestionnaire_(std::move(gestionnaire)) {}

Resultat<Json> Commande::lire(const Json& arguments) const { return lireArguments(signature_, arguments); }

Json Commande::operator()(Contexte& contexte, const Json& arguments) const {
  const Resultat<Json> lus = lire(arguments);
  if (const Refus* refuse = refusDe(lus)) return refus(refuse->message);
  return gestionnaire_(contexte, std::get<Json>(lus));
}

void TableCommandes::enregistrer(std::string nom, Signature signature, Gestionnaire gestionnaire) {
  // A name registered again replaces the earlier command.
  commandes_.insert_or_assign(std::move(nom), Commande(std::move(signature), std::move(gestionnaire)));
}

void TableCommandes::enregistrer(std::string nom, Gestionnaire gestionnaire) {
  commandes_.insert_or_assign(std::move(nom), Commande(Signature{}, std::move(gestionnaire)));
}

const Commande* TableCommandes::trouver(std::string_view nom) const {
  // The map's std::less<> compares the string_view with the keys directly, without building a
  // std::string. The pointer returned stays valid while other names are added.
  auto it = commandes_.find(nom);
  return it == commandes_.end() ? nullptr : &it->second;
}

std::vector<std::string> TableCommandes::noms() const {
  std::vector<std::string> resultat;
  for (const auto& [nom, commande] : commandes_) resultat.push_back(nom);
  return resultat;
}

Json reponseOk(Json champs) {
  Json reponse = {{"ok", true}};
  for (auto& [cle, valeur] : champs.items()) reponse[cle] = std::move(valeur);
  return reponse;
}

Json refus(std::string message) { return {{"ok", false}, {"erreur", std::move(message)}}; }

bool estRefus(const Json& reponse) {
  // Fails closed: null, [] and {} all count as refusals, as only an object whose ok is true
  // passes.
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
      // Goes to the last return, which also answers for a value outside the enum.
      break;
  }
  return refus(std::string(refusDe.nonEcrite));
}

}  // namespace nivoka
