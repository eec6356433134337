#include "stockage/collections.h"

#include "stockage/dates.h"
#include "stockage/magasin.h"

namespace nivoka {

namespace {

bool estEnregistrement(const Json& element) { return element.is_object(); }

// Before replacing a text that does not read as the expected shape, keep it aside so it can be
// recovered by hand.
bool conserverSiIllisible(Magasin& magasin, const Horloge& horloge, std::string_view cle,
                          bool (*lisible)(const Json&)) {
  auto ancien = magasin.lire(cle);
  if (!ancien || ancien->empty()) return true;
  auto valeur = lireJson(*ancien);
  if (valeur && lisible(*valeur)) return true;
  return magasin.mettreDeCote(cle, *ancien, horodatageIso(horloge.maintenant()));
}

bool estListe(const Json& valeur) { return valeur.is_array(); }
bool estObjet(const Json& valeur) { return valeur.is_object(); }

}  // namespace

Json lireCollection(const Magasin& magasin, std::string_view cle) {
  Json resultat = Json::array();
  auto texte = magasin.lire(cle);
  if (!texte) return resultat;
  auto valeur = lireJson(*texte);
  if (!valeur || !valeur->is_array()) return resultat;
  for (auto& element : *valeur) {
    if (estEnregistrement(element) && element.contains("id") && element["id"].is_string()) {
      resultat.push_back(std::move(element));
    }
  }
  return resultat;
}

Lignes lireLignes(const Magasin& magasin, std::string_view cle) {
  Lignes resultat;
  auto texte = magasin.lire(cle);
  if (!texte || texte->empty()) return resultat;
  auto valeur = lireJson(*texte);
  if (!valeur || !valeur->is_array()) {
    resultat.erreur = true;
    return resultat;
  }
  for (auto& element : *valeur) {
    if (estEnregistrement(element)) resultat.lignes.push_back(std::move(element));
  }
  return resultat;
}

bool ecrireCollection(Magasin& magasin, const Horloge& horloge, std::string_view cle, const Json& liste) {
  if (!conserverSiIllisible(magasin, horloge, cle, estListe)) return false;
  return magasin.ecrire(cle, versTexteJson(liste));
}

std::optional<Json> lireObjet(const Magasin& magasin, std::string_view cle) {
  auto texte = magasin.lire(cle);
  if (!texte) return std::nullopt;
  auto valeur = lireJson(*texte);
  if (!valeur || !valeur->is_object()) return std::nullopt;
  return valeur;
}

bool ecrireObjet(Magasin& magasin, const Horloge& horloge, std::string_view cle, const Json& objet) {
  if (!conserverSiIllisible(magasin, horloge, cle, estObjet)) return false;
  return magasin.ecrire(cle, versTexteJson(objet));
}

}  // namespace nivoka
