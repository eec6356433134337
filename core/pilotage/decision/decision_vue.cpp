/*
 * Reads the figures of the decision sources in one pass, then folds that single vector into the
 * cards, activity bars, indicators, mean yield and source states of the screen. The vector runs
 * parallel to kSourcesDecision: a position in that table, or the position of a collection name
 * found there, selects the matching figures. The chosen domain narrows the activity list and sets
 * the scale of its bars, while the cards, indicators, yield and source states stay the same
 * whatever the domain. The domain is checked before the store is read, so a refused request costs
 * no reading.
 */
#include "pilotage/decision/decision_vue.h"

#include <algorithm>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "pilotage/decision/decision.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// Lists the accepted domains by hand, whereas lire accepts those found in kSourcesDecision: a new
// domain in the table must be added to this text too.
constexpr const char* kDomaineInconnu =
    "Domaine inconnu : choisissez Toutes, Production piscicole, Opérations ou Organisation.";

constexpr std::string_view kToutes = "Toutes";

std::string compte(double nombre) { return formatNombre(nombre, 0); }

// Returns a reference into the caller's vector, which must be non-empty and outlive it. A
// collection that is not in kSourcesDecision yields the figures of the first source without any
// error, so the names passed here must match the table's spelling.
const FiguresSource& figuresDe(const std::vector<FiguresSource>& figures, std::string_view collection) {
  for (size_t i = 0; i < kSourcesDecision.size(); ++i) {
    if (kSourcesDecision[i].collection == collection) return figures[i];
  }
  return figures.front();
}

Json indicateur(std::string_view libelle, std::string_view source, double valeur) {
  return {{"libelle", libelle}, {"source", source}, {"valeur", compte(valeur)}};
}

Json lire(Contexte& contexte, const Json& arguments) {
  std::string domaine = champTexte(arguments, "domaine");
  if (domaine.empty()) domaine = kToutes;
  const bool domaineConnu =
      domaine == kToutes || std::any_of(kSourcesDecision.begin(), kSourcesDecision.end(),
                                        [&](const SourceDecision& s) { return s.domaine == domaine; });
  if (!domaineConnu) return refus(kDomaineInconnu);
  const std::vector<FiguresSource> figures = lireFiguresDecision(contexte.magasin);

  // Starting plusGrand at 1 keeps the later division defined when the chosen sources are empty:
  // their bars get 0 / 1 = 0.
  double lignes = 0, avecDonnees = 0, plusGrand = 1;
  Json sources = Json::array();
  std::string illisibles;
  for (size_t i = 0; i < kSourcesDecision.size(); ++i) {
    const SourceDecision& source = kSourcesDecision[i];
    const FiguresSource& f = figures[i];
    lignes += f.lignes;
    avecDonnees += f.lignes > 0 ? 1 : 0;
    // Restricted to the chosen domain so that its largest source fills its bar: counts of 40 and
    // 10 give parts of 1 and 0.25, even if another domain holds 500.
    if (domaine == kToutes || source.domaine == domaine) plusGrand = std::max(plusGrand, f.lignes);
    if (f.illisible) illisibles += (illisibles.empty() ? "" : ", ") + std::string(source.titre);
    // The unreadable state is tested first, so such a source shows "Format à vérifier" whatever
    // its count is.
    sources.push_back({{"titre", source.titre},
                       {"domaine", source.domaine},
                       {"enregistrements", compte(f.lignes)},
                       {"etat", f.illisible    ? "Format à vérifier"
                                : f.lignes > 0 ? "Données disponibles"
                                               : "Aucune donnée"},
                       {"illisible", f.illisible}});
  }
  Json activite = Json::array();
  // Needs its own pass, because plusGrand is final only once the loop above has seen the last
  // source.
  for (size_t i = 0; i < kSourcesDecision.size(); ++i) {
    const SourceDecision& source = kSourcesDecision[i];
    if (domaine != kToutes && source.domaine != domaine) continue;
    activite.push_back({{"titre", source.titre},
                        {"enregistrements", compte(figures[i].lignes)},
                        {"part", figures[i].lignes / plusGrand}});
  }

  const FiguresSource& lots = figuresDe(figures, "lots");
  const FiguresSource& sante = figuresDe(figures, "sante");
  const FiguresSource& logistique = figuresDe(figures, "logistique");
  const FiguresSource& transformation = figuresDe(figures, "transformation");
  const FiguresSource& qualite = figuresDe(figures, "qualite");
  const double kg = figuresDe(figures, "production").kgRecoltes;
  // Closed batches are the difference between the register's lines and the running ones: 12 lines
  // with 5 running read as 7 closed. The 18 is plain text, so it has to follow the size of
  // kSourcesDecision.
  Json cartes =
      Json::array({carteChiffre("Enregistrements analysés", compte(lignes), "Toutes sources confondues"),
                   carteChiffre("Sources avec données", compte(avecDonnees) + " / 18", "Modules détectés"),
                   carteChiffre("Lots en cours", compte(lots.enCours),
                                compte(lots.lignes - lots.enCours) + " lot(s) clôturé(s) · " +
                                    formatNombre(kg, 1) + " kg récoltés"),
                   carteChiffre("Livraisons effectuées", compte(logistique.termines),
                                compte(logistique.lignes) + " livraison(s) au total"),
                   carteChiffre("Transformations terminées", compte(transformation.termines),
                                compte(transformation.lignes) + " opération(s) au total")});
  Json indicateurs = Json::array(
      {indicateur("Interventions sanitaires planifiées", "Santé & mortalités", sante.planifies),
       indicateur("Pontes en incubation", "Écloserie", figuresDe(figures, "reproduction").enAttente),
       indicateur("Poissons morts enregistrés", "Santé & mortalités", sante.morts),
       indicateur("Livraisons planifiées", "Logistique", logistique.planifies),
       indicateur("Livraisons en cours", "Logistique", logistique.enCours),
       indicateur("Transformations en cours", "Transformation", transformation.enCours),
       indicateur("Contrôles non conformes", "Qualité", qualite.nonConformes),
       indicateur("Contrôles à vérifier", "Qualité", qualite.aVerifier)});
  // The mean gives each operation the same weight: yields of 80 and 60 give 70 %, whatever
  // quantities lie behind them. Without a usable yield the value is a dash, which also avoids
  // dividing by zero.
  double somme = 0;
  for (double rendement : transformation.rendements) somme += rendement;
  const size_t utiles = transformation.rendements.size();
  Json rendement = {
      {"valeur", utiles == 0 ? "—" : formatNombre(somme / static_cast<double>(utiles), 1) + " %"},
      {"detail",
       compte(static_cast<double>(utiles)) +
           " opération(s) avec quantités entrante et sortante valides · moyenne des rendements individuels"
           " (ex. poisson frais → fumé), à unité identique"}};
  // Stays a JSON null, not an empty text, when no source was unreadable.
  Json avertissement = nullptr;
  if (!illisibles.empty()) {
    avertissement = "Attention : " + illisibles +
                    " — format de stockage non reconnu. Ces sources sont exclues des calculs.";
  }
  return reponseOk({{"cartes", std::move(cartes)},
                    {"domaine", domaine},
                    {"activite", std::move(activite)},
                    {"indicateurs", std::move(indicateurs)},
                    {"rendement", std::move(rendement)},
                    {"sources", std::move(sources)},
                    {"avertissement", std::move(avertissement)}});
}

}  // namespace

void enregistrerCommandesDecision(TableCommandes& table) {
  table.enregistrer("decision.lire", {{texte("domaine", kDomaineInconnu)}}, lire);
}

}  // namespace nivoka
