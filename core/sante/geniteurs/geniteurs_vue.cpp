/*
 * Builds what the broodstock screen shows: filtered rows, summary figures, form choices and a
 * blank form. The reading command first picks the page's ranks and pond names from the derived
 * table, then loads just those cards, then adds their spawning totals, gathered in one query. An
 * unreadable register still gives a normal answer, with no rows and a warning. The second command
 * serves the farm and pond lists of the form.
 */
#include "sante/geniteurs/geniteurs_vue.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/bassins/bassins_options.h"
#include "production/enregistrements.h"
#include "production/references/references.h"
#include "registre/fermes/fermes_options.h"
#include "sante/geniteurs/geniteurs.h"
#include "sante/interventions/interventions.h"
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

constexpr std::string_view kToutes = "Toutes";
// The first entry is the default when the request gives no status.
constexpr std::array<std::string_view, 3> kFiltresStatut = {"Actifs", "Sortis", "Tous"};
// "naissanceEstimee" and "observations" are left out here because formulaireDe adds them itself.
constexpr std::array<std::string_view, 12> kChampsFormulaire = {
    "identifiant",   "nom",     "espece",  "souche",   "sexe",       "poids",
    "dateNaissance", "origine", "fermeId", "bassinId", "dateEntree", "signes"};

std::string ouTiret(std::string texte) { return texte.empty() ? "—" : texte; }

// What the spawnings of the register say about a breeder, as female or male.
struct Productivite {
  // The zeros serve as they are for a breeder without any spawning, who gets no row from the
  // query.
  long long pontes = 0;
  double alevins = 0;
};

// Those of the page's breeders, from the spawnings' derived table.
std::unordered_map<std::string, Productivite> productivites(const Magasin& magasin, const Json& geniteurs) {
  std::vector<std::string> ids;
  for (const Json& geniteur : geniteurs) ids.push_back(champTexte(geniteur, "id"));
  // UNION ALL keeps equal rows apart: two spawnings of 500 fry by one female count as 2 and 1000,
  // where UNION would merge them into one. The ids travel as a single JSON array, so the SQL text
  // is the same for any page size, and an empty page simply matches nothing. total() gives 0
  // rather than NULL when no fry number is known.
  Lecture lecture(
      magasin,
      "SELECT parent, count(*), total(nb_alevins) FROM (SELECT femelle_id AS parent, nb_alevins"
      " FROM index_reproduction WHERE femelle_id IN (SELECT value FROM json_each(?1)) AND objet = 1"
      " AND id IS NOT NULL UNION ALL SELECT male_id, nb_alevins FROM index_reproduction WHERE male_id"
      " IN (SELECT value FROM json_each(?1)) AND objet = 1 AND id IS NOT NULL) GROUP BY parent");
  lecture.lier(1, versTexteJson(Json(ids)));
  std::unordered_map<std::string, Productivite> parGeniteur;
  while (lecture.suivante())
    parGeniteur[std::string(lecture.texte(0))] = {lecture.entier(1), lecture.nombre(2)};
  return parGeniteur;
}

// The name of the first pond with a text name of that id ("" without one), as a breeder's row shows it.
constexpr const char* kNomBassin =
    "coalesce((SELECT b.nom FROM index_bassins b WHERE b.id = g.bassin_id AND g.bassin_id > '' AND"
    " b.a_nom = 1 AND b.objet = 1 ORDER BY b.rang LIMIT 1), '')";

// The breeders the filters and the search keep, in stored order: how many, the page's ranks and their
// ponds' names.
struct Retenus {
  // `rangs` and `bassins` run in parallel, one entry per card of the page; `nombre` counts the
  // matches beyond the page too.
  std::vector<long long> rangs;
  std::vector<std::string> bassins;
  size_t nombre = 0;
};

// Without a search, SQL limits the page and a second query counts the matches. With one, the rows
// are read through and tested here, because the pond's name is part of the searched text: if 120
// match and `limite` is 50, 50 ranks are kept and `nombre` is 120.
Retenus retenus(const Magasin& magasin, std::string_view espece, std::string_view statut,
                std::string_view recherche, size_t limite) {
  std::string condition = " FROM index_geniteurs g WHERE g.objet = 1 AND g.id IS NOT NULL";
  if (!espece.empty() && espece != kToutes) condition += " AND g.espece = ?1";
  // A status other than "Tous" or "Sortis" falls back to the active breeders.
  if (statut != "Tous") condition += statut == "Sortis" ? " AND g.actif = 0" : " AND g.actif = 1";
  const std::string cherche = requeteRecherche(recherche);
  Retenus r;
  Lecture lecture(magasin, std::string("SELECT g.rang, g.recherche, ") + kNomBassin + condition +
                               " ORDER BY g.rang" + (cherche.empty() ? " LIMIT ?2" : ""));
  // Bound under the same test that put ?1 in the condition; the two must change together.
  if (!espece.empty() && espece != kToutes) lecture.lier(1, espece);
  if (cherche.empty()) {
    // Shares the condition but not the LIMIT, so it counts the whole selection.
    Lecture compte(magasin, "SELECT count(*)" + condition);
    if (!espece.empty() && espece != kToutes) compte.lier(1, espece);
    r.nombre = static_cast<size_t>(compte.valeur());
    lecture.lierEntier(2, static_cast<long long>(limite));
  }
  while (lecture.suivante()) {
    std::string bassin(lecture.texte(2));
    // The stored search text is already lower-cased; the pond's name has to be brought to the same
    // form.
    if (!cherche.empty() &&
        !contientRecherche(std::string(lecture.texte(1)) + " " + minusculesFr(bassin), cherche))
      continue;
    // Once the page is full the loop goes on, only to finish the count.
    if (cherche.empty() || r.rangs.size() < limite) {
      r.rangs.push_back(lecture.entier(0));
      r.bassins.push_back(std::move(bassin));
    }
    if (!cherche.empty()) ++r.nombre;
  }
  return r;
}

Json formulaireDe(const Json& geniteur) {
  Json formulaire = champsAffiches(geniteur, kChampsFormulaire);
  formulaire["naissanceEstimee"] = geniteur.value("naissanceEstimee", false) == true;
  formulaire["observations"] = texteAffiche(geniteur, "observations");
  return formulaire;
}

Json ligne(const Json& geniteur, const Productivite& productivite, const std::string& bassin,
           std::string_view aujourdhui) {
  // The second line shows the name, else the distinctive signs, else a dash.
  std::string sousLigne = champTexte(geniteur, "nom");
  if (sousLigne.empty()) sousLigne = champTexte(geniteur, "signes");
  // A weight of 0 or less is shown as a dash, not as "0 g".
  const double poids = nombreLu(geniteur, "poids");
  return {{"id", champTexte(geniteur, "id")},
          {"code", champTexte(geniteur, "code")},
          {"symbole", symboleSexe(geniteur)},
          {"identifiant", champTexte(geniteur, "identifiant")},
          {"libelle", libelleGeniteur(&geniteur)},
          {"sousLigne", ouTiret(sousLigne)},
          {"espece", champTexte(geniteur, "espece")},
          {"souche", ouTiret(champTexte(geniteur, "souche"))},
          {"sexe", champTexte(geniteur, "sexe")},
          {"age", ageLisible(champTexte(geniteur, "dateNaissance"), aujourdhui)},
          {"poids", poids > 0 ? formatNombre(poids, 0) + " g" : "—"},
          {"bassin", ouTiret(bassin)},
          {"reproductions", std::to_string(productivite.pontes)},
          {"alevins", formatNombre(productivite.alevins, 0) + " alevin(s)"},
          {"statut", champTexte(geniteur, "statut")},
          {"actif", estActif(geniteur)},
          {"formulaire", formulaireDe(geniteur)}};
}

// The cards over every breeder (none when their list cannot be read) and every spawning.
Json cartes(const Magasin& magasin, bool illisible) {
  // An aggregate without GROUP BY returns one row even when nothing matches, so a single step is
  // enough. For an unreadable list ?1 is 1 and "NOT ?1" discards the rows, leaving zeros. The CASE
  // yields NULL for exited breeders, which count(DISTINCT) ignores: only species still in the
  // stock are counted.
  Lecture lecture(magasin,
                  "SELECT total(actif), count(DISTINCT CASE WHEN actif = 1 THEN espece END),"
                  " total(actif = 1 AND femelle = 1), total(actif = 0) FROM index_geniteurs"
                  " WHERE objet = 1 AND id IS NOT NULL AND NOT ?1");
  lecture.lierEntier(1, illisible);
  lecture.suivante();
  const auto actifs = static_cast<long long>(lecture.nombre(0));
  const auto femelles = static_cast<long long>(lecture.nombre(2));
  const auto sortis = static_cast<long long>(lecture.nombre(3));
  Lecture alevins(magasin,
                  "SELECT total(nb_alevins) FROM index_reproduction WHERE objet = 1 AND id IS NOT NULL");
  // Males are the active breeders not counted as female, so the two cards add up to the total: 10
  // active with 6 females gives 4.
  return {{"actifs", carteChiffre(std::to_string(actifs), std::to_string(lecture.entier(1)) + " espèce(s)")},
          {"femelles", carteChiffre(std::to_string(femelles), "pondeuses")},
          {"males", carteChiffre(std::to_string(actifs - femelles), "reproducteurs")},
          {"alevins", carteChiffre(formatNombre(alevins.valeur(), 0),
                                   std::to_string(sortis) + " géniteur(s) sorti(s)")}};
}

Json choixFormulaire() {
  Json especesChoix = Json::array();
  Json souches = Json::object();
  for (const Espece& espece : especes) {
    especesChoix.push_back({{"valeur", espece.code}, {"libelle", espece.libelle}});
    // Keyed by species code, so the form can find the strains of the species chosen.
    souches[std::string(espece.code)] = listeJson(espece.souches);
  }
  return {{"especes", std::move(especesChoix)},
          {"souches", std::move(souches)},
          {"sexes", choixTextes(kSexes)},
          {"origines", choixTextes(kOriginesGeniteur)},
          {"motifsSortie", choixTextes(motifsSortieGeniteur)}};
}

Json modele(const Json& fermes, std::string_view aujourdhui) {
  // Species, sex and origin match what verifier falls back to for a blank form. Without any farm,
  // `fermeId` stays empty and saving would be refused, which "sansFerme" announces.
  return {{"identifiant", ""},
          {"nom", ""},
          {"espece", "Clarias"},
          {"souche", ""},
          {"sexe", kFemelle},
          {"poids", "0"},
          {"dateNaissance", ""},
          {"naissanceEstimee", false},
          {"origine", kOriginesGeniteur[0]},
          {"fermeId", fermes.empty() ? "" : champTexte(fermes[0], "id")},
          {"bassinId", ""},
          {"dateEntree", aujourdhui},
          {"signes", ""},
          {"observations", ""}};
}

}  // namespace

Json lireGeniteurs(Contexte& contexte, const Json& arguments) {
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const std::string recherche = champTexte(arguments, "recherche");
  const std::string espece = champTexte(arguments, "espece");
  std::string statut = champTexte(arguments, "statut");
  if (statut.empty()) statut = kFiltresStatut[0];
  const Magasin& magasin = contexte.magasin;
  const bool illisible = listeIllisible(magasin, *cleDe("geniteurs"));
  // The derived table is not queried for an unreadable list; the empty selection lets the rest run
  // unchanged.
  const Retenus r =
      illisible ? Retenus{} : retenus(magasin, espece, statut, recherche, limitePage(arguments));
  // The loop below pairs geniteurs[i] with r.bassins[i], so the cards must come back one per rank,
  // in the order of the ranks.
  const Json geniteurs = lireElementsAuxRangs(magasin, *cleDe("geniteurs"), r.rangs);
  const Json bassins = lireEnregistrements(magasin, "bassins").utilises;
  const Json fermes = lireCollection(magasin, *cleDe("fermes"));
  const auto parGeniteur = productivites(magasin, geniteurs);

  Json lignes = Json::array();
  for (size_t i = 0; i < geniteurs.size(); ++i) {
    const Json& geniteur = geniteurs[i];
    auto it = parGeniteur.find(champTexte(geniteur, "id"));
    lignes.push_back(
        ligne(geniteur, it == parGeniteur.end() ? Productivite{} : it->second, r.bassins[i], aujourdhui));
  }
  Json filtresEspece = Json::array({kToutes});
  // The filter offers species codes, the values retenus compares with the "espece" column.
  for (const Espece& e : especes) filtresEspece.push_back(e.code);
  // "nombreLignes" counts the breeders the filters keep, "nombreTotal" the register before
  // filtering.
  return reponseOk(
      {{"cartes", cartes(magasin, illisible)},
       {"geniteurs", std::move(lignes)},
       {"nombreLignes", r.nombre},
       {"nombreTotal", illisible ? 0 : magasin.nombreElements(*cleDe("geniteurs"), true).value_or(0)},
       {"filtresEspece", std::move(filtresEspece)},
       {"filtresStatut", listeJson(kFiltresStatut)},
       {"modele", modele(fermes, aujourdhui)},
       {"choix", choixFormulaire()},
       {"sansFerme",
        fermes.empty() ? Json("Créez d’abord une ferme dans le module Fermes piscicoles.") : Json(nullptr)},
       {"avertissement", illisible ? Json(kGeniteursIllisibles) : Json(nullptr)}});
}

// A field other than "fermeId" gets the ponds. Only active ones are offered, in line with
// verifier, which refuses the others.
Json optionsGeniteurs(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const DemandeOptions demande = demandeOptions(arguments);
  if (champTexte(arguments, "champ") == "fermeId") return pageFermes(magasin, demande);
  const BassinsOfferts offerts = bassinsActifsOfferts(magasin, demande);
  Json options = Json::array();
  for (const BassinLu& bassin : offerts.bassins)
    options.push_back({{"valeur", bassin.id}, {"libelle", bassin.code + " · " + bassin.nom}});
  // The total is passed beside the page of options, as the page may hold fewer ponds than there
  // are.
  return reponseOptions(std::move(options), offerts.nombreTotal);
}

}  // namespace nivoka
