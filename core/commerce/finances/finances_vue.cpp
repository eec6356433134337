/*
 * Builds the JSON behind the cash-book screen: summary cards, one page of operations, the form
 * choices and a blank entry. Pending payments are replayed first, because that can change what the
 * later reads find. Totals and row ranks then come from the SQL index, and the whole records of
 * the page are read from the stored list by rank. A last query finds which of those records a
 * payment names, which settles their protection. An unreadable register gives zero figures, no
 * rows and a warning.
 */
#include "commerce/finances/finances.h"

#include <algorithm>
#include <set>
#include <vector>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "commerce/ventes/encaissements.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/lecture.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// The entries the screen counts: objects with a text `id`.
constexpr const char* kEnregistrements = "objet = 1 AND id IS NOT NULL";

constexpr const char* kRegistreIllisibleAffiche =
    "Le registre des finances enregistré est illisible : il est conservé tel quel et ne peut pas être "
    "modifié.";

// The amount starts as an empty text rather than 0, so a new form holds no figure until one is
// typed. The day is taken in UTC.
Json nouvelleOperation(const Contexte& contexte) {
  return {{"type", "Dépense"}, {"dateOperation", dateDuJourUtc(contexte.horloge)},
          {"libelle", ""},     {"categorie", "Aliment"},
          {"montant", ""},     {"modePaiement", "Espèces"},
          {"observations", ""}};
}

}  // namespace

// The search and the type narrow the rows and `nombreLignes`, while the cards cover the whole
// register whatever the filter. A `limite` of 0 gives an empty page with its counts still filled.
Json vueFinances(Contexte& contexte, std::string_view recherche, std::string_view type, size_t limite) {
  // A payment left pending by an interrupted write is completed before the cash book is shown; when it
  // cannot be, the book is read as it stands.
  rejouerJournalEncaissement(contexte);
  const Magasin& magasin = contexte.magasin;
  const bool illisible = listeIllisible(magasin, *cleDe("finances"));
  // When payments cannot be read, protection rests on the origin alone, both in the card and on
  // the rows.
  const bool paiementsLisibles = !listeIllisible(magasin, *cleDe("encaissements"));
  const bool tousTypes = type.empty() || type == "Toutes";
  const std::string cherche = requeteRecherche(recherche);

  // The cards over every entry, summed in SQL in list order; an entry is protected by its origin or by
  // a payment naming it.
  double recettes = 0, depenses = 0;
  long long operations = 0, protegees = 0;
  if (!illisible) {
    // CASE has no ELSE, so other types give NULL, which total() skips; with no match it yields 0
    // where sum() would yield NULL. An entry with both an origin and a payment counts once,
    // through the OR.
    Lecture sommes(magasin, std::string("SELECT count(*), total(CASE WHEN type = 'Recette' THEN montant END),"
                                        " total(CASE WHEN type = 'Dépense' THEN montant END),"
                                        " total(origine <> '' OR (?1 AND id IN (SELECT finance_id FROM"
                                        " index_encaissements WHERE ") +
                                kEnregistrements + " AND finance_id <> ''))) FROM index_finances WHERE " +
                                kEnregistrements);
    sommes.lierEntier(1, paiementsLisibles ? 1 : 0);
    if (sommes.suivante()) {
      operations = sommes.entier(0);
      recettes = sommes.nombre(1);
      depenses = sommes.nombre(2);
      protegees = static_cast<long long>(sommes.nombre(3));
    }
  }

  // The rows of that type the search keeps, newest first as stored: counted, and a page read whole.
  std::vector<long long> rangs;
  size_t retenues = 0;
  if (!illisible) {
    const std::string condition =
        std::string(" FROM index_finances WHERE ") + kEnregistrements + (tousTypes ? "" : " AND type = ?1");
    if (cherche.empty()) {
      Lecture compte(magasin, "SELECT count(*)" + condition);
      if (!tousTypes) compte.lier(1, type);
      if (compte.suivante()) retenues = static_cast<size_t>(compte.entier(0));
      Lecture page(magasin, "SELECT rang" + condition + " ORDER BY rang LIMIT ?2");
      if (!tousTypes) page.lier(1, type);
      // The cap keeps the conversion positive: a huge size_t would turn negative, and SQLite reads
      // a negative LIMIT as no limit.
      page.lierEntier(2, static_cast<long long>(std::min<size_t>(limite, 1'000'000'000)));
      while (page.suivante()) rangs.push_back(page.entier(0));
    } else {
      Lecture lignes(magasin, "SELECT rang, recherche" + condition + " ORDER BY rang");
      if (!tousTypes) lignes.lier(1, type);
      while (lignes.suivante()) {
        if (!contientRecherche(lignes.texte(1), cherche)) continue;
        // Every match is counted but the page stops at the limit: with 5 matches and a limit of 2,
        // `retenues` ends at 5 and `rangs` holds the first 2.
        if (++retenues <= limite) rangs.push_back(lignes.entier(0));
      }
    }
  }
  const Json page = lireElementsAuxRangs(magasin, *cleDe("finances"), rangs);
  std::set<std::string> nommees;
  if (paiementsLisibles && !page.empty()) {
    // The ids travel as one JSON text, so a single bound parameter serves a page of any length.
    Json ids = Json::array();
    for (const Json& operation : page) ids.push_back(champTexte(operation, "id"));
    Lecture lecture(magasin, std::string("SELECT DISTINCT finance_id FROM index_encaissements WHERE ") +
                                 kEnregistrements + " AND finance_id IN (SELECT value FROM json_each(?1))");
    lecture.lier(1, versTexteJson(ids));
    while (lecture.suivante()) nommees.emplace(lecture.texte(0));
  }
  Json lignes = Json::array();
  for (const Json& operation : page) {
    lignes.push_back({{"operation", operation},
                      {"protegee", estProtegee(operation, nommees)},
                      {"formulaire", champsAffiches(operation, kChampsOperation)}});
  }

  return {{"operations", lignes},
          {"nombreLignes", retenues},
          {"nombreOperations", operations},
          {"cartes",
           {{"recettes", recettes},
            {"depenses", depenses},
            {"solde", recettes - depenses},
            {"operations", operations},
            {"protegees", protegees}}},
          {"choix",
           {{"types", listeJson(kTypesOperation)},
            {"categories", listeJson(kCategoriesFinancieres)},
            {"modesPaiement", listeJson(kModesPaiement)}}},
          {"nouvelle", nouvelleOperation(contexte)},
          {"avertissement", illisible ? Json(kRegistreIllisibleAffiche) : Json()}};
}

}  // namespace nivoka
