/*
 * Builds the answers behind the harvest screen: the list with its figure cards, and the choices
 * and live warning of the entry form. The list works in two passes: a light one over the SQL
 * index, which adds each harvest to Totaux and keeps the ranks of those the search matches, then a
 * full read of one page of records. Those records are joined in memory with farmers, farms,
 * batches and stock entries, and ligne turns each into display texts. The joins are pointers into
 * the loaded lists, so those lists must stay alive and unchanged until the answer is built.
 */
#include "production/recoltes/recoltes_vue.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots_index.h"
#include "production/lots/lots_options.h"
#include "production/recoltes/recoltes.h"
#include "production/recoltes/recoltes_choix.h"
#include "production/references/references.h"
#include "registre/fermes/fermes_options.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// Records of a list by `id`, built once for a screen.
class Index {
 public:
  // Stores addresses of the list's own elements: passing a temporary, or changing the list
  // afterwards, would leave them dangling. When two records share an id, emplace keeps the first.
  explicit Index(const Json& liste) {
    for (const Json& element : liste) parId_.emplace(champTexte(element, "id"), &element);
  }
  const Json* de(const std::string& id) const {
    auto it = parId_.find(id);
    // An empty id means "not linked", so it gives nullptr even if some record of the list has an
    // empty id itself.
    return id.empty() || it == parId_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<std::string, const Json*> parId_;
};

// The line under the product: the kind and count of a batch harvest, the notes of one outside any batch.
std::string detailProduit(const Json& recolte, const std::string& type, double nombre) {
  if (type == kHorsLot) {
    const std::string observations = champTexte(recolte, "observations");
    return observations.empty() ? "Sans observation" : observations;
  }
  // A count of 0 is taken as not recorded, and the kind then stands alone.
  return nombre != 0 ? type + " · " + formatNombre(nombre, 0) + " poissons" : type;
}

std::string nomPisciculteur(const Json* pisciculteur) {
  if (!pisciculteur) return "Non rattaché";
  return champTexte(*pisciculteur, "prenom") + " " + champTexte(*pisciculteur, "nom");
}

// Running figures of the cards, fed one index row at a time and turned into texts once by cartes.
struct Totaux {
  int nombre = 0, totales = 0;
  double kg = 0, poissons = 0, valeur = 0;
  std::vector<std::string> produits;
  std::vector<std::pair<std::string, double>> parUnite;  // in order of first appearance

  // type, produit, unite, quantite, kg, nombre, prix of one harvest as its derived row holds them.
  void ajouter(const Lecture& l) {
    // The positions read below follow the column order of the SELECT in listerRecoltes; change
    // both together.
    ++nombre;
    if (l.texte(0) == kPecheTotale) ++totales;
    const std::string produit(l.texte(1));
    const double quantite = l.nombre(3);
    // Fry add nothing to the weight, though their quantity still counts under its unit below.
    if (produit != "Alevins") kg += l.nombre(4);
    poissons += l.nombre(5);
    // The price applies to the unit the harvest was recorded in, not to the kilo: 1.5 tonnes at
    // 1000 makes 1500, not 1 500 000.
    valeur += quantite * l.nombre(6);
    if (std::find(produits.begin(), produits.end(), produit) == produits.end()) produits.push_back(produit);
    const std::string unite(l.texte(2));
    // Quantities in different units are never added together; a linear search is enough for so
    // short a list and keeps the order of first appearance.
    auto it = std::find_if(parUnite.begin(), parUnite.end(), [&](const auto& u) { return u.first == unite; });
    if (it == parUnite.end()) {
      parUnite.emplace_back(unite, quantite);
    } else {
      it->second += quantite;
    }
  }

  Json cartes() const {
    std::string unites;
    for (const auto& [unite, quantite] : parUnite) {
      // The separator goes before each unit but the first, giving for example "1 500 unités · 35
      // kg · 1,5 tonnes".
      unites += (unites.empty() ? "" : " · ") + formatNombre(quantite) + " " + unite;
    }
    return {
        {"recoltes", carteChiffre(formatNombre(nombre, 0), formatNombre(totales, 0) + " pêche(s) totale(s)")},
        {"poisson", carteChiffre(formatNombre(kg, 0) + " kg",
                                 formatNombre(poissons, 0) + " poisson(s) sorti(s) des lots")},
        {"produits", carteChiffre(formatNombre(produits.size(), 0), unites.empty() ? "0" : unites)},
        {"valeur", carteChiffre(formatMontant(valeur), "quantité × prix unitaire")}};
  }
};

// What one row needs from outside its own record. The pointers are borrowed and null when nothing
// is linked; an empty finAttente means no withdrawal period applies.
struct ContexteLigne {
  const Json* pisciculteur;
  const Json* ferme;
  const Json* lot;
  const Json* entree;
  std::string finAttente;
  Json lotChoix;
};

Json ligne(const Json& recolte, const std::string& type, const ContexteLigne& c, const Json& modele) {
  const double nombre = nombreLu(recolte, "nombrePoissons");
  const double quantite = nombreLu(recolte, "quantite");
  const double prix = nombreLu(recolte, "prixUnitaire");
  const std::string unite = champTexte(recolte, "unite");
  const std::string produit = champTexte(recolte, "produit");
  // Null for a product outside the reference table; the row then falls back on the plain fish
  // icon.
  const ProduitRecolte* reference = produitRecolteDe(produit);
  const bool entree = c.entree != nullptr;
  // Json() marks a text the row does not have. The mean weight needs a quantity in kg and a count
  // other than 0, which also avoids dividing by zero: 25 kg for 100 fish gives 25 × 1000 / 100 =
  // 250 g. The withdrawal notice is left out once the harvest has its stock entry.
  return {
      {"id", champTexte(recolte, "id")},
      {"code", texteAffiche(recolte, "code")},
      {"icone", reference ? reference->icone : "🐟"},
      {"produit", produit},
      {"detail", detailProduit(recolte, type, nombre)},
      {"pisciculteur", nomPisciculteur(c.pisciculteur)},
      {"ferme", c.ferme ? champTexte(*c.ferme, "nom") : "Non rattaché"},
      {"lot", c.lot ? Json(libelleLot(c.lot)) : Json()},
      {"date", formatDateFr(recolte.value("dateProduction", Json()))},
      {"quantite", formatNombre(quantite) + " " + unite},
      {"parPoisson", unite == "kg" && nombre != 0
                         ? Json(formatNombre(quantite * 1000 / nombre, 0) + " g/poisson")
                         : Json()},
      {"prix", prix != 0 ? formatNombre(prix) + " FCFA" : "—"},
      {"entree", entree ? Json("✓ " + champTexte(*c.entree, "stockCode")) : Json()},
      {"attente", !entree && !c.finAttente.empty()
                      ? Json("Délai d'attente jusqu'au " + formatDateFr(c.finAttente))
                      : Json()},
      {"question", "Entrer " + formatNombre(quantite) + " " + unite + " de " + texteAffiche(recolte, "code") +
                       " dans un nouvel article de stock ? Cette opération est irréversible."},
      {"formulaire", formulaireRecolte(recolte, modele)},
      {"lotChoix", c.lotChoix}};
}

}  // namespace

Json listerRecoltes(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const std::string cherche = requeteRecherche(champTexte(arguments, "recherche"));
  const size_t limite = limitePage(arguments);
  // An unreadable register still gets a normal answer: the scan is skipped, so cards and rows come
  // out empty and the warning explains why.
  const bool illisible = listeIllisible(magasin, *cleDe("production"));
  const Json entrees = lireEntrees(magasin);
  const Json pisciculteurs = lireCollection(magasin, *cleDe("pisciculteurs"));
  const Json fermes = lireCollection(magasin, *cleDe("fermes"));
  // Both indexes point into the two lists just above, which must not be moved or reassigned before
  // the rows are built.
  const Index indexPisciculteurs(pisciculteurs), indexFermes(fermes);

  // Every harvest counts in the cards; the search keeps the rows, of which a page is read whole. The
  // batch's name comes from its derived row, the first used batch of that id as the register reads it.
  Totaux totaux;
  std::vector<long long> retenues;
  if (!illisible) {
    // Columns 0 to 6 feed Totaux::ajouter; 7 to 11 serve the search and the page. The batch name
    // costs a subquery per row, so it is asked for only when there is a search. The order by rang
    // fixes both the order of the rows and that of the units in the cards.
    Lecture lecture(magasin,
                    "SELECT type_peche, produit, unite, quantite, kg, nombre, prix, rang, recherche,"
                    " pisciculteur_id, ferme_id, " +
                        std::string(cherche.empty() ? "NULL"
                                                    : "(SELECT nom FROM index_lots l WHERE l.id = p.lot_id"
                                                      " AND l.a_nom = 1 ORDER BY l.rang LIMIT 1)") +
                        " FROM index_production p WHERE objet = 1 AND id IS NOT NULL ORDER BY rang");
    while (lecture.suivante()) {
      // Before the search test, so that the cards stay the same whatever is typed.
      totaux.ajouter(lecture);
      if (!cherche.empty()) {
        const Json* pisciculteur = indexPisciculteurs.de(std::string(lecture.texte(9)));
        const Json* ferme = indexFermes.de(std::string(lecture.texte(10)));
        // The stored search text is used as it is; only the linked names added below are put in
        // lower case here.
        std::string joint(lecture.texte(8));
        for (const std::string& texte :
             {pisciculteur ? champTexte(*pisciculteur, "nom") : "",
              pisciculteur ? champTexte(*pisciculteur, "prenom") : "", ferme ? champTexte(*ferme, "nom") : "",
              std::string(lecture.texte(11))}) {
          if (texte.empty()) continue;
          // The space keeps the end of one text from fusing with the start of the next into a word
          // that neither contains.
          if (!joint.empty()) joint.push_back(' ');
          joint += minusculesFr(texte);
        }
        if (!contientRecherche(joint, cherche)) continue;
      }
      retenues.push_back(lecture.entier(7));
    }
  }
  // The smaller of the two sizes keeps the end iterator inside retenues: a limit of 2 over 4
  // matches takes 2 rows, a limit of 50 takes the 4.
  const std::vector<long long> page(retenues.begin(), retenues.begin() + std::min(limite, retenues.size()));
  const Json recoltes = lireElementsAuxRangs(magasin, *cleDe("production"), page);

  // The batches the page's rows name, each as its edit form offers it.
  std::vector<std::string> lotsDeLaPage;
  // May hold empty and repeated ids, since harvests can share a batch or have none.
  for (const Json& recolte : recoltes) lotsDeLaPage.push_back(champTexte(recolte, "lotId"));
  const std::vector<LotLu> lots = lireLotsAuxIds(magasin, lotsDeLaPage);
  const ChoixRecolte choix(magasin, pisciculteurs, fermes, lots);
  const Json modele = choix.modele(dateDuJourUtc(contexte.horloge));
  std::unordered_map<std::string, Json> lotParId;
  // Keeps just the code and name that the row's label is made from; the first batch read for an id
  // wins.
  for (const LotLu& lot : lots) lotParId.try_emplace(lot.id, Json{{"code", lot.code}, {"nom", lot.nom}});

  // Points into entrees. If several entries name the same harvest, the first one is shown.
  std::unordered_map<std::string, const Json*> entreeParRecolte;
  for (const Json& entree : entrees)
    entreeParRecolte.try_emplace(champTexte(entree, "productionId"), &entree);
  Json lignes = Json::array();
  for (const Json& recolte : recoltes) {
    const std::string lotId = champTexte(recolte, "lotId");
    auto entree = entreeParRecolte.find(champTexte(recolte, "id"));
    // A harvest without a batch skips the lookup and takes the same "not found" path as one whose
    // batch was not read.
    auto lot = lotId.empty() ? lotParId.end() : lotParId.find(lotId);
    const ContexteLigne c{indexPisciculteurs.de(champTexte(recolte, "pisciculteurId")),
                          indexFermes.de(champTexte(recolte, "fermeId")),
                          lot == lotParId.end() ? nullptr : &lot->second,
                          entree == entreeParRecolte.end() ? nullptr : entree->second,
                          finDelaiRecolte(magasin, recolte),
                          choix.lot(lotId)};
    lignes.push_back(ligne(recolte, typePecheDe(recolte), c, modele));
  }
  // nombreLignes counts every match rather than the rows sent, so the screen can tell that more
  // remain; nombreTotal ignores the search.
  return reponseOk({{"recoltes", std::move(lignes)},
                    {"nombreLignes", retenues.size()},
                    {"nombreTotal", totaux.nombre},
                    {"cartes", totaux.cartes()},
                    {"aucunRegistre", pisciculteurs.empty() || fermes.empty()},
                    {"avertissement", illisible ? Json(kRecoltesIllisibles) : Json()}});
}

Json choixRecoltes(Contexte& contexte, const Json&) {
  const Magasin& magasin = contexte.magasin;
  const Json pisciculteurs = lireCollection(magasin, *cleDe("pisciculteurs"));
  const Json fermes = lireCollection(magasin, *cleDe("fermes"));
  // No batch is passed, because the form fetches farms and batches page by page through
  // optionsRecoltes.
  const ChoixRecolte choix(magasin, pisciculteurs, fermes, {});
  return reponseOk({{"modele", choix.modele(dateDuJourUtc(contexte.horloge))}, {"choix", choix.versJson()}});
}

Json optionsRecoltes(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const DemandeOptions demande = demandeOptions(arguments);
  // Any other value of champ, or none at all, falls through to the batches.
  if (champTexte(arguments, "champ") == "fermeId")
    return pageFermes(magasin, demande, champTexte(arguments, "pisciculteurId"));
  const LotsOfferts lots = lotsEnCoursOfferts(magasin, demande, champTexte(arguments, "fermeId"));
  const std::vector<std::string> ids = lots.ids();
  // The figures are read once for the ids of this page, then shared by its options.
  const DonneesLots donnees = DonneesLots::lire(magasin, &ids);
  Json options = Json::array();
  for (const LotLu& lot : lots.lots) options.push_back(optionLotRecolte(lot, donnees));
  return reponseOptions(std::move(options), lots.nombreTotal);
}

Json apercuRecolte(Contexte& contexte, const Json& arguments) {
  // A throwaway harvest with just the fields typed so far. The batch is blanked for "Hors lot"
  // because the form may still send the one chosen before the kind was changed, which would raise
  // a warning for fish that did not come from it.
  Json recolte = {
      {"lotId", champTexte(arguments, "typePeche") == kHorsLot ? "" : champTexte(arguments, "lotId")},
      {"produit", champTexte(arguments, "produit")},
      {"dateProduction", champTexte(arguments, "dateProduction")}};
  // The same function gives the notice of the list's rows, so form and list agree on the date.
  const std::string fin = finDelaiRecolte(contexte.magasin, recolte);
  return reponseOk(
      {{"attente", fin.empty() ? ""
                               : "Délai d’attente sanitaire en cours jusqu’au " + formatDateFr(fin) +
                                     " : ce poisson devra être écarté de la vente."}});
}

}  // namespace nivoka
