/*
 * Turns a recorded harvest into a stock item in one pass: find the harvest, run the refusals,
 * create the item with its first movement, then write the posting that links them to the harvest.
 * The checks that read harvest data and postings come before the first write. The posting is what
 * later marks the harvest as entered, so it is written last, once the item and movement ids are
 * known.
 */
#include "production/recoltes/recoltes_stock.h"

#include <cmath>
#include <variant>

#include "api/table_commandes.h"
#include "commerce/stocks/stock_regles.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/recoltes/recoltes.h"
#include "production/references/references.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kDejaEnregistree = "Entrée en stock déjà enregistrée";
constexpr const char* kOperationEnAttente =
    "Opération précédente en attente : redémarrez NIVOKA Pisciculture";
constexpr const char* kQuantiteRecolteeInvalide = "Quantité récoltée invalide";

// "Issu de la récolte REC-0003 (LOT-0001) — Ferme de Say".
std::string observationsArticle(const Magasin& magasin, const Json& recolte) {
  // A harvest outside any batch gets no brackets, and one whose batch can no longer be found gets
  // "(lot)", so the note still shows that there was one.
  std::string texte = "Issu de la récolte " + champTexte(recolte, "code");
  const std::string lotId = champTexte(recolte, "lotId");
  if (!lotId.empty()) {
    const Json lots = lireCollection(magasin, *cleDe("lots"));
    const Json* lot = trouverParId(lots, lotId);
    texte += " (" + (lot ? champTexte(*lot, "code") : std::string("lot")) + ")";
  }
  const Json fermes = lireCollection(magasin, *cleDe("fermes"));
  const Json* ferme = trouverParId(fermes, champTexte(recolte, "fermeId"));
  return texte + " — " + (ferme ? champTexte(*ferme, "nom") : std::string("Non rattaché"));
}

}  // namespace

Json entrerRecolteEnStock(Contexte& contexte, const Json& arguments) {
  const std::string id = champTexte(arguments, "id");
  const Json recoltes = lireCollection(contexte.magasin, *cleDe("production"));
  const Json* recolte = trouverParId(recoltes, id);
  if (!recolte) return refus(kRecolteIntrouvable);
  // One read of the postings serves the duplicate check and the readability check below.
  const Lignes entrees = lireLignes(contexte.magasin, *cleDe("productionEntrees"));
  // This comes before the readability check, so a posting found among the lines that could be read
  // gives the more precise message.
  if (entreeDeRecolte(entrees.lignes, id)) return refus(kDejaEnregistree);
  // The mere presence of a journal blocks the entry; its content is not looked at here.
  if (contexte.magasin.lire(*cleDe("productionJournal"))) return refus(kOperationEnAttente);
  const double quantite = nombreStocke(*recolte, "quantite");
  // The finiteness test is needed besides the sign test, because NaN compares false with 0 and
  // would pass as a quantity.
  if (!std::isfinite(quantite) || quantite <= 0) return refus(kQuantiteRecolteeInvalide);
  // The period is judged from the harvest itself and not from today, so waiting does not lift the
  // refusal.
  const std::string fin = finDelaiRecolte(contexte.magasin, *recolte);
  if (!fin.empty()) return refus("Entrée refusée : délai d'attente sanitaire jusqu'au " + formatDateFr(fin));
  // An unreadable register cannot prove that this harvest was not entered before, so nothing is
  // created.
  if (entrees.erreur) return refus(kEntreesIllisibles);

  // The item, its movement and the posting share one instant.
  const std::string maintenant = horodatageIso(contexte.horloge.maintenant());
  const std::string code = champTexte(*recolte, "code");
  const std::string produit = champTexte(*recolte, "produit");
  const std::string unite = champTexte(*recolte, "unite");
  // A product outside the reference list has no storage place of its own and goes to "Magasin
  // principal".
  const ProduitRecolte* reference = produitRecolteDe(produit);
  NouvelArticle nouvel;
  nouvel.champs = {
      {"produit", produit}, {"categorie", "Production"},
      {"unite", unite},     {"emplacement", reference ? reference->lieuStockage : "Magasin principal"},
      {"seuilAlerte", 0},   {"observations", observationsArticle(contexte.magasin, *recolte)}};
  nouvel.quantite = quantite;
  nouvel.motif = "Récolte " + code + " — entrée initiale";
  nouvel.horodatage = maintenant;
  auto cree = creerArticleStock(contexte, nouvel);
  if (auto* refusStock = std::get_if<RefusStock>(&cree)) {
    // A refused write gets the message shared by the harvest commands; other causes keep the stock
    // register's own wording.
    return refus(refusStock->cause == CauseRefusStock::EcritureRefusee ? kEnregistrementImpossible
                                                                       : refusStock->message);
  }
  const StockEcrit& ecrit = std::get<StockEcrit>(cree);
  const std::string stockCode = champTexte(ecrit.article, "code");
  // The harvest code, stock code, quantity and unit are copied beside the ids, so the posting can
  // be read without opening the other records.
  const Json entree = {{"productionId", id},
                       {"productionCode", code},
                       {"stockId", champTexte(ecrit.article, "id")},
                       {"stockCode", stockCode},
                       {"movementId", champTexte(ecrit.mouvement, "id")},
                       {"quantity", quantite},
                       {"unite", unite},
                       {"createdAt", maintenant}};
  // The item and movement already exist at this point, and this function does not remove them
  // itself when the posting is refused.
  if (!ajouterEnTete(contexte.magasin, contexte.horloge, *cleDe("productionEntrees"), entree))
    return refus(kEnregistrementImpossible);
  return reponseOk({{"message", "Entrée en stock " + stockCode + " enregistrée"}});
}

}  // namespace nivoka
