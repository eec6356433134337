/*
 * Builds the JSON the harvest screen fills its form with. The constructor computes each batch's
 * option up front from one read of the batch data, and lot() then answers from that map. modele()
 * gives the texts a new form starts from, and formulaireRecolte lays a stored harvest over those
 * same texts, so the keys of the new form decide which fields an edit shows. The farmer and farm
 * lists are held by reference and must outlive the ChoixRecolte built on them.
 */
#include "production/recoltes/recoltes_choix.h"

#include "api/ecran.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots_index.h"
#include "production/recoltes/recoltes.h"
#include "production/references/references.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// The first match in list order; the pointer looks into `fermes` and is good only while that list
// lives unchanged.
const Json* premiereFermeDe(const Json& fermes, std::string_view pisciculteurId) {
  for (const Json& ferme : fermes) {
    if (champTexte(ferme, "pisciculteurId") == pisciculteurId) return &ferme;
  }
  return nullptr;
}

// What a new form holds, and what an edited harvest stored without a field shows for it.
Json valeursParDefaut(std::string pisciculteurId, std::string fermeId, const std::string& date) {
  // Numbers are held as texts, as the form edits them. The quantity "0" is a starting point that a
  // save refuses until it is changed.
  return {{"pisciculteurId", std::move(pisciculteurId)},
          {"fermeId", std::move(fermeId)},
          {"typePeche", kPechePartielle},
          {"lotId", ""},
          {"nombrePoissons", "0"},
          {"produit", "Poisson frais"},
          {"dateProduction", date},
          {"quantite", "0"},
          {"unite", "kg"},
          {"prixUnitaire", "0"},
          {"observations", ""}};
}

}  // namespace

// "LOT-0001 · Bassin nord (650 poissons)", with what the form shows once the batch is chosen.
Json optionLot(const Json& lot, const IndicateursLot& chiffres) {
  // Display text, not a number to parse back: 1000 fish come out with a narrow no-break space
  // between the thousands. The label, the fish left and the summary share this one text, so they
  // agree.
  const std::string effectif = formatNombre(chiffres.effectif, 0);
  return {{"valeur", champTexte(lot, "id")},
          {"libelle", libelleLot(&lot) + " (" + effectif + " poissons)"},
          {"fermeId", champTexte(lot, "fermeId")},
          {"restants", effectif + " poisson(s) · le lot sera clôturé"},
          {"resume", "Lot " + champTexte(lot, "code") + " : " + effectif + " poissons de " +
                         formatNombre(chiffres.poidsMoyen, 0) + " g en moyenne, soit environ " +
                         formatNombre(chiffres.biomasse, 0) + " kg."}};
}

Json optionLotRecolte(const LotLu& lu, const DonneesLots& donnees) {
  // optionLot takes the farm from the JSON it is given, so it is set here on top of the figures.
  Json lot = lu.figures();
  lot["fermeId"] = lu.fermeId;
  return optionLot(lot, indicateursLot(lot, donnees));
}

ChoixRecolte::ChoixRecolte(const Magasin& magasin, const Json& pisciculteurs, const Json& fermes,
                           const std::vector<LotLu>& lots)
    : pisciculteurs_(pisciculteurs), fermes_(fermes) {
  // The ids are gathered first so that one read serves the whole list instead of one read per
  // batch.
  std::vector<std::string> ids;
  for (const LotLu& lot : lots) ids.push_back(lot.id);
  const DonneesLots donnees = DonneesLots::lire(magasin, &ids);
  // If an id came twice, the first batch in the list would keep its place.
  for (const LotLu& lu : lots) parLot_.try_emplace(lu.id, optionLotRecolte(lu, donnees));
}

Json ChoixRecolte::lot(std::string_view lotId) const {
  auto it = parLot_.find(std::string(lotId));
  return it == parLot_.end() ? Json() : it->second;
}

Json ChoixRecolte::modele(const std::string& aujourdhui) const {
  // The first farmer who has a farm, with his first farm: the form only offers a farmer's own farms, so a
  // farm of another farmer would be refused by the form's own check.
  for (const Json& pisciculteur : pisciculteurs_) {
    const std::string id = champTexte(pisciculteur, "id");
    // A farmer without a farm is passed over, even at the head of the list.
    if (const Json* ferme = premiereFermeDe(fermes_, id)) {
      return valeursParDefaut(id, champTexte(*ferme, "id"), aujourdhui);
    }
  }
  const std::string pisciculteurId = pisciculteurs_.empty() ? "" : champTexte(pisciculteurs_.front(), "id");
  return valeursParDefaut(pisciculteurId, "", aujourdhui);
}

Json ChoixRecolte::versJson() const {
  // The prompt carries an empty value, which the save refuses as a missing farmer.
  Json pisciculteurs = Json::array({{{"valeur", ""}, {"libelle", "Sélectionner un pisciculteur"}}});
  for (const Json& p : pisciculteurs_) {
    pisciculteurs.push_back({{"valeur", champTexte(p, "id")},
                             {"libelle", texteAffiche(p, "code") + " · " + texteAffiche(p, "prenom") + " " +
                                             texteAffiche(p, "nom")}});
  }
  Json produits = Json::array();
  for (const ProduitRecolte& produit : produitsRecolte) {
    produits.push_back({{"valeur", produit.produit}, {"libelle", produit.produit}, {"unite", produit.unite}});
  }
  return {{"pisciculteurId", std::move(pisciculteurs)},
          {"typePeche", choixTextes(typesPeche)},
          {"produit", std::move(produits)},
          {"unite", choixTextes(unitesRecolte)}};
}

Json formulaireRecolte(const Json& recolte, const Json& modele) {
  Json champs = modele;
  for (auto champ = champs.begin(); champ != champs.end(); ++champ) {
    auto stocke = recolte.find(champ.key());
    // Stored fields outside the form, such as the code, are not carried over, and a stored null,
    // boolean or object leaves the new form's value.
    if (stocke != recolte.end() && (stocke->is_string() || stocke->is_number())) {
      champ.value() = texteFormulaire(recolte, champ.key());
    }
  }
  // Set last, because a harvest stored with neither kind nor batch would otherwise show the new
  // form's "Pêche partielle" instead of "Hors lot".
  champs["typePeche"] = typePecheDe(recolte);
  return champs;
}

}  // namespace nivoka
