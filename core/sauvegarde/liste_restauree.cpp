/*
 * Cuts the text of a restored list into its elements and sends them to the store as rows, in parts
 * of 10000, checking at the end that the rows can give back the exact text.
 */
#include "sauvegarde/liste_restauree.h"

#include <string>
#include <vector>

#include "stockage/cles.h"
#include "stockage/elements_liste.h"
#include "stockage/json_texte.h"
#include "stockage/magasin.h"

namespace nivoka {

namespace {

constexpr size_t kElementsParMorceau = 10000;

bool estCleDeListe(std::string_view cle) {
  for (const CleStockage& entree : clesStockage) {
    if (entree.cle == cle) return entree.valeur == ValeurCle::Liste;
  }
  return false;
}

}  // namespace

std::optional<bool> ecrireListeRestauree(Magasin& magasin, std::string_view cle, std::string_view texte) {
  if (!estCleDeListe(cle)) return std::nullopt;
  std::vector<Magasin::ElementListe> morceau;
  size_t longueurs = 0, nombre = 0;
  bool premier = true, ecrit = true;
  auto vider = [&] {
    ecrit = premier ? magasin.ecrireListe(cle, morceau) : magasin.ajouterEnQueueDeListe(cle, morceau);
    premier = false;
    morceau.clear();
    return ecrit;
  };
  const bool liste = parcourirElementsDeListe(texte, [&](std::string_view texteElement) {
    const auto element = lireJson(texteElement);
    if (!element) return false;
    Magasin::ElementListe ligne = magasin.elementDe(cle, *element);
    ligne.texte = std::string(texteElement);
    longueurs += texteElement.size();
    ++nombre;
    morceau.push_back(std::move(ligne));
    return morceau.size() < kElementsParMorceau || vider();
  });
  // Tested before `liste`, because a refused write must answer false and not pass for an
  // unsuitable text.
  if (!ecrit) return false;
  // Rows read back as "[" + the elements joined by "," + "]": only a text written so keeps its bytes.
  const size_t compacte = nombre == 0 ? 2 : longueurs + nombre + 1;
  if (!liste || texte.size() != compacte) return std::nullopt;
  // After exactly 10000 elements nothing is left to write, while `[]` still needs this call to be
  // written at all.
  return morceau.empty() && !premier ? true : vider();
}

}  // namespace nivoka
