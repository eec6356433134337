// achats.lire, achats.choix, achats.options, achats.indication and achats.bon: the purchase panel and form
// of the "Ventes & achats" screen, and the purchase order page. Nothing is written here.
#include <cmath>
#include <vector>

#include "api/ecran.h"
#include "api/options.h"
#include "api/table_commandes.h"
#include "commerce/achats/achats.h"
#include "commerce/finances/finances.h"
#include "commerce/stocks/stock_regles.h"
#include "commerce/stocks/stocks_options.h"
#include "commerce/ventes/documents_commerciaux.h"
#include "production/bassins/bassins.h"
#include "production/bassins/bassins_options.h"
#include "production/enregistrements.h"
#include "production/references/references.h"
#include "registre/fermes/fermes_options.h"
#include "registre/parametres/structure.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// bonAchat answers this when no stored purchase has the id asked for.
constexpr const char* kAchatIntrouvable = "Achat introuvable";
constexpr const char* kAchatsIllisibles =
    "La liste des achats enregistrée est illisible : elle est conservée telle quelle et aucun achat ne peut "
    "être ajouté.";

// The finance code, then the stock item's and the batch's current codes ("stock", "lot" once gone).
std::string liensAchat(const Magasin& magasin, const Json& achat) {
  // The finance code opens the text and each link adds its own " · ", so a purchase that only made
  // an expense shows the code alone. One booked as FIN-0010 whose stock item has since been
  // deleted reads "FIN-0010 · stock".
  std::string liens = texteAffiche(achat, "financeCode");
  if (const std::string stockId = champTexte(achat, "stockId"); !stockId.empty()) {
    const auto article = articleStocke(magasin, stockId);
    liens += " · " + (article ? texteAffiche(*article, "code") : std::string("stock"));
  }
  // Tested apart from stockId, not as its alternative: a purchase holding both ids shows both
  // links, stock first.
  if (const std::string lotId = champTexte(achat, "lotId"); !lotId.empty()) {
    const auto lot = enregistrementStocke(magasin, "lots", lotId);
    liens += " · " + (lot ? texteAffiche(*lot, "code") : std::string("lot"));
  }
  return liens;
}

// A row of the purchase list. Only the id is left raw, for the screen to name the purchase by;
// dates and amounts are already formatted. The links cost up to two lookups a row, which is why
// lire builds rows for one page only.
Json ligneAchat(const Magasin& magasin, const Json& achat) {
  return {{"id", champTexte(achat, "id")},
          {"code", texteAffiche(achat, "code")},
          {"date", formatDateFr(achat.value("date", Json()))},
          {"fournisseur", texteAffiche(achat, "fournisseur")},
          {"nature", texteAffiche(achat, "nature")},
          {"objet", texteAffiche(achat, "libelle")},
          {"montant", formatMontant(achat.value("montant", Json()))},
          {"modePaiement", texteAffiche(achat, "modePaiement")},
          {"liens", liensAchat(magasin, achat)}};
}

// A stock item a product purchase may add to, as "STK-0001 · Granulé 2 mm (25 kg)".
Json optionArticle(const Json& article) {
  // "valeur" is the item's id, the same value that choixAchat puts in stockId, so the form can
  // match its default with an option of the list.
  return {{"valeur", champTexte(article, "id")},
          {"libelle", texteAffiche(article, "code") + " · " + texteAffiche(article, "produit") + " (" +
                          formatNombre(nombreLu(article, "quantite")) + " " + texteAffiche(article, "unite") +
                          ")"}};
}

// Only feeds and health products are bought into stock.
std::string_view categorieAchetee(const Json& arguments) {
  // Whatever is not exactly "Santé", a missing category included, counts as "Aliment". The view
  // returned points to a literal, so it stays valid after the arguments are gone.
  return champTexte(arguments, "categorie") == "Santé" ? "Santé" : "Aliment";
}

// The id of the first item offered with an empty search, or an empty text when the category has
// none. It passes the same last argument (false) as optionsAchat: keep the two alike, or the form
// could start on an item that its own list does not offer.
std::string premierArticle(const Magasin& magasin, std::string_view categorie) {
  const ArticlesOfferts premiers = articlesOfferts(magasin, {}, categorie, false);
  return premiers.articles.empty() ? "" : champTexte(premiers.articles.front(), "id");
}

// Species keep the order of `especes`, while the strains are keyed by species code, the same text
// as the option's "valeur", so the form goes straight from the chosen species to its strains.
Json especesEtSouches() {
  Json options = Json::array();
  Json souches = Json::object();
  for (const Espece& espece : especes) {
    const std::string code(espece.code);
    options.push_back({{"valeur", code}, {"libelle", espece.libelle}});
    // A species without strains still gets its key, with an empty array, so a lookup by any code
    // offered finds a list.
    souches[code] = Json(std::vector<std::string>(espece.souches.begin(), espece.souches.end()));
  }
  return {{"especes", std::move(options)}, {"souchesParEspece", std::move(souches)}};
}

// Each nature as the form offers it, with what it makes besides its expense: a new batch ("lot"), a stock
// entry ("stock": the category its items are searched in, the item it starts on and the example of a new
// item's name) or nothing more ("depense", where the label is what says what was bought).
Json choixNatures(const Magasin& magasin) {
  // Left without a final full stop because each branch below ends the sentence in its own way:
  // with "." alone or with what else the purchase creates.
  constexpr const char* kDebut =
      "L’achat est considéré comme payé : il crée une dépense protégée dans Finances";
  Json natures = Json::array();
  for (std::string_view nature : kNaturesAchat) {
    Json choix = {{"valeur", nature}, {"libelle", nature}};
    if (nature == kNatureAlevins) {
      choix["entree"] = "lot";
      choix["avertissement"] = std::string(kDebut) + " et un nouveau lot de poissons dans le bassin choisi.";
    } else if (nature == kNatureAliments || nature == kNatureSante) {
      // Both stock natures share this branch; the flag picks the category, the starting item and
      // the example. The category texts must stay the two that categorieAchetee knows, since any
      // other would be searched as "Aliment".
      const bool sante = nature == kNatureSante;
      choix["entree"] = "stock";
      choix["avertissement"] = std::string(kDebut) + " et une entrée dans Stocks.";
      choix["categorie"] = sante ? "Santé" : "Aliment";
      choix["stockId"] = premierArticle(magasin, sante ? "Santé" : "Aliment");
      choix["exempleArticle"] = sante ? "Ex. sel, chaux vive, oxytétracycline" : "Ex. granulé flottant 3 mm";
    } else {
      choix["entree"] = "depense";
      choix["avertissement"] = std::string(kDebut) + ".";
    }
    // Decided by the nature's name and not by "entree": a nature added to kNaturesAchat would fall
    // in the "depense" branch above, yet its label would stay optional until it is named here too.
    choix["libelleFacultatif"] = nature != "Matériel" && nature != "Autre";
    natures.push_back(std::move(choix));
  }
  return natures;
}

// The first `limite` purchases in stored order (newest first).
Json pageAchats(const Magasin& magasin, size_t limite) {
  // The filter drops elements that are not objects or have no id before LIMIT counts them, so a
  // damaged element does not shorten the page. Sorting by `rang` gives the stored order.
  Lecture lecture(magasin,
                  "SELECT rang FROM index_achats WHERE objet = 1 AND id IS NOT NULL ORDER BY rang LIMIT ?1");
  lecture.lierEntier(1, static_cast<long long>(limite));
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  // The index only supplies the ranks; the purchases themselves are then read for these ranks
  // alone, not for the whole list.
  return lireElementsAuxRangs(magasin, *cleDe("achats"), rangs);
}

// An unreadable list is still answered as a success, with no rows, a count of 0 and the warning,
// so the screen can open and say why it is empty.
Json lire(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  // Settled first, because the page and the count below are both skipped when the list cannot be
  // read.
  const bool illisible = listeIllisible(magasin, *cleDe("achats"));
  const Json achats = illisible ? Json::array() : pageAchats(magasin, limitePage(arguments));
  Json lignes = Json::array();
  for (const Json& achat : achats) lignes.push_back(ligneAchat(magasin, achat));
  // The count comes from the store, not from `lignes`, so it may exceed the rows returned.
  // "avertissement" is always present, null when there is nothing to say.
  return reponseOk(
      {{"achats", std::move(lignes)},
       {"nombreAchats", illisible ? 0 : magasin.nombreElements(*cleDe("achats"), true).value_or(0)},
       {"avertissement", illisible ? Json(kAchatsIllisibles) : Json(nullptr)}});
}

// The form's defaults and short lists; its stock items and ponds are searched (achats.options).
Json choixAchat(Contexte& contexte, const Json&) {
  const Magasin& magasin = contexte.magasin;
  // May hold nothing when no pond is available; the form then starts with an empty bassinId.
  const std::optional<BassinLu> libre = premierBassinDisponible(magasin, dateDuJour(contexte.horloge));
  // The farm follows the suggested pond so that the two defaults agree. The first farm serves only
  // when there is no pond, or when the pond names no farm. In the defaults below, nature and
  // stockId go together in the same way: a feed purchase starts on the first "Aliment" item.
  const std::string fermeId = libre && !libre->fermeId.empty() ? libre->fermeId : premiereFerme(magasin);
  // Every field as the form edits it: texts, numbers as the user would type them.
  const Json nouvelAchat = {{"date", dateDuJourUtc(contexte.horloge)},
                            {"fournisseur", ""},
                            {"nature", kNatureAliments},
                            {"libelle", ""},
                            {"montant", "0"},
                            {"modePaiement", kModesPaiement[0]},
                            {"observations", ""},
                            {"stockId", premierArticle(magasin, "Aliment")},
                            {"nouvelArticle", ""},
                            {"uniteArticle", kUnitesArticleAchete[0]},
                            {"quantite", "0"},
                            {"nombre", "1000"},
                            {"espece", "Tilapia"},
                            {"souche", ""},
                            {"stade", "Grossissement"},
                            {"poidsMoyen", "5"},
                            {"nomLot", ""},
                            {"bassinId", libre ? libre->id : ""},
                            {"fermeId", fermeId}};
  Json choix = especesEtSouches();
  choix["natures"] = choixNatures(magasin);
  choix["modesPaiement"] = choixTextes(kModesPaiement);
  choix["unites"] = choixTextes(kUnitesArticleAchete);
  choix["stades"] = choixTextes(stades);
  return reponseOk({{"nouvelAchat", nouvelAchat}, {"choix", std::move(choix)}});
}

// A page of the items of a category (champ "stockId", categorie "Aliment" or "Santé") or of the active
// ponds with their state and farm (champ "bassinId"), searched.
Json optionsAchat(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const DemandeOptions demande = demandeOptions(arguments);
  // Any other `champ`, or none, is taken as a search for stock items.
  if (champTexte(arguments, "champ") == "bassinId") {
    const BassinsOfferts offerts = bassinsActifsOfferts(magasin, demande);
    return reponseOptions(optionsAvecEtat(offerts, dateDuJour(contexte.horloge)), offerts.nombreTotal);
  }
  const ArticlesOfferts articles = articlesOfferts(magasin, demande, categorieAchetee(arguments), false);
  Json options = Json::array();
  for (const Json& article : articles.articles) options.push_back(optionArticle(article));
  return reponseOptions(std::move(options), articles.nombreTotal);
}

// The sentence shown under the form for a fish purchase. The weight is in grams and the biomass in
// kilograms: the form's defaults, 1000 fish of 5 g, give 1000 * 5 / 1000 = 5 kg.
Json indication(Contexte&, const Json& arguments) {
  // A number that cannot be read counts as 0 here instead of being refused, as this text is only a
  // hint.
  const double nombre = nombreFormulaire(arguments, "nombre", 0.0).value_or(0);
  const double poids = nombreFormulaire(arguments, "poidsMoyen", 0.0).value_or(0);
  const double biomasse = nombre * poids / 1000;
  // Two finite numbers can still overflow when multiplied, as 1e200 * 1e200 does; the hint is then
  // left empty rather than showing an infinite biomass.
  if (!std::isfinite(biomasse)) return reponseOk({{"texte", ""}});
  return reponseOk(
      {{"texte", "Un nouveau lot de " + formatNombre(nombre, 0) +
                     " poissons sera créé dans Lots de poissons (origine « Achat »), biomasse de "
                     "départ " +
                     formatNombre(biomasse, 2) + " kg."}});
}

Json bonAchat(Contexte& contexte, const Json& arguments) {
  const Json achats = lireCollection(contexte.magasin, *cleDe("achats"));
  // Points into `achats`, which must therefore live until the answer is built.
  const Json* achat = trouverParId(achats, champTexte(arguments, "id"));
  if (!achat) return refus(kAchatIntrouvable);
  return reponseOk({{"html", pageBonAchat(*achat, nomOrganisation(contexte.magasin),
                                          liensAchat(contexte.magasin, *achat))},
                    {"reference", champTexte(*achat, "code")},
                    {"kind", "Bon d'achat"}});
}

}  // namespace

// The names the screens call, with the arguments each accepts. achats.enregistrer is the one
// command here that writes; its handler and its arguments are declared with the purchase rules,
// not in this namespace.
void enregistrerCommandesAchats(TableCommandes& table) {
  table.enregistrer("achats.lire", {{nombre("limite")}}, lire);
  table.enregistrer("achats.choix", choixAchat);
  table.enregistrer("achats.options", signatureOptions({texte("champ"), texte("categorie")}), optionsAchat);
  table.enregistrer("achats.indication", {{nombre("nombre"), nombre("poidsMoyen")}}, indication);
  table.enregistrer("achats.enregistrer", argumentsEnregistrerAchat(), enregistrerAchat);
  table.enregistrer("achats.bon", {{texte("id")}}, bonAchat);
}

}  // namespace nivoka
