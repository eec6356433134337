#include "api/noyau.h"

#include <exception>

#include "api/commandes.h"
#include "api/table_commandes.h"
#include "stockage/horloge.h"
#include "stockage/magasin.h"

namespace nivoka {

namespace {

constexpr const char* kFichierBase = "nivoka-pisciculture.sqlite";

}  // namespace

Noyau::Noyau(std::filesystem::path dossierDonnees, std::shared_ptr<const Horloge> horloge)
    : dossierDonnees_(std::move(dossierDonnees)),
      horloge_(std::move(horloge)),
      table_(std::make_unique<TableCommandes>()) {
  enregistrerToutesLesCommandes(*table_);
}

Noyau::~Noyau() = default;

void Noyau::ouvrir() {
  std::lock_guard verrou(verrou_);
  if (!magasin_) magasin_ = std::make_unique<Magasin>(dossierDonnees_ / kFichierBase);
}

std::string Noyau::executer(std::string_view commande, std::string_view argumentsJson) {
  std::lock_guard verrou(verrou_);
  const Gestionnaire* gestionnaire = table_->trouver(commande);
  if (!gestionnaire) return versTexteJson(refus("Commande inconnue : " + std::string(commande)));
  auto arguments = argumentsJson.empty() ? std::optional<Json>(Json::object()) : lireJson(argumentsJson);
  if (!arguments || !arguments->is_object()) {
    return versTexteJson(refus("Arguments illisibles pour la commande " + std::string(commande) + "."));
  }
  try {
    if (!magasin_) magasin_ = std::make_unique<Magasin>(dossierDonnees_ / kFichierBase);
    Transaction transaction(*magasin_);
    Contexte contexte{*magasin_, *horloge_};
    Json reponse = (*gestionnaire)(contexte, *arguments);
    if (estRefus(reponse)) return versTexteJson(reponse);
    if (!transaction.valider()) return versTexteJson(refus(kRienEnregistre));
    return versTexteJson(reponse);
  } catch (const std::exception& erreur) {
    return versTexteJson(refus(std::string("Erreur inattendue : ") + erreur.what()));
  } catch (...) {
    return versTexteJson(refus("Erreur inattendue."));
  }
}

}  // namespace nivoka
