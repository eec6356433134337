/*
 * Answers "national.lire" with national totals drawn from the local register, optionally narrowed
 * by sector, region, department, commune and species. lire checks the arguments, turns them into
 * one Filtres value, loads the Territoire once and passes both to choix, for the filter lists, and
 * to consolidation, for the figures. Records are placed through Lieu, by farm or else by farmer,
 * and names are compared in normal form. The transformation sector leaves early with a count
 * alone. Stocks have no place, so a territorial filter replaces their alerts with an explanation.
 */
#include "pilotage/national/national_vue.h"

#include <algorithm>
#include <map>
#include <set>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "pilotage/national/territoire.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// Both messages serve twice: as the text given to the command table for the argument, and as the
// refusal returned by lire.
constexpr const char* kFiliereInconnue = "Filière inconnue.";
constexpr const char* kRegionInconnue = "Région inconnue : choisissez l'une des huit régions du Niger.";

std::string chiffre(double valeur) { return formatNombre(valeur, 2); }

// The filters chosen, in normal form ("" when none).
struct Filtres {
  // Null until lire looks the sector up. passeEspece, choix and consolidation dereference it
  // unchecked, so they must run after lire has refused an unknown id.
  const Secteur* secteur = nullptr;
  std::string region, departement, commune, espece;
  // Sector and species do not count as territorial: stock alerts remain available under them.
  bool territorial() const { return !region.empty() || !departement.empty() || !commune.empty(); }
};

// A farm or a farmer as the place of a record.
struct Lieu {
  // At most one pointer is set, and both are null for a record that cannot be placed. They point
  // into the Territoire, which must outlive the Lieu.
  const FermeTerritoire* ferme = nullptr;
  const PisciculteurTerritoire* pisciculteur = nullptr;
};

// A farm has one department of its own, while a farmer matches through any department in his list.
// The argument must already be in normal form; an empty one accepts any place.
bool departementConvient(const Lieu& lieu, const std::string& departement) {
  if (departement.empty()) return true;
  if (lieu.ferme) return lieu.ferme->departement.forme == departement;
  if (!lieu.pisciculteur) return false;
  const auto& siens = lieu.pisciculteur->departements;
  return std::find(siens.begin(), siens.end(), departement) != siens.end();
}

bool passeTerritoire(const Lieu& lieu, const Filtres& f) {
  if (!f.territorial()) return true;
  // A record without a place still counts in the national totals, but fails as soon as one
  // territorial filter is set.
  if (!lieu.ferme && !lieu.pisciculteur) return false;
  const Nom& region = lieu.ferme ? lieu.ferme->region : lieu.pisciculteur->region;
  const Nom& commune = lieu.ferme ? lieu.ferme->commune : lieu.pisciculteur->commune;
  return (f.region.empty() || region.forme == f.region) && departementConvient(lieu, f.departement) &&
         (f.commune.empty() || commune.forme == f.commune);
}

bool passeSecteur(const Secteur& secteur, const std::string& espece) {
  // An empty species list means the sector accepts any species, a blank one included.
  if (secteur.especes.empty()) return true;
  const std::string forme = formeNormale(espece);
  return std::any_of(secteur.especes.begin(), secteur.especes.end(),
                     [&](std::string_view s) { return formeNormale(s) == forme; });
}

bool passeEspece(const Filtres& f, const std::string& espece) {
  return passeSecteur(*f.secteur, espece) && (f.espece.empty() || formeNormale(espece) == f.espece);
}

// The farm wins over the farmer. When the farm id is blank or matches nothing, the farmer places
// the record: a harvest of a deleted farm whose farmer lives in Dosso is counted in Dosso.
Lieu lieuDe(const Territoire& t, const std::string& fermeId, const std::string& pisciculteurId) {
  if (auto ferme = t.fermeParId.find(fermeId); !fermeId.empty() && ferme != t.fermeParId.end())
    return {&t.fermes[ferme->second], nullptr};
  if (auto p = t.pisciculteurParId.find(pisciculteurId);
      !pisciculteurId.empty() && p != t.pisciculteurParId.end())
    return {nullptr, &t.pisciculteurs[p->second]};
  return {};
}

// Names once each by normal form (the first form met), in French order.
class ListeNoms {
 public:
  // A blank name is skipped, and a later spelling of a known name is ignored, so the order of the
  // calls decides which spelling is shown.
  void ajouter(const std::string& texte) {
    const std::string forme = formeNormale(texte);
    if (!forme.empty() && vues_.insert(forme).second) noms_.push_back(sansBlancs(texte));
  }
  Json json() {
    std::sort(noms_.begin(), noms_.end(),
              [](const std::string& a, const std::string& b) { return avantEnFrancais(a, b); });
    return listeJson(noms_);
  }

 private:
  std::set<std::string> vues_;
  std::vector<std::string> noms_;
};

// Each list is narrowed by the levels above it and not by its own filter: departments by region,
// communes by region and department, species by sector. The user can therefore move to a
// neighbouring value without first clearing the current one.
Json choix(const Territoire& t, const Filtres& f) {
  ListeNoms departements, communes, especes;
  auto dansRegion = [&](const Nom& region) { return f.region.empty() || region.forme == f.region; };
  for (const FermeTerritoire& ferme : t.fermes) {
    if (dansRegion(ferme.region)) departements.ajouter(ferme.departement.texte);
  }
  // A place without a department still belongs to one when a farm of its region and commune does.
  std::set<std::pair<std::string, std::string>> lieuxDuDepartement;
  for (const FermeTerritoire& ferme : t.fermes) {
    // With no department chosen this gathers places without a department, which is harmless
    // because the tests below accept on the empty filter before consulting the set.
    if (ferme.departement.forme == f.departement)
      lieuxDuDepartement.emplace(ferme.region.forme, ferme.commune.forme);
  }
  // The region is part of the key so that a commune of the same name in another region is not
  // drawn in.
  auto departementVoisin = [&](const Nom& region, const Nom& commune) {
    return lieuxDuDepartement.count({region.forme, commune.forme}) > 0;
  };
  for (const FermeTerritoire& ferme : t.fermes) {
    if (!dansRegion(ferme.region)) continue;
    // Suppose the filter is Kollo: a farm with no department is still listed if another farm of
    // the same region and commune has Kollo as its department.
    if (f.departement.empty() || ferme.departement.forme == f.departement ||
        (ferme.departement.forme.empty() && departementVoisin(ferme.region, ferme.commune)))
      communes.ajouter(ferme.commune.texte);
  }
  // Farmers come after farms, so a farm's spelling of a commune is kept when both name it.
  for (const PisciculteurTerritoire& p : t.pisciculteurs) {
    if (!dansRegion(p.region)) continue;
    if (f.departement.empty() || departementConvient({nullptr, &p}, f.departement) ||
        (p.departements.empty() && departementVoisin(p.region, p.commune)))
      communes.ajouter(p.commune.texte);
  }
  for (const std::string& espece : t.especes) {
    if (passeSecteur(*f.secteur, espece)) especes.ajouter(espece);
  }
  Json regions = Json::array();
  for (const Region& region : kRegionsNiger) regions.push_back(region.nom);
  return {{"regions", std::move(regions)},
          {"departements", departements.json()},
          {"communes", communes.json()},
          {"especes", especes.json()}};
}

Json stocks(const Magasin& magasin, bool territorial) {
  // This answer has no "nombre" or "aucune" member; a caller must allow for their absence.
  if (territorial) {
    return {{"explication",
             "Les stocks du registre ne possèdent pas de rattachement territorial fiable. Les alertes par "
             "région, "
             "département ou commune ne sont donc pas calculées."},
            {"resume", nullptr},
            {"alertes", Json::array()}};
  }
  std::vector<long long> rangs;
  double lignes = 0;
  // When the list cannot be read, the line count stays 0 and no alert is looked up.
  if (!listeIllisible(magasin, *cleDe("stocks"))) {
    lignes = static_cast<double>(nombreObjets(magasin, *cleDe("stocks")).value_or(0));
    Lecture alertes(magasin, "SELECT rang FROM index_stocks WHERE objet = 1 AND au_seuil = 1 ORDER BY rang");
    while (alertes.suivante()) rangs.push_back(alertes.entier(0));
  }
  // The full count is taken before the cut: with 20 articles at their threshold, the summary says
  // 20 while 8 are described.
  const size_t nombre = rangs.size();
  if (rangs.size() > 8) rangs.resize(8);
  Json textes = Json::array();
  // Loads just the retained articles, by rank, rather than the whole collection.
  for (const Json& article : lireElementsAuxRangs(magasin, *cleDe("stocks"), rangs)) {
    std::string produit = sansBlancs(champTexte(article, "produit"));
    if (produit.empty()) produit = "Produit non renseigné";
    const std::string unite = libelleUnite(champTexte(article, "unite"));
    textes.push_back("⚠️ " + produit + " — " + chiffre(nombreLu(article, "quantite")) + " " + unite +
                     " · Seuil : " + chiffre(nombreLu(article, "seuilAlerte")) + " " + unite);
  }
  return {
      {"explication", nullptr},
      {"resume", formatNombre(lignes, 0) + " ligne(s) de stock · " +
                     formatNombre(static_cast<double>(nombre), 0) +
                     " alerte(s) au regard des seuils enregistrés."},
      {"alertes", std::move(textes)},
      {"aucune", nombre == 0 ? Json("Aucune alerte détectée selon les seuils enregistrés.") : Json(nullptr)},
      {"nombre", nombre}};
}

// Adds up farmers, farms, fish and harvests under the filters, and builds beside them a table by
// region that ignores the territorial ones.
Json consolidation(const Magasin& magasin, const Territoire& t, const Filtres& f) {
  double pisciculteurs = 0, fermes = 0, surface = 0, poissons = 0, recoltes = 0;
  long long lots = 0;
  for (const PisciculteurTerritoire& p : t.pisciculteurs)
    pisciculteurs += passeTerritoire({nullptr, &p}, f) ? 1 : 0;
  for (const FermeTerritoire& ferme : t.fermes) {
    if (!passeTerritoire({&ferme, nullptr}, f)) continue;
    ++fermes;
    surface += ferme.superficie;
  }
  std::map<std::string, double> parEspece;
  std::vector<double> parRegion(kRegionsNiger.size(), 0);
  std::vector<std::string> formesRegions;
  for (const Region& region : kRegionsNiger) formesRegions.push_back(formeNormale(region.nom));
  for (const PoissonsEnBassin& groupe : t.poissons) {
    if (!passeEspece(f, groupe.espece)) continue;
    // Fish are placed by their farm alone, as no farmer id is passed.
    const Lieu lieu = lieuDe(t, groupe.fermeId, "");
    // This runs after the species test and before the territorial one. The regional table thus
    // follows sector and species but stays whole when a region is chosen; moving it below the next
    // test would empty the other regions.
    for (size_t r = 0; r < kRegionsNiger.size(); ++r) {
      if (lieu.ferme && lieu.ferme->region.forme == formeNormale(kRegionsNiger[r].nom))
        parRegion[r] += groupe.effectif;
    }
    if (!passeTerritoire(lieu, f)) continue;
    poissons += groupe.effectif;
    lots += groupe.lots;
    parEspece[groupe.espece.empty() ? "Espèce non renseignée" : groupe.espece] += groupe.effectif;
  }
  // A harvest is tested on species just when a sector or species is chosen. Without such a filter,
  // harvests with no known species are still counted.
  const bool parLot = f.secteur->id != "toutes" || !f.espece.empty();
  std::map<std::string, std::pair<double, long long>> parProduit;  // value, first rank
  for (const RecoltesGroupees& groupe : t.recoltes) {
    if (!passeTerritoire(lieuDe(t, groupe.fermeId, groupe.pisciculteurId), f)) continue;
    if (parLot && !passeEspece(f, groupe.espece)) continue;
    recoltes += static_cast<double>(groupe.nombre);
    // The unit is part of the key so that quantities in different units are never added: 2 tonnes
    // and 500 kg of one product stay two lines.
    const std::string cle =
        (groupe.produit.empty() ? "Produit non renseigné" : groupe.produit) + " · " + groupe.unite;
    // emplace leaves an existing entry untouched, so the sum starts from 0.0 once and then grows;
    // the lowest rank met is kept to settle ties.
    auto [it, nouveau] = parProduit.emplace(cle, std::make_pair(0.0, groupe.premierRang));
    it->second.first += groupe.quantite;
    it->second.second = std::min(it->second.second, groupe.premierRang);
  }
  std::vector<std::pair<std::string, std::pair<double, long long>>> produits(parProduit.begin(),
                                                                             parProduit.end());
  // Largest quantity first, compared as a bare number whatever the unit. Equal quantities fall
  // back on the first rank, which is needed because std::sort does not preserve order.
  std::sort(produits.begin(), produits.end(), [](const auto& a, const auto& b) {
    return a.second.first != b.second.first ? a.second.first > b.second.first
                                            : a.second.second < b.second.second;
  });
  Json lignesProduits = Json::array();
  // Limited to the first twelve lines after sorting, so the smallest quantities drop out.
  for (size_t i = 0; i < produits.size() && i < 12; ++i)
    lignesProduits.push_back({{"cle", produits[i].first}, {"valeur", chiffre(produits[i].second.first)}});
  std::vector<std::pair<std::string, double>> especes(parEspece.begin(), parEspece.end());
  // The map delivers species in key order, and the stable sort keeps that order between equal
  // counts.
  std::stable_sort(especes.begin(), especes.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  Json lignesEspeces = Json::array();
  for (const auto& [espece, nombre] : especes)
    lignesEspeces.push_back({{"espece", espece}, {"valeur", chiffre(nombre) + " poisson(s)"}});

  // The floor of 1 avoids dividing by zero when no region has fish. With 1500 fish in the leading
  // region, one holding 300 gets a share of 0.2.
  const double echelle = std::max(1.0, *std::max_element(parRegion.begin(), parRegion.end()));
  Json regions = Json::array();
  for (size_t r = 0; r < kRegionsNiger.size(); ++r) {
    const std::string& forme = formesRegions[r];
    double p = 0, fe = 0;
    // Farmers and farms are counted here without any filter, unlike the totals on the cards.
    for (const PisciculteurTerritoire& pisciculteur : t.pisciculteurs)
      p += pisciculteur.region.forme == forme ? 1 : 0;
    for (const FermeTerritoire& ferme : t.fermes) fe += ferme.region.forme == forme ? 1 : 0;
    // One farmer, one farm or some fish is enough for a region to count as documented.
    const bool renseigne = p + fe + parRegion[r] > 0;
    regions.push_back({{"region", kRegionsNiger[r].nom},
                       {"pisciculteurs", chiffre(p)},
                       {"fermes", chiffre(fe)},
                       {"poissons", chiffre(parRegion[r])},
                       {"part", parRegion[r] / echelle},
                       {"couverture", renseigne ? "Données locales" : "Non renseigné"},
                       {"renseigne", renseigne}});
  }
  const Json vigilance = stocks(magasin, f.territorial());
  const std::string perimetre =
      f.secteur->especes.empty() ? "toutes espèces" : std::string(f.secteur->libelle);
  Json cartes = Json::array(
      {carteChiffre("Pisciculteurs", chiffre(pisciculteurs), "Personnes enregistrées"),
       carteChiffre("Fermes piscicoles", chiffre(fermes), "Sites enregistrés"),
       carteChiffre("Surface des sites", chiffre(surface), "Hectares déclarés, non certifiés"),
       carteChiffre("Poissons en bassin", chiffre(poissons),
                    formatNombre(static_cast<double>(lots), 0) + " lot(s) · " + perimetre),
       carteChiffre("Récoltes", chiffre(recoltes), "Enregistrements filtrés"),
       carteChiffre("Stocks en alerte", f.territorial() ? "—" : chiffre(vigilance.value("nombre", 0.0)),
                    f.territorial() ? "Non ventilables par territoire" : "Seuils du registre")});
  return {{"cartes", std::move(cartes)},
          {"recoltes", std::move(lignesProduits)},
          {"especes", std::move(lignesEspeces)},
          {"regions", std::move(regions)},
          {"stocks", vigilance}};
}

Json lire(Contexte& contexte, const Json& arguments) {
  std::string secteurId = champTexte(arguments, "secteur");
  if (secteurId.empty()) secteurId = "toutes";
  Filtres f;
  f.secteur = secteurDe(secteurId);
  if (!f.secteur) return refus(kFiliereInconnue);
  const std::string region = champTexte(arguments, "region");
  // The region must match a listed name exactly, accents and case included, since this comes
  // before normalisation. Department, commune and species are not checked: an unknown one simply
  // matches nothing.
  if (!region.empty() && std::none_of(kRegionsNiger.begin(), kRegionsNiger.end(),
                                      [&](const Region& r) { return r.nom == region; }))
    return refus(kRegionInconnue);
  f.region = formeNormale(region);
  f.departement = formeNormale(champTexte(arguments, "departement"));
  f.commune = formeNormale(champTexte(arguments, "commune"));
  f.espece = formeNormale(champTexte(arguments, "espece"));

  // Has to stay alive until the answer is built, because the places used by choix and
  // consolidation point into it.
  const auto territoire = lireTerritoire(contexte.magasin);
  Json secteurs = Json::array();
  for (const Secteur& s : kSecteurs)
    secteurs.push_back(
        {{"id", s.id}, {"icone", s.icone}, {"libelle", s.libelle}, {"sousTitre", s.sousTitre}});
  Json reponse = {
      {"secteurs", std::move(secteurs)}, {"secteur", f.secteur->id}, {"choix", choix(*territoire, f)}};
  // Returns the sector and filter lists with one sentence and none of the consolidated members, so
  // a client must not expect "cartes" here.
  if (f.secteur->id == "transformation") {
    const Lignes lignes = lireLignes(contexte.magasin, *cleDe("transformation"));
    // An unreadable collection is reported as 0 operations instead of failing the request.
    const double nombre = lignes.erreur ? 0 : static_cast<double>(lignes.lignes.size());
    reponse["transformation"] =
        formatNombre(nombre, 0) +
        " opération(s) de transformation présentes dans le registre local (non ventilés "
        "géographiquement).";
    return reponseOk(std::move(reponse));
  }
  // Set to null so the member is present in both kinds of answer; update then merges the
  // consolidated members beside it.
  reponse["transformation"] = nullptr;
  reponse.update(consolidation(contexte.magasin, *territoire, f));
  return reponseOk(std::move(reponse));
}

}  // namespace

// Sector and region carry their own messages, while the other three arguments are declared without
// one.
void enregistrerCommandesNational(TableCommandes& table) {
  table.enregistrer("national.lire",
                    {{texte("secteur", kFiliereInconnue), texte("region", kRegionInconnue),
                      texte("departement"), texte("commune"), texte("espece")}},
                    lire);
}

}  // namespace nivoka
