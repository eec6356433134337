/*
 * Works out, for each of the eighteen registers, a row count and the few figures specific to it.
 * lireFiguresDecision walks kSourcesDecision in order and memoises the result of calculer under
 * the source's own name, tied to that single register. calculer counts in SQL when the register
 * has a derived table, and otherwise reads the rows; the three field registers are read by rows in
 * either case. When a register is unreadable, its figures stay at zero and only the flag is set.
 */
#include "pilotage/decision/decision.h"

#include <span>
#include <string>

#include "stockage/calculs_en_cache.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr std::string_view kProduction = "Production piscicole";
constexpr std::string_view kOperations = "Opérations";
constexpr std::string_view kOrganisation = "Organisation";

// The comparison is exact, so "non conforme" is not counted as "Non conforme".
double compter(const Json& lignes, std::string_view champ, std::string_view valeur) {
  double nombre = 0;
  for (const Json& ligne : lignes) nombre += champTexte(ligne, champ) == valeur ? 1 : 0;
  return nombre;
}

// The field registers are small: their rows are read whole.
void figuresDesLignes(std::string_view collection, const Json& lignes, FiguresSource& figures) {
  figures.lignes = static_cast<double>(lignes.size());
  if (collection == "logistique") {
    figures.termines = compter(lignes, "statut", "Livrée");
    figures.planifies = compter(lignes, "statut", "Planifiée");
    figures.enCours = compter(lignes, "statut", "En cours");
  } else if (collection == "transformation") {
    figures.termines = compter(lignes, "statut", "Terminée");
    figures.enCours = compter(lignes, "statut", "En cours");
    for (const Json& ligne : lignes) {
      // A missing field and a quantity that can't be read both come back empty, and the defaults
      // below turn them into values that the test rejects.
      auto quantite = [&](const char* champ) {
        const auto it = ligne.find(champ);
        return it == ligne.end() ? std::nullopt : quantiteTapee(*it);
      };
      const double entree = quantite("quantiteEntree").value_or(0);
      // The default is -1 and not 0 because a real output of 0 is valid and gives a yield of 0 %,
      // while an unknown output must leave the row out.
      const double sortie = quantite("quantiteSortie").value_or(-1);
      // A zero input would divide by zero. The unit only has to be filled in, whatever it is,
      // since it cancels out in the ratio. Yields are not capped: 12 out of 10 gives 120.
      if (entree <= 0 || sortie < 0 || estBlanc(champTexte(ligne, "unite"))) continue;
      figures.rendements.push_back(sortie / entree * 100);
    }
  } else if (collection == "qualite") {
    figures.nonConformes = compter(lignes, "resultat", "Non conforme");
    figures.aVerifier = compter(lignes, "resultat", "À vérifier");
  }
}

// The parameter is bound only when it is not empty, so a query containing ?1 must come with a
// non-empty value.
double valeur(const Magasin& magasin, const std::string& sql, std::string_view parametre = {}) {
  Lecture lecture(magasin, sql);
  if (!parametre.empty()) lecture.lier(1, parametre);
  return lecture.valeur();
}

// The growing registers are counted and summed in SQL over their derived tables.
void figuresDeLIndex(const Magasin& magasin, std::string_view collection, const std::string& table,
                     FiguresSource& figures) {
  // Common tail of the queries below, which add their conditions with AND. A table name can't be a
  // bound parameter, so it is joined into the text; the statuses are bound.
  const std::string objets = " FROM " + table + " WHERE objet = 1";
  figures.lignes = static_cast<double>(nombreObjets(magasin, *cleDe(collection)).value_or(0));
  if (collection == "lots") {
    figures.enCours = valeur(magasin, "SELECT count(*)" + objets + " AND statut = ?1", "En cours");
  } else if (collection == "production") {
    // Units other than kg and tonnes match no branch and give NULL, which total() skips. Unlike
    // sum(), total() returns 0 rather than NULL when there is nothing to add. With 2 tonnes, 350
    // kg and 40 bags, the result is 2350.
    figures.kgRecoltes = valeur(magasin,
                                "SELECT total(CASE unite WHEN 'kg' THEN quantite_lue WHEN 'tonnes' THEN"
                                " quantite_lue * 1000 END)" +
                                    objets);
  } else if (collection == "sante") {
    figures.planifies = valeur(magasin, "SELECT count(*)" + objets + " AND statut = ?1", "Planifié");
    figures.morts = valeur(magasin, "SELECT total(morts_lus)" + objets);
  } else if (collection == "reproduction") {
    figures.enAttente = valeur(magasin, "SELECT count(*)" + objets + " AND issue = ?1", "En attente");
  }
}

// These registers keep the row path even when they have an index: the yields, for instance, are
// needed row by row and not as one sum.
bool estRegistreDeTerrain(std::string_view collection) {
  return collection == "logistique" || collection == "transformation" || collection == "qualite";
}

FiguresSource calculer(const Magasin& magasin, std::string_view collection) {
  FiguresSource figures;
  const std::string_view cle = *cleDe(collection);
  if (const IndexListe* index = magasin.indexDe(cle); index && !estRegistreDeTerrain(collection)) {
    // Checked before any counting, so that an unreadable register does not present figures as if
    // they were known.
    figures.illisible = magasin.illisibleSelonIndex(cle).value_or(false);
    if (!figures.illisible) figuresDeLIndex(magasin, collection, std::string(index->table), figures);
    return figures;
  }
  const Lignes lues = lireLignes(magasin, cle);
  figures.illisible = lues.erreur;
  if (!lues.erreur) figuresDesLignes(collection, lues.lignes, figures);
  return figures;
}

}  // namespace

// The order matters: the figures are returned in the same order, without a name, so a caller pairs
// them by position. Each collection must be known to cleDe, whose result is dereferenced
// unchecked, and each calculation name must be distinct because the figures are kept under it.
const std::array<SourceDecision, 18> kSourcesDecision = {{
    {"Pisciculteurs", "pisciculteurs", kProduction, "decision.pisciculteurs"},
    {"Fermes piscicoles", "fermes", kProduction, "decision.fermes"},
    {"Bassins & cages", "bassins", kProduction, "decision.bassins"},
    {"Lots de poissons", "lots", kProduction, "decision.lots"},
    {"Géniteurs", "geniteurs", kProduction, "decision.geniteurs"},
    {"Santé & mortalités", "sante", kProduction, "decision.sante"},
    {"Écloserie", "reproduction", kProduction, "decision.reproduction"},
    {"Échantillonnages", "echantillonnages", kProduction, "decision.echantillonnages"},
    {"Qualité de l’eau", "eau", kProduction, "decision.eau"},
    {"Récoltes", "production", kOperations, "decision.production"},
    {"Rations", "distributions", kOperations, "decision.distributions"},
    {"Stocks", "stocks", kOperations, "decision.stocks"},
    {"Équipements", "equipements", kOrganisation, "decision.equipements"},
    {"Ressources humaines", "personnel", kOrganisation, "decision.personnel"},
    {"Formations", "formations", kOrganisation, "decision.formations"},
    {"Qualité", "qualite", kOperations, "decision.qualite"},
    {"Logistique", "logistique", kOperations, "decision.logistique"},
    {"Transformation", "transformation", kOperations, "decision.transformation"},
}};

std::vector<FiguresSource> lireFiguresDecision(const Magasin& magasin) {
  std::vector<FiguresSource> toutes;
  for (const SourceDecision& source : kSourcesDecision) {
    // With a single key per calculation, writing one register leaves the kept figures of the other
    // seventeen valid.
    const std::array<std::string_view, 1> cles = {*cleDe(source.collection)};
    toutes.push_back(*calculMemorise<FiguresSource>(magasin, source.nomCalcul,
                                                    std::span<const std::string_view>(cles),
                                                    [&] { return calculer(magasin, source.collection); }));
  }
  return toutes;
}

}  // namespace nivoka
