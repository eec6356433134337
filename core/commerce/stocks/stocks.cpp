/*
 * Answers the stock screen's commands: reading, saving an item, moving stock and deleting. Saving
 * checks the fields shared by both cases, then creates or edits depending on whether an `id` came
 * with the form. Quantities change through creerArticleStock and mouvementerStock, which also
 * write the matching movement, so the edit path leaves the quantity alone. Deletion is refused
 * once a movement names the item.
 */
#include "commerce/stocks/stocks.h"

#include <limits>
#include <string>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "commerce/stocks/stock_regles.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kOperationInconnue = "Opération de stock inconnue";

// The fields of the item form that a save writes; the quantity moves only through movements.
constexpr std::array<const char*, 5> kChampsTexteFiche = {"categorie", "unite", "emplacement", "observations",
                                                          "produit"};

// `mouvement` is null after an edit, and after a creation with a quantity of 0.
Json reponseStock(const StockEcrit& ecrit, const char* message) {
  return reponseOk({{"article", ecrit.article}, {"mouvement", ecrit.mouvement}, {"message", message}});
}

// `seuil` has already been checked by enregistrer. The product name is passed on untrimmed, as
// creerArticleStock trims it.
Json creer(Contexte& contexte, const Json& saisie, double seuil) {
  const auto quantite = nombreSaisiDe(saisie, "quantite");
  if (!quantite || *quantite < 0) return refus(kProduitOuQuantitesInvalides);
  if (depasse(*quantite, kBorneQuantite)) return refus(messageBorne("Quantité initiale", kBorneQuantite));
  NouvelArticle nouvel;
  for (const char* champ : kChampsTexteFiche) {
    if (saisie.contains(champ)) nouvel.champs[champ] = champTexte(saisie, champ);
  }
  nouvel.champs["seuilAlerte"] = seuil;
  nouvel.quantite = *quantite;
  nouvel.motif = "Stock initial";
  auto cree = creerArticleStock(contexte, nouvel);
  if (auto* refusStock = std::get_if<RefusStock>(&cree)) return refus(refusStock->message);
  return reponseStock(std::get<StockEcrit>(cree), "Article créé");
}

// The quantity shown in the edit form is not an input: it is neither read nor checked here.
Json modifier(Contexte& contexte, const std::string& id, const Json& saisie, double seuil) {
  const std::string_view cle = *cleDe("stocks");
  Lignes lignes = lireElements(contexte.magasin, cle);
  if (lignes.erreur) return refus(kStocksIllisibles);
  // The pointer leads into `lignes.lignes`, so the changes made through it below are what
  // ecrireCollection writes.
  Json* article = trouverParId(lignes.lignes, id);
  if (!article) return refus(kArticleIntrouvable);
  // The balance and past movements are plain numbers in the item's unit: changing kg to sacks
  // would turn 50 kg into 50 sacks. A form that omits the unit, or repeats it, goes through.
  if (saisie.contains("unite") && champTexte(saisie, "unite") != champTexte(*article, "unite")) {
    return refus(kChangementUnite);
  }
  // A field missing from the form keeps its stored value. `produit` is copied raw here, then
  // replaced by its trimmed form just after the loop.
  for (const char* champ : kChampsTexteFiche) {
    if (saisie.contains(champ)) (*article)[champ] = champTexte(saisie, champ);
  }
  (*article)["produit"] = sansBlancs(champTexte(saisie, "produit"));
  (*article)["seuilAlerte"] = seuil;
  const Json modifie = *article;
  if (!ecrireCollection(contexte.magasin, contexte.horloge, cle, lignes.lignes))
    return refus(kRienEnregistre);
  return reponseStock({modifie, Json()}, "Fiche article modifiée");
}

Json enregistrer(Contexte& contexte, const Json& arguments) {
  const Json saisie = arguments.value("article", Json::object());
  const auto seuil = nombreSaisiDe(saisie, "seuilAlerte");
  // The product name and threshold are required for an edit as well as a creation. A threshold of
  // 0 is accepted and means the item is never reported as at threshold.
  if (sansBlancs(champTexte(saisie, "produit")).empty() || !seuil || *seuil < 0) {
    return refus(kProduitOuQuantitesInvalides);
  }
  if (depasse(*seuil, kBorneQuantite)) return refus(messageBorne("Seuil d’alerte", kBorneQuantite));
  const std::string id = champTexte(arguments, "id");
  return id.empty() ? creer(contexte, saisie, *seuil) : modifier(contexte, id, saisie, *seuil);
}

// The meaning of `quantite` depends on the type: with 12 held, a "Sortie" of 9 leaves 3, while an
// "Ajustement" of 9 leaves 9.
Json mouvementer(Contexte& contexte, const Json& arguments) {
  const auto type = typeMouvementDe(champTexte(arguments, "type"));
  if (!type) return refus(kOperationInconnue);
  DemandeMouvement demande;
  demande.stockId = champTexte(arguments, "stockId");
  demande.type = *type;
  // Not a number: refused as "Quantité invalide", after the item is found.
  demande.quantite = nombreSaisiDe(arguments, "quantite").value_or(std::numeric_limits<double>::quiet_NaN());
  // The reason is passed as typed, since the stock rules trim it and refuse an empty one.
  // `horodatage` stays empty, so the movement is dated now.
  demande.motif = champTexte(arguments, "motif");
  auto resultat = mouvementerStock(contexte, demande);
  if (auto* refusStock = std::get_if<RefusStock>(&resultat)) return refus(refusStock->message);
  return reponseStock(std::get<StockEcrit>(resultat), "Mouvement enregistré");
}

Json supprimer(Contexte& contexte, const Json& arguments) {
  // The item taken out of its row once no movement names it, counted from the movements' item index.
  const auto verifier = [&](const Json& article) -> std::optional<std::string> {
    // An unreadable history might name the item: the deletion waits until it can be read.
    const auto mouvements =
        nombreOuColonneVaut(contexte.magasin, *cleDe("mouvements"), "stock_id", champTexte(article, "id"));
    if (!mouvements) return std::string(kMouvementsIllisibles);
    // One movement is enough to refuse, whatever the balance. An item created with a quantity
    // above 0 already has its "Stock initial" entry, so it is refused from the start; one created
    // at 0 can go until its first movement.
    if (*mouvements > 0) return std::string(kArticleAvecHistorique);
    return std::nullopt;
  };
  const Modification suppression = supprimerEnregistrement(
      contexte.magasin, contexte.horloge, *cleDe("stocks"), champTexte(arguments, "id"), verifier);
  // The texts are matched by position: register unreadable, item not found, write refused.
  return reponseModification(suppression, {kStocksIllisibles, kArticleIntrouvable, kRienEnregistre},
                             [](const Json&) {
                               return reponseOk({{"message", "Article supprimé"}});
                             });
}

}  // namespace

void enregistrerCommandesStocks(TableCommandes& table) {
  table.enregistrer("stocks.lire", [](Contexte& contexte, const Json& arguments) {
    // Items and movements have separate page limits, so one list can grow without the other.
    return reponseOk(vueStocks(contexte.magasin, champTexte(arguments, "recherche"), limitePage(arguments),
                               limitePage(arguments, "limiteMouvements")));
  });
  table.enregistrer("stocks.enregistrer", enregistrer);
  table.enregistrer("stocks.mouvementer", mouvementer);
  table.enregistrer("stocks.supprimer", supprimer);
}

}  // namespace nivoka
