/*
 * Finishes a stock entry left pending in the store. The journal is first checked against itself,
 * the three registers are then read, and the posting is compared with the one already stored for
 * the harvest; no write comes before these checks have passed. The missing records are then added
 * and the journal is erased last, so a replay cut short finds it again on the next run and adds
 * just what is still absent.
 */
#include "production/recoltes/journal_production.h"

#include "api/table_commandes.h"
#include "commerce/stocks/stock_regles.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/recoltes/recoltes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kJournalInvalide = "Journal de production invalide";
constexpr const char* kConflit = "Conflit d'entrée en stock";

std::string_view cleJournal() { return *cleDe("productionJournal"); }

// A missing member, or an `objet` that is not an object, gives a reference to one shared null, so
// callers may hold the result by reference. A member that is found lives only as long as `objet`.
const Json& membre(const Json& objet, const char* nom) {
  static const Json kRien;
  if (!objet.is_object()) return kRien;
  auto it = objet.find(nom);
  return it == objet.end() ? kRien : *it;
}

// The three ids must be present, and the posting must name the very movement and item stored
// beside it: a posting for "S9" next to an item "S10" is refused.
bool journalValide(const Json& journal) {
  const Json& entree = membre(journal, "posting");
  const std::string mouvementId = champTexte(membre(journal, "movement"), "id");
  const std::string stockId = champTexte(membre(journal, "stock"), "id");
  return !champTexte(entree, "productionId").empty() && !mouvementId.empty() && !stockId.empty() &&
         champTexte(entree, "movementId") == mouvementId && champTexte(entree, "stockId") == stockId;
}

// Puts the record first in its collection unless `present` says it is stored already.
bool ajouterSiAbsent(Contexte& contexte, std::string_view cle, const Json& enregistrement, bool present) {
  return present || ajouterEnTete(contexte.magasin, contexte.horloge, cle, enregistrement);
}

}  // namespace

std::optional<std::string> reprendreJournalProduction(Contexte& contexte) {
  // An absent key means nothing is pending. A text that is there but cannot be read as an object
  // gets past this line and is refused as invalid below.
  if (!contexte.magasin.lire(cleJournal())) return std::nullopt;
  const std::optional<Json> journal = lireObjet(contexte.magasin, cleJournal());
  if (!journal || !journalValide(*journal)) return kJournalInvalide;
  const Json& entree = membre(*journal, "posting");
  const Json& article = membre(*journal, "stock");
  const Json& mouvement = membre(*journal, "movement");

  const Lignes entrees = lireLignes(contexte.magasin, *cleDe("productionEntrees"));
  if (entrees.erreur) return kEntreesIllisibles;
  // An unreadable register would be replaced by a list holding only the new record: it is left alone.
  const Lignes articles = lireLignes(contexte.magasin, *cleDe("stocks"));
  if (articles.erreur) return kStocksIllisibles;
  const Lignes mouvements = lireLignes(contexte.magasin, *cleDe("mouvements"));
  if (mouvements.erreur) return kMouvementsIllisibles;

  // A harvest already posted under the same movement is a replay to complete; under another
  // movement it was entered by a different operation, and adding this one would count it twice.
  // With M1 stored and M9 in the journal, the replay stops.
  const Json* dejaPostee = entreeDeRecolte(entrees.lignes, champTexte(entree, "productionId"));
  if (dejaPostee && champTexte(*dejaPostee, "movementId") != champTexte(mouvement, "id")) return kConflit;

  // The chain stops at the first write that fails, so the journal is erased only once the item,
  // the movement and the posting are all stored.
  const bool ecrit = ajouterSiAbsent(contexte, *cleDe("stocks"), article,
                                     trouverParId(articles.lignes, champTexte(article, "id"))) &&
                     ajouterSiAbsent(contexte, *cleDe("mouvements"), mouvement,
                                     trouverParId(mouvements.lignes, champTexte(mouvement, "id"))) &&
                     ajouterSiAbsent(contexte, *cleDe("productionEntrees"), entree, dejaPostee) &&
                     contexte.magasin.effacer(cleJournal());
  if (!ecrit) return kEnregistrementImpossible;
  return std::nullopt;
}

std::optional<std::string> repriseProductionAuDemarrage(Contexte& contexte) {
  const auto erreur = reprendreJournalProduction(contexte);
  if (!erreur) return std::nullopt;
  return "Une entrée de récolte en stock restée inachevée n’a pas pu être reprise (" + *erreur +
         "). Les nouvelles entrées en stock restent bloquées ; vos autres données sont intactes.";
}

}  // namespace nivoka
