/*
 * Turns a stored JSON element into the values of its derived row, and builds the signature that
 * tells whether a stored derived table still fits its definition. A signature joins three pieces
 * in a fixed order: the row part, the SQL index lists, then the creation SQL. indexSeulsChanges
 * takes a stored signature apart at those same joints, so any change to how signatureIndex
 * assembles it must be mirrored there.
 */
#include "stockage/index_listes.h"

#include <cmath>

#include "stockage/saisie.h"

namespace nivoka {

ValeurDerivee nomEstUnTexte(const Json& enregistrement) {
  auto nom = enregistrement.find("nom");
  return nom != enregistrement.end() && nom->is_string() ? 1.0 : 0.0;
}

ValeurDerivee quantiteDerivee(const Json& enregistrement, std::string_view champ) {
  const auto valeur = enregistrement.find(champ);
  if (valeur == enregistrement.end()) return {};
  if (const auto quantite = quantiteTapee(*valeur)) return *quantite;
  return {};
}

std::vector<ValeurDerivee> valeursDerivees(const IndexListe& index, const Json& element) {
  std::vector<ValeurDerivee> valeurs;
  valeurs.reserve(index.colonnes.size());
  for (const ColonneDerivee& colonne : index.colonnes) {
    // An element that is not an object still gets one null per column, so value i of the result
    // belongs to column i whatever the element is.
    if (!element.is_object()) {
      valeurs.emplace_back();
      continue;
    }
    switch (colonne.sorte) {
      case ColonneDerivee::Sorte::Texte:
        valeurs.emplace_back(champTexte(element, colonne.champ));
        break;
      case ColonneDerivee::Sorte::Nombre:
        valeurs.emplace_back(nombreLu(element, colonne.champ));
        break;
      case ColonneDerivee::Sorte::Mesure: {
        auto valeur = element.find(colonne.champ);
        if (valeur != element.end() && valeur->is_number() && std::isfinite(valeur->get<double>())) {
          valeurs.emplace_back(valeur->get<double>());
        } else {
          valeurs.emplace_back();
        }
        break;
      }
      case ColonneDerivee::Sorte::Calcul:
        valeurs.push_back(colonne.calculer ? colonne.calculer(element) : ValeurDerivee());
        break;
    }
  }
  return valeurs;
}

namespace {

// The signature's parts around its SQL indexes: the rows' columns, and what is derived from the table.
std::string signatureDesLignes(const IndexListe& index) {
  std::string signature = std::string(index.table) + "#3." + std::to_string(index.version);
  for (const ColonneDerivee& colonne : index.colonnes) {
    // The enumerator's number goes into the text: inserting or reordering values of Sorte changes
    // the signatures of tables that use the shifted ones.
    signature += ";" + std::string(colonne.nom) + ":" + std::to_string(static_cast<int>(colonne.sorte)) +
                 ":" + std::string(colonne.champ);
  }
  return signature;
}

std::string signatureApresCreation(const IndexListe& index) {
  return index.sqlApresCreation ? "|" + index.sqlApresCreation() : "";
}

}  // namespace

std::string signatureIndex(const IndexListe& index) {
  std::string signature = signatureDesLignes(index);
  for (std::string_view liste : index.index) signature += "|" + std::string(liste);
  return signature + signatureApresCreation(index);
}

std::optional<std::vector<std::string>> indexSeulsChanges(const IndexListe& index,
                                                          std::string_view signatureStockee) {
  const std::string debut = signatureDesLignes(index), fin = signatureApresCreation(index);
  // The size test rules out a prefix and a suffix that overlap, and keeps the unsigned subtraction
  // below from wrapping round.
  if (signatureStockee.size() < debut.size() + fin.size() || !signatureStockee.starts_with(debut) ||
      !signatureStockee.ends_with(fin)) {
    return std::nullopt;
  }
  std::string_view milieu =
      signatureStockee.substr(debut.size(), signatureStockee.size() - debut.size() - fin.size());
  std::vector<std::string> listes;
  if (milieu.empty()) return listes;
  // A stored table with one more column also starts with `debut`, but its middle then begins with
  // ';': its rows differ, so this is not an index-only change.
  if (milieu.front() != '|') return std::nullopt;
  while (!milieu.empty()) {
    // Each pass starts on a '|'. "|nombre|statut, nombre" gives "nombre", then "statut, nombre";
    // at the last list find returns npos, substr takes the rest and the loop ends.
    milieu.remove_prefix(1);
    const size_t barre = milieu.find('|');
    listes.emplace_back(milieu.substr(0, barre));
    milieu = barre == std::string_view::npos ? std::string_view() : milieu.substr(barre);
  }
  return listes;
}

}  // namespace nivoka
