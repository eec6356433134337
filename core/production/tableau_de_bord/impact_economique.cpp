/*
 * Builds the money and stock cards from two small reads of derived tables, one for the cash book
 * and one for the stock. Each read first checks that its register reads as a list and otherwise
 * returns zeros, so the cards are still produced. The balance is computed here from the two totals
 * and is not stored.
 */
#include "production/tableau_de_bord/impact_economique.h"

#include "api/ecran.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"

namespace nivoka {

namespace {

struct Tresorerie {
  double recettes = 0, depenses = 0;
};

Tresorerie tresorerie(const Magasin& magasin) {
  Tresorerie totaux;
  if (listeIllisible(magasin, *cleDe("finances"))) return totaux;
  Lecture lecture(magasin,
                  "SELECT type, montant FROM finances_par_type WHERE type IN ('Recette', 'Dépense')");
  // Each row is assigned, not added, so the query counts on one row per type. A type without a row
  // keeps its 0.
  while (lecture.suivante())
    (lecture.texte(0) == "Recette" ? totaux.recettes : totaux.depenses) = lecture.nombre(1);
  return totaux;
}

struct Stocks {
  long long produits = 0, auSeuil = 0;
};

// Items are the records with a text id; names are compared exactly, the empty one left out.
Stocks stocks(const Magasin& magasin) {
  Stocks totaux;
  if (listeIllisible(magasin, *cleDe("stocks"))) return totaux;
  // An empty name becomes NULL, which count(DISTINCT) ignores, while au_seuil is still summed for
  // that item.
  Lecture lecture(magasin,
                  "SELECT count(DISTINCT nullif(produit, '')), total(au_seuil) FROM index_stocks"
                  " WHERE objet = 1 AND id IS NOT NULL");
  if (lecture.suivante()) {
    totaux.produits = lecture.entier(0);
    // SQLite's total() yields a floating-point number, 0.0 when no row matches, hence the read as
    // a number and the cast.
    totaux.auSeuil = static_cast<long long>(lecture.nombre(1));
  }
  return totaux;
}

}  // namespace

Json impactEconomique(const Magasin& magasin) {
  const Tresorerie totaux = tresorerie(magasin);
  const Stocks articles = stocks(magasin);
  return Json::array(
      {carteChiffre("Recettes", formatMontant(totaux.recettes), "opérations enregistrées"),
       carteChiffre("Dépenses", formatMontant(totaux.depenses), "charges enregistrées"),
       carteChiffre("Solde", formatMontant(totaux.recettes - totaux.depenses), "recettes − dépenses"),
       carteChiffre("Stocks", formatNombre(articles.produits, 0),
                    formatNombre(articles.auSeuil, 0) + " alerte(s) de seuil")});
}

}  // namespace nivoka
