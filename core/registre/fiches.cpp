#include "registre/fiches.h"

#include "api/table_commandes.h"
#include "stockage/cles.h"
#include "stockage/codes.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/identifiants.h"
#include "stockage/magasin.h"

namespace nivoka {

namespace {

bool aIdentifiant(const Json& element, std::string_view id) {
  auto it = element.find("id");
  return it != element.end() && it->is_string() && it->get_ref<const std::string&>() == id;
}

// The stored elements, every object kept (with or without `id`) so that a write never drops what this
// version cannot show; nullopt when the stored text is not a list.
std::optional<Json> lireModifiable(const Magasin& magasin, std::string_view collection) {
  Lignes lues = lireLignes(magasin, *cleDe(collection));
  if (lues.erreur) return std::nullopt;
  return std::move(lues.lignes);
}

Json ecrire(Contexte& contexte, const DescriptionFiches& description, const Json& liste,
            std::string_view message) {
  if (!ecrireCollection(contexte.magasin, contexte.horloge, *cleDe(description.collection), liste)) {
    return refus(kRienEnregistre);
  }
  return reponseOk({{"message", message}});
}

}  // namespace

std::string texteAffiche(const Json& objet, std::string_view champ) {
  if (!objet.is_object()) return "";
  auto it = objet.find(champ);
  if (it == objet.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return nombreJs(it->get<double>());
  return "";
}

bool estBlanc(std::string_view texte) {
  return texte.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

std::string joindreNonVides(std::initializer_list<std::string> textes) {
  std::string resultat;
  for (const std::string& texte : textes) {
    if (texte.empty()) continue;
    if (!resultat.empty()) resultat += ", ";
    resultat += texte;
  }
  return resultat.empty() ? "—" : resultat;
}

bool statutRetenu(const Json& fiche, std::string_view filtre) {
  return filtre.empty() || filtre == kFiltresStatut[0] || texteAffiche(fiche, "statut") == filtre;
}

Json champsAffiches(const Json& fiche, std::span<const std::string_view> champs) {
  Json textes = Json::object();
  for (std::string_view champ : champs) textes[std::string(champ)] = texteAffiche(fiche, champ);
  return textes;
}

Json champsSaisis(const Json& formulaire, std::span<const std::string_view> champs) {
  Json saisie = Json::object();
  for (std::string_view champ : champs) {
    if (formulaire.contains(champ)) saisie[std::string(champ)] = texteAffiche(formulaire, champ);
  }
  return saisie;
}

Json choixTextes(std::span<const std::string_view> textes) {
  Json liste = Json::array();
  for (std::string_view texte : textes) liste.push_back({{"valeur", texte}, {"libelle", texte}});
  return liste;
}

FichesLues lireFiches(const Magasin& magasin, std::string_view collection) {
  const std::string_view cle = *cleDe(collection);
  return {lireCollection(magasin, cle), lireLignes(magasin, cle).erreur};
}

Json enregistrerFiche(Contexte& contexte, const DescriptionFiches& description, std::string_view id,
                      const Json& modele, const Json& saisie) {
  auto liste = lireModifiable(contexte.magasin, description.collection);
  if (!liste) return refus(std::string(description.illisible));
  if (id.empty()) {
    Json fiche = modele;
    fiche.update(saisie);
    fiche["id"] = nouvelIdentifiant();
    fiche["code"] = codeSuivantChiffres(*liste, description.prefixeCode);
    fiche["createdAt"] = horodatageIso(contexte.horloge.maintenant());
    liste->insert(liste->begin(), std::move(fiche));
    return ecrire(contexte, description, *liste, description.enregistre);
  }
  for (Json& element : *liste) {
    if (!aIdentifiant(element, id)) continue;
    // Fields this version does not know stay as they were stored.
    element.update(saisie);
    return ecrire(contexte, description, *liste, description.modifie);
  }
  return refus(std::string(description.introuvable));
}

Json supprimerFiche(Contexte& contexte, const DescriptionFiches& description, std::string_view id,
                    const GardeSuppression& garde) {
  auto liste = lireModifiable(contexte.magasin, description.collection);
  if (!liste) return refus(std::string(description.illisible));
  for (auto it = liste->begin(); it != liste->end(); ++it) {
    if (!aIdentifiant(*it, id)) continue;
    if (auto raison = garde(*it)) return refus(std::move(*raison));
    liste->erase(it);
    return ecrire(contexte, description, *liste, description.supprime);
  }
  return refus(std::string(description.introuvable));
}

}  // namespace nivoka
