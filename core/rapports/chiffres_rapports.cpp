/*
 * Computes in one go the figures that the reports and their cards share. lireChiffresRapports
 * counts the records of each collection, adds up the farms' area, then lets five helpers fill
 * their own fields of the same structure. Most of them query the SQL index tables; the running
 * batches go through the batch calculations instead. A helper that finds its collection
 * unreadable, or has nothing to show, leaves the fields at their initial values.
 */
#include "rapports/chiffres_rapports.h"

#include <algorithm>
#include <vector>

#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots_index.h"
#include "rapports/registres/registre_en_lignes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// Asked before an index is queried, so that an unreadable list leaves its figures untouched.
bool lisible(const Magasin& magasin, std::string_view collection) {
  return !listeIllisible(magasin, *cleDe(collection));
}

// The condition shared by the index queries: the entry is a JSON object and has an id. Anything
// else in the list is left out of the sums.
constexpr const char* kEnregistrement = "objet = 1 AND id IS NOT NULL";

// Reads the batches first, then the data for just their ids, and calculates each batch's headcount
// and biomass from the two.
void lotsEnCours(const Magasin& magasin, ChiffresRapports& chiffres) {
  const std::vector<LotLu> lots = lireLots(magasin, true);
  std::vector<std::string> ids;
  for (const LotLu& lot : lots) ids.push_back(lot.id);
  const DonneesLots donnees = DonneesLots::lire(magasin, &ids);
  // Species in the order they first appear in the batch list.
  std::vector<std::pair<std::string, double>> especes;
  for (const LotLu& lot : lots) {
    const IndicateursLot figures = indicateursLot(lot.figures(), donnees);
    chiffres.poissons += figures.effectif;
    chiffres.biomasse += figures.biomasse;
    // A linear search keeps the species in order of appearance, which a sorted map would lose.
    // Tilapia 200, Clarias 500, Tilapia 1000 gives "Tilapia : 1 200 · Clarias : 500".
    auto espece =
        std::find_if(especes.begin(), especes.end(), [&](const auto& e) { return e.first == lot.espece; });
    // insert may move the vector's storage, so the iterator it returns replaces the old one.
    if (espece == especes.end()) espece = especes.insert(especes.end(), {lot.espece, 0.0});
    espece->second += figures.effectif;
  }
  chiffres.lotsEnCours = static_cast<std::int64_t>(lots.size());
  // Without a running batch the initial text of `especes` stays; otherwise it is cleared before
  // the list is built.
  if (especes.empty()) return;
  chiffres.especes.clear();
  for (const auto& [nom, poissons] : especes) {
    if (!chiffres.especes.empty()) chiffres.especes += " · ";
    chiffres.especes += nom + " : " + formatNombre(poissons);
  }
}

void recoltes(const Magasin& magasin, ChiffresRapports& chiffres) {
  if (!lisible(magasin, "production")) return;
  Lecture totaux(magasin, "SELECT valeur FROM production_totaux");
  if (totaux.suivante()) chiffres.valeurRecoltes = totaux.nombre(0);
  // One sum per unit, with no conversion between units, in the order in which each unit first
  // appears: 120 kg, 5000 unités and 30 kg give "150 kg · 5 000 unités".
  Lecture parUnite(magasin, std::string("SELECT unite, total(quantite) FROM index_production WHERE ") +
                                kEnregistrement + " GROUP BY unite ORDER BY min(rang)");
  std::string quantites;
  while (parUnite.suivante()) {
    if (!quantites.empty()) quantites += " · ";
    quantites += formatNombre(parUnite.nombre(1)) + " " + std::string(parUnite.texte(0));
  }
  if (!quantites.empty()) chiffres.quantitesRecoltees = quantites;
}

void bassins(const Magasin& magasin, ChiffresRapports& chiffres) {
  if (!lisible(magasin, "bassins")) return;
  // A negative surface or depth counts as 0, so it cannot reduce the volume. SQLite's total()
  // gives 0.0 where sum() would give NULL, for instance when no pond is active.
  Lecture actifs(
      magasin,
      std::string("SELECT count(*), total(max(surface, 0) * max(profondeur, 0)) FROM index_bassins WHERE ") +
          kEnregistrement + " AND statut = 'Actif'");
  if (actifs.suivante()) {
    chiffres.bassinsActifs = actifs.entier(0);
    chiffres.volume = actifs.nombre(1);
  }
}

void sante(const Magasin& magasin, ChiffresRapports& chiffres) {
  if (!lisible(magasin, "sante")) return;
  // Only interventions with the status "Réalisé" count, and the year is compared as the first four
  // characters of the date.
  Lecture morts(magasin, std::string("SELECT total(nb_morts) FROM index_sante WHERE ") + kEnregistrement +
                             " AND statut = 'Réalisé' AND substr(date, 1, 4) = ?1");
  morts.lier(1, chiffres.annee);
  chiffres.mortalitesAnnee = morts.valeur();
}

void commerce(const Magasin& magasin, ChiffresRapports& chiffres) {
  if (lisible(magasin, "stocks")) {
    // nullif turns an empty product name into NULL, which count(DISTINCT) skips; such a line still
    // adds its au_seuil. total() returns a floating-point number, hence the cast below.
    Lecture articles(
        magasin,
        std::string("SELECT count(DISTINCT nullif(produit, '')), total(au_seuil) FROM index_stocks WHERE ") +
            kEnregistrement);
    if (articles.suivante()) {
      chiffres.produitsDistincts = articles.entier(0);
      chiffres.alertesStock = static_cast<std::int64_t>(articles.nombre(1));
    }
  }
  // The amounts as the Finances screen sums them: one that is not a number counts 0.
  if (lisible(magasin, "finances")) {
    Lecture types(magasin,
                  "SELECT type, montant FROM finances_par_type WHERE type IN ('Recette', 'Dépense')");
    // The query lets just two types through, so whatever is not "Recette" here is "Dépense". A
    // type without a row keeps its initial amount.
    while (types.suivante())
      (types.texte(0) == "Recette" ? chiffres.recettes : chiffres.depenses) = types.nombre(1);
  }
}

}  // namespace

ChiffresRapports lireChiffresRapports(const Magasin& magasin, const std::string& aujourdhui) {
  ChiffresRapports chiffres;
  // "2025-06-15" gives "2025". This must come before sante(), which binds the year in its query.
  chiffres.annee = aujourdhui.substr(0, 4);
  chiffres.pisciculteurs = nombreEnregistrements(magasin, "pisciculteurs");
  chiffres.fermes = nombreEnregistrements(magasin, "fermes");
  chiffres.bassins = nombreEnregistrements(magasin, "bassins");
  chiffres.lots = nombreEnregistrements(magasin, "lots");
  chiffres.sante = nombreEnregistrements(magasin, "sante");
  chiffres.pontes = nombreEnregistrements(magasin, "reproduction");
  chiffres.echantillonnages = nombreEnregistrements(magasin, "echantillonnages");
  chiffres.releves = nombreEnregistrements(magasin, "eau");
  chiffres.recoltes = nombreEnregistrements(magasin, "production");
  chiffres.stocks = nombreEnregistrements(magasin, "stocks");
  chiffres.ventes = nombreEnregistrements(magasin, "ventes");
  chiffres.achats = nombreEnregistrements(magasin, "achats");
  for (const Json& ferme : lireCollection(magasin, *cleDe("fermes")))
    chiffres.surface += nombreLu(ferme, "superficie");
  lotsEnCours(magasin, chiffres);
  recoltes(magasin, chiffres);
  bassins(magasin, chiffres);
  sante(magasin, chiffres);
  commerce(magasin, chiffres);
  return chiffres;
}

}  // namespace nivoka
