/*
 * Creates stock items and applies movements to them, keeping the item list and the movement
 * history in step. preparerMouvement checks a request and computes the new balance without
 * touching the store, then ecrireRegistre writes the item and its movement as one unit.
 * mouvementerStock replaces a single row when the list is kept by rows and otherwise rewrites the
 * whole list, with the same checks on both paths. Business failures travel as RefusStock inside a
 * variant, to be tested before the result is taken out.
 */
#include "commerce/stocks/stock_regles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "api/table_commandes.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/codes.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/identifiants.h"
#include "stockage/magasin.h"
#include "stockage/nombres.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

std::string_view cleStocks() { return *cleDe("stocks"); }
std::string_view cleMouvements() { return *cleDe("mouvements"); }

RefusStock refusStock(CauseRefusStock cause, std::string message) { return {cause, std::move(message)}; }

// Rounds to `decimales` fraction digits through the decimal text, so that the stored number is the
// one a reader of that text gets (no 0.30000000000000004).
double arrondiDecimal(double valeur, int decimales) {
  // The largest finite double has 309 digits before the point. With a sign, the point and the 17
  // decimals soldeApres may ask for, that makes 328 characters, so the buffer is wide enough.
  char tampon[400];
  auto [fin, ec] = std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::fixed, decimales);
  if (ec != std::errc()) return valeur;
  // from_chars leaves its target alone when it fails, so starting from `valeur` makes the
  // unrounded number the fallback.
  double resultat = valeur;
  std::from_chars(tampon, fin, resultat);
  return resultat == 0 ? 0.0 : resultat;  // never -0
}

std::string horodatageOuMaintenant(const std::string& horodatage, const Contexte& contexte) {
  return horodatage.empty() ? horodatageIso(contexte.horloge.maintenant()) : horodatage;
}

// The items are read whole; the movement history only has to be readable, since a new movement is
// put first without reading the others (it grows with every ration).
std::variant<Json, RefusStock> lireArticles(const Magasin& magasin) {
  Lignes articles = lireElements(magasin, cleStocks());
  // Both registers are checked before any change is prepared, so a stock is not altered when its
  // movement could not be added to the history.
  if (articles.erreur) return refusStock(CauseRefusStock::RegistreIllisible, kStocksIllisibles);
  if (listeIllisible(magasin, cleMouvements())) {
    return refusStock(CauseRefusStock::RegistreIllisible, kMouvementsIllisibles);
  }
  return std::move(articles.lignes);
}

// Writes the items (`ecrireArticles`), then puts the movement (when there is one) first; on any refusal
// both are put back.
template <class EcrireArticles>
std::optional<RefusStock> ecrireRegistre(Contexte& contexte, EcrireArticles ecrireArticles,
                                         const Json& mouvement) {
  // The restore point must exist before the first write and be validated after the last one. The
  // && chain stops at the first failure, so valider is not reached and leaving the function puts
  // both registers back.
  PointDeReprise reprise(contexte.magasin);
  if (ecrireArticles() &&
      (mouvement.is_null() ||
       ajouterEnTete(contexte.magasin, contexte.horloge, cleMouvements(), mouvement)) &&
      reprise.valider()) {
    return std::nullopt;
  }
  return refusStock(CauseRefusStock::EcritureRefusee, kRienEnregistre);
}

// A Json argument fits this overload and the template equally well, and the language then prefers
// the non-template. That is how a call with a list lands here and a call with a lambda lands
// above.
std::optional<RefusStock> ecrireRegistre(Contexte& contexte, const Json& articles, const Json& mouvement) {
  return ecrireRegistre(
      contexte, [&] { return ecrireCollection(contexte.magasin, contexte.horloge, cleStocks(), articles); },
      mouvement);
}

// The item of that id as the list keeps it row by row, with its rank; the refusal the whole list's read
// would give otherwise. Nullopt when the list is not kept that way (then it is read whole).
std::optional<std::variant<std::pair<long long, Json>, RefusStock>> articleEnLigne(const Magasin& magasin,
                                                                                   std::string_view id) {
  // The outer nullopt only means "take the other path" and is not a failure. A refusal is a value
  // inside it, so callers must test the two separately.
  if (!magasin.estListeEnLignes(cleStocks()) || !magasin.indexDe(cleStocks())) return std::nullopt;
  if (listeIllisible(magasin, cleStocks()))
    return refusStock(CauseRefusStock::RegistreIllisible, kStocksIllisibles);
  if (listeIllisible(magasin, cleMouvements())) {
    return refusStock(CauseRefusStock::RegistreIllisible, kMouvementsIllisibles);
  }
  const auto element = magasin.elementParId(cleStocks(), id);
  // A row whose text cannot be parsed is treated like an unknown id and gives the same refusal.
  std::optional<Json> article = element ? lireJson(element->texte) : std::nullopt;
  if (!article) return refusStock(CauseRefusStock::ArticleIntrouvable, kArticleIntrouvable);
  return std::pair{element->rang, std::move(*article)};
}

void mettreEnTete(Json& liste, Json enregistrement) {
  liste.insert(liste.begin(), std::move(enregistrement));
}

// The item's id, code and product are copied into the movement, so later changes to the item do
// not alter its history. `quantite` carries no sign: the direction is in `type`, and for an
// adjustment it equals `apres`.
Json nouveauMouvement(std::string id, const Json& article, TypeMouvement type, double quantite, double avant,
                      double apres, std::string motif, std::string horodatage) {
  return {{"id", std::move(id)},
          {"stockId", champTexte(article, "id")},
          {"stockCode", champTexte(article, "code")},
          {"produit", champTexte(article, "produit")},
          {"type", std::string(libelleMouvement(type))},
          {"quantite", quantite},
          {"avant", avant},
          {"apres", apres},
          {"motif", std::move(motif)},
          {"createdAt", std::move(horodatage)}};
}

}  // namespace

// These labels are also what nouveauMouvement stores, and typeMouvementDe compares them exactly,
// accents included. Changing one would make movements already recorded with the old label
// unrecognisable.
std::string_view libelleMouvement(TypeMouvement type) {
  switch (type) {
    case TypeMouvement::Entree:
      return "Entrée";
    case TypeMouvement::Sortie:
      return "Sortie";
    case TypeMouvement::Ajustement:
      return "Ajustement";
  }
  return "";
}

std::optional<TypeMouvement> typeMouvementDe(std::string_view libelle) {
  for (auto type : {TypeMouvement::Entree, TypeMouvement::Sortie, TypeMouvement::Ajustement}) {
    if (libelleMouvement(type) == libelle) return type;
  }
  return std::nullopt;
}

// An adjustment sets the balance to `quantite` whatever it was before, yet a non-finite `avant`
// still gives NaN, which preparerMouvement refuses.
double soldeApres(TypeMouvement type, double avant, double quantite) {
  if (!std::isfinite(avant) || !std::isfinite(quantite)) return std::numeric_limits<double>::quiet_NaN();
  if (type == TypeMouvement::Ajustement) return quantite;
  const double brut = type == TypeMouvement::Entree ? avant + quantite : avant - quantite;
  // The larger operand sets the precision, not the result, because the binary error comes from the
  // operands' size. For 1000000.1 − 1000000 there are 7 integer digits, so 5 decimals are kept and
  // 0.0999999999767 becomes 0.1.
  const double grandeur = std::max(std::fabs(avant), std::fabs(quantite));
  // This must come before the logarithm: log10(0) is minus infinity, and converting that to int is
  // undefined.
  if (grandeur == 0) return 0;
  const int chiffresEntiers = static_cast<int>(std::floor(std::log10(grandeur))) + 1;
  // About twelve significant digits are kept: 0.3 − 0.1 has no integer digit, so it is rounded to
  // 12 decimals and 0.19999999999999998 becomes 0.2. The clamp gives no decimals from 10¹² upward
  // and at most 17 for tiny quantities.
  const int decimales = std::clamp(12 - chiffresEntiers, 0, 17);
  return arrondiDecimal(brut, decimales);
}

std::variant<StockEcrit, RefusStock> preparerMouvement(const Json& article, const DemandeMouvement& demande,
                                                       std::string idMouvement) {
  const double saisie = demande.quantite;
  const bool ajustement = demande.type == TypeMouvement::Ajustement;
  // Zero is accepted for an adjustment only, where it means that the stock is now empty. An entry
  // or exit of zero would record a movement that changes nothing.
  if (!std::isfinite(saisie) || saisie < 0 || (saisie == 0 && !ajustement)) {
    return refusStock(CauseRefusStock::QuantiteInvalide, kQuantiteInvalide);
  }
  if (depasse(saisie, kBorneQuantite)) {
    return refusStock(CauseRefusStock::QuantiteInvalide, messageBorne("Quantité", kBorneQuantite));
  }
  const double avant = nombreStocke(article, "quantite");
  const double apres = soldeApres(demande.type, avant, saisie);
  // NaN < 0 is false, so an unreadable stored quantity has to be caught by isfinite. Taking 5 from
  // 3 gives −2 and is refused; taking 3 from 3 gives 0 and passes.
  if (!std::isfinite(avant) || !std::isfinite(apres) || apres < 0) {
    return refusStock(CauseRefusStock::StockInsuffisant, kStockInsuffisant);
  }
  std::string motif = sansBlancs(demande.motif);
  if (motif.empty()) return refusStock(CauseRefusStock::MotifVide, kMotifObligatoire);

  // The change is made on a copy of the item, so the caller's data stay as they were until it
  // decides to write.
  StockEcrit ecrit{article, Json()};
  ecrit.article["quantite"] = apres;
  // The timestamp is used as it comes. mouvementerStock fills an empty one beforehand, and any
  // other caller must do the same or the movement gets an empty `createdAt`.
  ecrit.mouvement = nouveauMouvement(std::move(idMouvement), article, demande.type, saisie, avant, apres,
                                     std::move(motif), demande.horodatage);
  return ecrit;
}

std::variant<StockEcrit, RefusStock> mouvementerStock(Contexte& contexte, const DemandeMouvement& demande) {
  DemandeMouvement complete = demande;
  complete.horodatage = horodatageOuMaintenant(demande.horodatage, contexte);
  // One item changes: replaced in its row, the others untouched, whatever the length of the list.
  if (auto enLigne = articleEnLigne(contexte.magasin, demande.stockId)) {
    if (auto* refus = std::get_if<RefusStock>(&*enLigne)) return *refus;
    auto& [rang, article] = std::get<std::pair<long long, Json>>(*enLigne);
    auto prepare = preparerMouvement(article, complete, nouvelIdentifiant());
    if (auto* refus = std::get_if<RefusStock>(&prepare)) return *refus;
    StockEcrit ecrit = std::move(std::get<StockEcrit>(prepare));
    Magasin& magasin = contexte.magasin;
    // The replacement is wrapped in a lambda so that ecrireRegistre runs it after its restore
    // point is set. `rang` is the position read by articleEnLigne, and nothing may write to the
    // list between the two.
    auto remplacer = [&] {
      return magasin.remplacerElement(cleStocks(), rang, magasin.elementDe(cleStocks(), ecrit.article));
    };
    if (auto refus = ecrireRegistre(contexte, remplacer, ecrit.mouvement)) return *refus;
    return ecrit;
  }

  auto lu = lireArticles(contexte.magasin);
  if (auto* refus = std::get_if<RefusStock>(&lu)) return *refus;
  Json articles = std::move(std::get<Json>(lu));

  // The pointer leads into `articles` and is used further down to put the changed item back in
  // place. Inserting into or erasing from the list before that could leave it dangling.
  Json* article = trouverParId(articles, demande.stockId);
  if (!article) return refusStock(CauseRefusStock::ArticleIntrouvable, kArticleIntrouvable);
  auto prepare = preparerMouvement(*article, complete, nouvelIdentifiant());
  if (auto* refus = std::get_if<RefusStock>(&prepare)) return *refus;
  StockEcrit ecrit = std::move(std::get<StockEcrit>(prepare));

  *article = ecrit.article;
  if (auto refus = ecrireRegistre(contexte, articles, ecrit.mouvement)) return *refus;
  return ecrit;
}

std::variant<StockEcrit, RefusStock> creerArticleStock(Contexte& contexte, const NouvelArticle& nouvel) {
  const Json& champs = nouvel.champs;
  std::string produit = sansBlancs(champTexte(champs, "produit"));
  // A caller that names no threshold creates the item without one (0), as the item form starts.
  const double seuil = champs.contains("seuilAlerte") ? nombreJsDe(champs["seuilAlerte"]) : 0;
  // A threshold that cannot be read as a number comes out as NaN and is refused here, not replaced
  // by 0.
  const bool quantitesValides =
      std::isfinite(nouvel.quantite) && nouvel.quantite >= 0 && std::isfinite(seuil) && seuil >= 0;
  if (produit.empty() || !quantitesValides) {
    return refusStock(CauseRefusStock::ArticleInvalide, kProduitOuQuantitesInvalides);
  }
  // A reason is required only with an opening quantity, since only then is an entry movement
  // written that has to carry one.
  if (nouvel.quantite > 0 && sansBlancs(nouvel.motif).empty()) {
    return refusStock(CauseRefusStock::MotifVide, kMotifObligatoire);
  }

  auto lu = lireArticles(contexte.magasin);
  if (auto* refus = std::get_if<RefusStock>(&lu)) return *refus;
  Json articles = std::move(std::get<Json>(lu));

  // Missing fields take the item form's defaults.
  auto texteOu = [&](const char* champ, const char* defaut) {
    // The default replaces a missing field, not an empty one: without `unite` the item gets "kg",
    // but with "" it stays "".
    return champs.contains(champ) ? champTexte(champs, champ) : std::string(defaut);
  };
  Json article = {{"produit", produit},
                  {"categorie", texteOu("categorie", "Production")},
                  {"quantite", nouvel.quantite},
                  {"unite", texteOu("unite", "kg")},
                  {"emplacement", texteOu("emplacement", "Magasin principal")},
                  {"seuilAlerte", seuil},
                  {"observations", texteOu("observations", "")}};
  // Other fields from the caller are kept as they are. Those already set above win, so the trimmed
  // product and `nouvel.quantite` are not overwritten by raw input, and a caller cannot impose the
  // id, code or creation date.
  for (const auto& [champ, valeur] : champs.items()) {
    if (!article.contains(champ) && champ != "id" && champ != "code" && champ != "createdAt") {
      article[champ] = valeur;
    }
  }
  const std::string horodatage = horodatageOuMaintenant(nouvel.horodatage, contexte);
  article["id"] = nouvelIdentifiant();
  // The code is derived from the list as read, so this has to run before mettreEnTete adds the new
  // item, which does not have its code yet.
  article["code"] = codeSuivantChiffres(articles, "STK");
  article["createdAt"] = horodatage;

  // The copy is taken once id, code and date are set, so the caller receives the item exactly as
  // it is stored. `mouvement` stays null for an opening quantity of 0, and ecrireRegistre then
  // writes the items alone.
  StockEcrit ecrit{article, Json()};
  if (nouvel.quantite > 0) {
    ecrit.mouvement = nouveauMouvement(nouvelIdentifiant(), article, TypeMouvement::Entree, nouvel.quantite,
                                       0, nouvel.quantite, sansBlancs(nouvel.motif), horodatage);
  }
  mettreEnTete(articles, article);
  if (auto refus = ecrireRegistre(contexte, articles, ecrit.mouvement)) return *refus;
  return ecrit;
}

std::optional<Json> articleStocke(const Magasin& magasin, std::string_view id) {
  if (id.empty()) return std::nullopt;
  // A store opened without derived tables (a tool, a second connection) reads the list.
  if (!magasin.indexDe(cleStocks())) {
    const Json articles = lireCollection(magasin, cleStocks());
    const Json* article = trouverParId(articles, id);
    return article ? std::optional<Json>(*article) : std::nullopt;
  }
  const auto element = magasin.elementParId(cleStocks(), id);
  // A row that cannot be parsed gives nullopt, just like an unknown id.
  return element ? lireJson(element->texte) : std::nullopt;
}

bool estAuSeuil(const Json& article) {
  const double seuil = nombreStocke(article, "seuilAlerte");
  const double quantite = nombreStocke(article, "quantite");
  // A threshold of 0 or an unreadable one switches the alert off. Reaching the threshold counts:
  // with 50, a quantity of 50 is at the threshold and 50.1 is not. An unreadable quantity is NaN
  // and gives false.
  return seuil > 0 && quantite <= seuil;
}

}  // namespace nivoka
