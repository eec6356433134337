#include "commerce/stocks/stocks_index.h"

#include <array>
#include <string>

#include "commerce/stocks/stock_regles.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

ValeurDerivee auSeuil(const Json& article) { return estAuSeuil(article) ? 1.0 : 0.0; }
ValeurDerivee quantiteLue(const Json& article) { return quantiteDerivee(article, "quantite"); }
ValeurDerivee seuilLu(const Json& article) { return quantiteDerivee(article, "seuilAlerte"); }

// The fields the screen's search reads, joined by spaces and lower-cased.
ValeurDerivee rechercheArticle(const Json& article) {
  std::string joint;
  for (const std::string& champ :
       champsNonVides(article, {"code", "produit", "categorie", "unite", "emplacement", "observations"}))
    joint += (joint.empty() ? "" : " ") + champ;
  return minusculesFr(joint);
}

// `produit`: the dashboard counts the distinct products without reading the items; with `unite` and
// `seuil`, the alerts name the items at their threshold or running out; the forecasts group the items by
// product and unit, with their quantities and thresholds as typed; `recherche`, the stock screen's search
// and the forms' search of their items.
constexpr std::array<ColonneDerivee, 9> kColonnesArticles = {{
    {"categorie", Sorte::Texte, "categorie"},
    {"quantite", Sorte::Nombre, "quantite"},
    {"au_seuil", Sorte::Calcul, {}, &auSeuil},
    {"produit", Sorte::Texte, "produit"},
    {"unite", Sorte::Texte, "unite"},
    {"seuil", Sorte::Nombre, "seuilAlerte"},
    {"quantite_lue", Sorte::Calcul, {}, &quantiteLue},
    {"seuil_lu", Sorte::Calcul, {}, &seuilLu},
    {"recherche", Sorte::Calcul, {}, &rechercheArticle},
}};
constexpr std::array<std::string_view, 1> kRequetesArticles = {"categorie, objet"};

constexpr std::array<ColonneDerivee, 2> kColonnesMouvements = {{
    {"stock_id", Sorte::Texte, "stockId"},
    {"type", Sorte::Texte, "type"},
}};
constexpr std::array<std::string_view, 1> kRequetesMouvements = {"stock_id, id"};

// How many movements (records with a text id) each item has: a count over a few items, not over the
// whole journal.
std::string sqlMouvementsParArticle() {
  // The counts are emptied because they build up again as rows enter the index. An item's first
  // movement inserts a row at 0, then the update makes it 1; removing that movement brings it back
  // to 0 and the row stays.
  return "CREATE TABLE IF NOT EXISTS mouvements_par_article (stock_id TEXT PRIMARY KEY NOT NULL,"
         " nombre INTEGER NOT NULL) WITHOUT ROWID;"
         "DELETE FROM mouvements_par_article;"
         "CREATE TRIGGER index_mouvements_article_ajout AFTER INSERT ON index_mouvements"
         " WHEN NEW.id IS NOT NULL BEGIN"
         " INSERT INTO mouvements_par_article SELECT NEW.stock_id, 0"
         " WHERE NOT EXISTS (SELECT 1 FROM mouvements_par_article WHERE stock_id = NEW.stock_id);"
         " UPDATE mouvements_par_article SET nombre = nombre + 1 WHERE stock_id = NEW.stock_id; END;"
         "CREATE TRIGGER index_mouvements_article_retrait AFTER DELETE ON index_mouvements"
         " WHEN OLD.id IS NOT NULL BEGIN"
         " UPDATE mouvements_par_article SET nombre = nombre - 1 WHERE stock_id = OLD.stock_id; END;";
}

}  // namespace

const IndexListe kIndexArticles{"stocks", "index_stocks", kColonnesArticles, kRequetesArticles, 4};

const IndexListe kIndexMouvements{
    "mouvements", "index_mouvements", kColonnesMouvements, kRequetesMouvements, 1, &sqlMouvementsParArticle};

}  // namespace nivoka
