/*
 * Looks up the constant production tables by their stored text and turns them into JSON for a
 * single command. Lookups compare exactly, accents and case included, and fall back to a default
 * or to nullptr when nothing matches. The results point into the constant tables, never into the
 * argument, so they stay valid after the caller's value is gone.
 */
#include "production/references/references.h"

#include <algorithm>

#include "api/table_commandes.h"

namespace nivoka {

namespace {

// A template because the lists have different array sizes and the strains come as spans. Starting
// from an array makes an empty list answer [] and not null.
template <class Textes>
Json textes(const Textes& liste) {
  Json resultat = Json::array();
  for (std::string_view texte : liste) resultat.push_back(texte);
  return resultat;
}

Json especesJson() {
  Json liste = Json::array();
  for (const Espece& espece : especes) {
    liste.push_back({{"code", espece.code},
                     {"libelle", espece.libelle},
                     {"souches", textes(espece.souches)},
                     {"dureeIncubationJours", espece.dureeIncubationJours},
                     {"poidsCible", espece.poidsCible},
                     {"tMin", espece.tMin},
                     {"tMax", espece.tMax},
                     {"o2Min", espece.o2Min},
                     {"icone", espece.icone}});
  }
  return liste;
}

Json typesBassinJson() {
  Json liste = Json::array();
  for (const TypeBassin& type : typesBassin) {
    liste.push_back({{"type", type.type}, {"densiteMax", type.densiteMax}, {"icone", type.icone}});
  }
  return liste;
}

Json produitsJson() {
  Json liste = Json::array();
  for (const ProduitRecolte& produit : produitsRecolte) {
    liste.push_back({{"produit", produit.produit},
                     {"unite", produit.unite},
                     {"icone", produit.icone},
                     {"lieuStockage", produit.lieuStockage}});
  }
  return liste;
}

}  // namespace

// The fallback is the last row of the table, so "Autre" must stay last: a species appended after
// it would become the default for unknown values.
std::string_view normaliserEspece(const Json& valeur) {
  if (valeur.is_string()) {
    const auto& texte = valeur.get_ref<const std::string&>();
    for (const Espece& espece : especes) {
      if (espece.code == texte) return espece.code;
    }
  }
  return especes.back().code;
}

const Espece& especeDe(const Json& valeur) {
  const std::string_view code = normaliserEspece(valeur);
  // The result of find_if is dereferenced without a check because normaliserEspece returns a code
  // taken from this same table.
  return *std::find_if(especes.begin(), especes.end(), [&](const Espece& e) { return e.code == code; });
}

const TypeBassin* typeBassinDe(std::string_view type) {
  auto it = std::find_if(typesBassin.begin(), typesBassin.end(),
                         [&](const TypeBassin& t) { return t.type == type; });
  return it == typesBassin.end() ? nullptr : &*it;
}

std::string_view iconeTypeBassin(std::string_view type) {
  const TypeBassin* ligne = typeBassinDe(type);
  // A type without a row still gets an icon, so callers need no null check of their own.
  return ligne ? ligne->icone : kIconeBassinInconnu;
}

const ProduitRecolte* produitRecolteDe(std::string_view produit) {
  auto it = std::find_if(produitsRecolte.begin(), produitsRecolte.end(),
                         [&](const ProduitRecolte& p) { return p.produit == produit; });
  return it == produitsRecolte.end() ? nullptr : &*it;
}

std::string_view uniteParProduit(std::string_view produit) {
  const ProduitRecolte* ligne = produitRecolteDe(produit);
  return ligne ? ligne->unite : kUniteProduitParDefaut;
}

// The two default values travel with the tables, so a reader can resolve an unknown pond type or
// product as iconeTypeBassin and uniteParProduit do.
Json referencesJson() {
  return {{"especes", especesJson()},
          {"typesBassin", typesBassinJson()},
          {"iconeBassinInconnu", kIconeBassinInconnu},
          {"stades", textes(stades)},
          {"originesLot", textes(originesLot)},
          {"motifsSortieGeniteur", textes(motifsSortieGeniteur)},
          {"produitsRecolte", produitsJson()},
          {"uniteProduitParDefaut", kUniteProduitParDefaut},
          {"unitesRecolte", textes(unitesRecolte)},
          {"typesPeche", textes(typesPeche)}};
}

void enregistrerCommandesReferences(TableCommandes& table) {
  // Neither the context nor the arguments are used: the answer depends on the constants alone.
  table.enregistrer("references.lire", [](Contexte&, const Json&) {
    return reponseOk({{"references", referencesJson()}});
  });
}

}  // namespace nivoka
