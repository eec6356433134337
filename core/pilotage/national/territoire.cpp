/*
 * Builds one in-memory picture of farms, farmers, live fish and harvests, and supplies the fixed
 * region and sector tables with the helpers that normalise place names and units. lireTerritoire
 * runs four readers in turn on the same Territoire; farms come first because the farmer step walks
 * them to collect departments. A collection that its index reports unreadable is skipped, so its
 * part stays empty while the others are still filled. The result is memorised under a name and
 * shared as constant data.
 */
#include "pilotage/national/territoire.h"

#include <map>
#include <span>
#include <tuple>

#include "pilotage/lots_en_cours.h"
#include "stockage/calculs_en_cache.h"
#include "stockage/cles.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// When the index gives no answer, the collection counts as readable. The name must be one cleDe
// knows, since its result is dereferenced directly.
bool illisible(const Magasin& magasin, std::string_view collection) {
  return magasin.illisibleSelonIndex(*cleDe(collection)).value_or(false);
}

void lireFermes(const Magasin& magasin, Territoire& t) {
  if (illisible(magasin, "fermes")) return;
  Lecture lecture(
      magasin,
      "SELECT coalesce(id, ''), pisciculteur_id, region, departement, commune, coalesce(superficie, 0)"
      " FROM index_fermes WHERE objet = 1 ORDER BY rang");
  while (lecture.suivante()) {
    FermeTerritoire ferme{std::string(lecture.texte(0)), std::string(lecture.texte(1)),
                          nomDe(lecture.texte(2)),       nomDe(lecture.texte(3)),
                          nomDe(lecture.texte(4)),       std::max(0.0, lecture.nombre(5))};
    // emplace leaves an existing key alone, so a repeated id keeps leading to its first row while
    // later rows are still stored. The position is taken before push_back, when size() is the
    // index the row is about to get.
    if (!ferme.id.empty()) t.fermeParId.emplace(ferme.id, t.fermes.size());
    t.fermes.push_back(std::move(ferme));
  }
}

void lirePisciculteurs(const Magasin& magasin, Territoire& t) {
  if (illisible(magasin, "pisciculteurs")) return;
  Lecture lecture(
      magasin,
      "SELECT coalesce(id, ''), region, commune FROM index_pisciculteurs WHERE objet = 1 ORDER BY rang");
  while (lecture.suivante()) {
    PisciculteurTerritoire pisciculteur{
        std::string(lecture.texte(0)), nomDe(lecture.texte(1)), nomDe(lecture.texte(2)), {}};
    if (!pisciculteur.id.empty()) t.pisciculteurParId.emplace(pisciculteur.id, t.pisciculteurs.size());
    t.pisciculteurs.push_back(std::move(pisciculteur));
  }
  // A farmer record has no department: his farms give him theirs.
  for (const FermeTerritoire& ferme : t.fermes) {
    // Needs t.fermes already filled. When a farmer id is repeated, the first row receives the
    // departments, and a department shared by several farms is added once per farm.
    const auto pisciculteur = t.pisciculteurParId.find(ferme.pisciculteurId);
    if (pisciculteur == t.pisciculteurParId.end() || ferme.departement.forme.empty()) continue;
    t.pisciculteurs[pisciculteur->second].departements.push_back(ferme.departement.forme);
  }
}

void lirePoissons(const Magasin& magasin, Territoire& t) {
  std::map<std::pair<std::string, std::string>, size_t> groupes;
  for (const LotEnCours& lot : *lotsEnCours(magasin)) {
    const auto cle = std::make_pair(lot.lu.fermeId, sansBlancs(lot.lu.espece));
    // groupes maps a farm and trimmed species to a position in t.poissons: batches of 1000 and 500
    // Tilapia on one farm give one entry with effectif 1500 and lots 2. Positions survive the
    // growth of the vector, which references would not.
    auto [it, nouveau] = groupes.emplace(cle, t.poissons.size());
    if (nouveau) t.poissons.push_back({cle.first, cle.second, 0, 0});
    t.poissons[it->second].effectif += lot.indicateurs.effectif;
    ++t.poissons[it->second].lots;
  }
  if (illisible(magasin, "lots")) return;
  Lecture especes(magasin,
                  "SELECT espece FROM index_lots WHERE objet = 1 AND id IS NOT NULL GROUP BY espece");
  while (especes.suivante()) t.especes.emplace_back(especes.texte(0));
}

void lireRecoltes(const Magasin& magasin, Territoire& t) {
  if (illisible(magasin, "production")) return;
  const bool lots = !illisible(magasin, "lots");
  // The subquery takes the first batch bearing the harvest's lot id, so a repeated batch id cannot
  // multiply harvests as a join would. If the batches are unreadable, the species is empty but the
  // harvests are kept. A negative or absent quantity adds 0 and still counts in nombre.
  Lecture lecture(
      magasin, std::string("SELECT p.ferme_id, p.pisciculteur_id, ") +
                   (lots ? "coalesce((SELECT l.espece FROM index_lots l WHERE l.id = p.lot_id AND l.objet = 1"
                           " ORDER BY l.rang LIMIT 1), '')"
                         : "''") +
                   " AS espece, p.produit, p.unite, count(*), total(max(0, coalesce(p.quantite_lue, 0))),"
                   " min(p.rang) FROM index_production p WHERE p.objet = 1 GROUP BY 1, 2, 3, 4, 5");
  // SQL groups on the raw text, so spellings that differ by outer blanks or by unit arrive apart
  // and are merged here: 2 "t" and 3 "tonnes" of the same product, farm, farmer and species become
  // 5 "tonnes".
  std::map<std::tuple<std::string, std::string, std::string, std::string, std::string>, size_t> groupes;
  while (lecture.suivante()) {
    auto cle = std::make_tuple(std::string(lecture.texte(0)), std::string(lecture.texte(1)),
                               sansBlancs(lecture.texte(2)), sansBlancs(lecture.texte(3)),
                               libelleUnite(lecture.texte(4)));
    auto [it, nouveau] = groupes.emplace(cle, t.recoltes.size());
    if (nouveau) {
      t.recoltes.push_back({std::get<0>(cle), std::get<1>(cle), std::get<2>(cle), std::get<3>(cle),
                            std::get<4>(cle), 0, lecture.entier(7), 0});
    }
    RecoltesGroupees& groupe = t.recoltes[it->second];
    groupe.nombre += lecture.entier(5);
    groupe.quantite += lecture.nombre(6);
    groupe.premierRang = std::min(groupe.premierRang, lecture.entier(7));
  }
}

}  // namespace

// Ordered by name, not by code, which is why NE-8 stands between NE-4 and NE-5.
const std::array<Region, 8> kRegionsNiger = {{{"NE-1", "Agadez"},
                                              {"NE-2", "Diffa"},
                                              {"NE-3", "Dosso"},
                                              {"NE-4", "Maradi"},
                                              {"NE-8", "Niamey"},
                                              {"NE-5", "Tahoua"},
                                              {"NE-6", "Tillabéri"},
                                              {"NE-7", "Zinder"}}};

const std::array<Secteur, 5> kSecteurs = {{
    {"toutes", "🐟", "Toutes filières", "Production piscicole consolidée", {}},
    {"tilapia", "🐠", "Tilapia", "Oreochromis niloticus", {"Tilapia"}},
    {"silures", "🐡", "Silures", "Clarias et Heterobranchus", {"Clarias", "Heterobranchus"}},
    {"autres",
     "🎣",
     "Autres espèces",
     "Hétérotis, carpe, capitaine…",
     {"Hétérotis", "Carpe", "Capitaine", "Gymnarchus", "Autre"}},
    {"transformation", "🏭", "Transformation", "Fumage, séchage, filetage", {}},
}};

// Ids are compared exactly. The pointer leads into kSecteurs and is null for an unknown id, which
// the caller must test.
const Secteur* secteurDe(std::string_view id) {
  for (const Secteur& secteur : kSecteurs) {
    if (secteur.id == id) return &secteur;
  }
  return nullptr;
}

Nom nomDe(std::string_view texte) {
  Nom nom{sansBlancs(texte), {}};
  nom.forme = formeNormale(nom.texte);
  return nom;
}

std::string libelleUnite(std::string_view unite) {
  const std::string forme = formeNormale(unite);
  if (forme == "t" || forme == "tonne" || forme == "tonnes") return "tonnes";
  if (forme == "sac" || forme == "sacs") return "sacs";
  if (forme == "kg") return "kg";
  if (forme.empty()) return "unité non renseignée";
  return sansBlancs(unite);
}

std::shared_ptr<const Territoire> lireTerritoire(const Magasin& magasin) {
  // These keys decide when the memorised result is dropped, so a register that a reader starts to
  // depend on must be added here, or the dashboard would keep old figures.
  static constexpr std::array<std::string_view, 7> kCles = {
      *cleDe("pisciculteurs"), *cleDe("fermes"), *cleDe("production"),      *cleDe("lots"),
      *cleDe("sante"),         *cleDe("ventes"), *cleDe("echantillonnages")};
  return calculMemorise<Territoire>(magasin, "national.territoire", kCles, [&] {
    Territoire t;
    lireFermes(magasin, t);
    lirePisciculteurs(magasin, t);
    lirePoissons(magasin, t);
    lireRecoltes(magasin, t);
    return t;
  });
}

}  // namespace nivoka
