// Broodstock cards and spawnings, written as the broodstock and hatchery modules store them.
#include "elevage_genere.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ecriture.h"
#include "sante/ecloserie/ecloserie.h"
#include "sante/geniteurs/geniteurs.h"

namespace nivoka::generation {

namespace {

constexpr std::array<std::string_view, 6> kSurnoms = {"Reine",    "Géante",   "Noire",
                                                      "Tachetée", "Balafrée", "Grande mère"};
constexpr std::array<std::string_view, 3> kSignes = {"Nageoire caudale entaillée", "Tache claire sur le dos",
                                                     "Marque à l'encre sous la nageoire"};
struct Sortie {
  std::string_view statut, motif;
};
// Status and reason are drawn together as one entry, so a card cannot pair a death with the reason
// of a sale.
constexpr std::array<Sortie, 5> kSorties = {{{"Réformé", "Baisse de fécondité"},
                                             {"Réformé", "Trop âgé pour la reproduction"},
                                             {"Mort", "Trouvé mort après une chute d'oxygène"},
                                             {"Vendu", "Vendu à une autre écloserie"},
                                             {"Perdu", "Disparu lors d'une vidange"}}};

// The species a hatchery breeds, and what its females lay.
struct Reproducteur {
  const Espece* espece;
  std::string_view prefixe;   // of the breeders' marks: "CL-F-0012"
  double poidsMin, poidsMax;  // g
};

Reproducteur reproducteurDe(Alea& alea) {
  // One draw split at 0.6 and 0.9: six hatcheries in ten take the first choice, three the second,
  // one the last.
  const double tirage = alea.reel(0, 1);
  if (tirage < 0.6) return {&especes[1], "CL", 800, 2500};
  if (tirage < 0.9) return {&especes[0], "TI", 250, 700};
  return {&especes[2], "HE", 2500, 6000};
}

std::string_view methodeDe(const Espece& espece, Alea& alea) {
  if (espece.code == "Clarias") return alea.chance(0.85) ? kMethodesPonte[0] : kMethodesPonte[1];
  if (espece.code == "Tilapia") return alea.chance(0.6) ? kMethodesPonte[2] : kMethodesPonte[1];
  return alea.chance(0.5) ? kMethodesPonte[3] : kMethodesPonte[1];
}

// Grams of eggs and their count for a female of that weight.
std::pair<double, double> oeufsDe(const Espece& espece, double poids, Alea& alea) {
  // Here the eggs follow the female's weight: 1,000 g at a ratio of 0.10 gives 100 g of eggs, and
  // at 600 eggs per gram 60,000 eggs, rounded to the hundred. The other species draw grams and
  // count independently of the weight.
  if (espece.code == "Clarias") {
    const double grammes = std::round(poids * alea.reel(0.08, 0.15));
    return {grammes, std::round(grammes * alea.reel(500, 700) / 100) * 100};
  }
  if (espece.code == "Tilapia") return {std::round(alea.reel(2, 8) * 10) / 10, alea.entier(20, 150) * 10.0};
  return {static_cast<double>(alea.entier(40, 200)), alea.entier(20, 100) * 100.0};
}

// `geniteur` is an index into `PlanElevage::geniteurs`, so that list must keep its order once
// females refer to it.
struct Femelle {
  size_t geniteur;
  const Espece* espece;
  double poids;
};

// One spawning record; `pendante` leaves it in incubation.
Json ponteDe(const Decennie& decennie, const PlanElevage& plan, const Femelle& femelle, int jour,
             bool pendante, Alea& alea) {
  const GeniteurGenere& mere = plan.geniteurs[femelle.geniteur];
  // A father must share the mother's farm and species and be active on the day of spawning, entry
  // and exit days included.
  std::vector<const GeniteurGenere*> males;
  for (const GeniteurGenere& g : plan.geniteurs) {
    if (!g.femelle && g.ferme == mere.ferme && g.espece == mere.espece && g.entree <= jour && jour <= g.fin)
      males.push_back(&g);
  }
  // The father stays empty when no male qualifies, and in one case out of five even when some do.
  // The test for an empty list comes first because there would be nothing to choose from.
  const std::string maleId = males.empty() || alea.chance(0.2) ? "" : alea.choisir(males)->id;
  auto [grammes, oeufs] = oeufsDe(*femelle.espece, femelle.poids, alea);
  // Only the recorded count becomes 0; the larvae below are computed from the drawn `oeufs`, so an
  // uncounted spawning can still hatch.
  const double nbOeufs = alea.chance(0.1) ? 0 : oeufs;  // 0: eggs not counted
  const std::string datePonte = dateDe(jour);
  const std::string prevue = dateEclosionPrevue(datePonte, Json(std::string(femelle.espece->code)));
  std::string dateEclosion, issue(kEnAttente);
  double larves = 0;
  if (!pendante) {
    const double tirage = alea.reel(0, 1);
    // Seven spawnings in ten succeed, two hatch poorly and one fails. A pending one skips this
    // block and keeps an empty hatching date and no larvae.
    issue = tirage < 0.7 ? kEclosionReussie : tirage < 0.9 ? kEclosionFaible : kEchec;
    const double taux = issue == kEclosionReussie ? alea.reel(0.5, 0.85) : alea.reel(0.1, 0.35);
    // A hatched spawning has at least one larva, so its outcome never contradicts its count. For
    // example, 1,000 eggs at a rate of 0.6 give 600 larvae.
    larves = issue == kEchec ? 0 : std::max(1.0, std::round(oeufs * taux));
    // Hatching falls on the expected day or the next, but never after the last day of the decade.
    dateEclosion =
        dateDe(std::min(jourDe(prevue) + static_cast<int>(alea.entier(0, 1)), decennie.dernierJour));
  }
  const bool induite = femelle.espece->code == "Clarias" && alea.chance(0.7);
  return {{"id", identifiantDe(alea.brut())},
          {"code", ""},
          {"createdAt", instantDe(jour, alea.entier(0, 35'999))},
          {"femelleId", mere.id},
          {"maleId", maleId},
          {"methode", methodeDe(*femelle.espece, alea)},
          {"datePonte", datePonte},
          {"poidsOeufs", grammes},
          {"nbOeufs", nbOeufs},
          {"dateEclosionPrevue", prevue},
          {"dateEclosion", dateEclosion},
          {"issue", issue},
          {"nbLarves", larves},
          {"nbAlevins", 0},
          {"lotId", ""},
          {"observations", induite ? "Ovaprim 0,5 mL/kg, eau à 28 °C" : ""}};
}

}  // namespace

PlanElevage planElevage(const Decennie& decennie, Alea& alea) {
  PlanElevage plan;
  const long nombre = decennie.nombre(decennie.options.volumes.geniteurs);
  // About four breeders per hatchery, and at least one hatchery so that the divisions below are
  // defined.
  const long ecloseries = std::max(1L, nombre / 4);
  std::vector<std::vector<size_t>> bassinsParFerme(decennie.fermes.size());
  for (size_t b = 0; b < decennie.bassins.size(); ++b)
    bassinsParFerme[decennie.bassins[b].ferme].push_back(b);
  // The species is drawn once per hatchery, so that all its breeders can be paired with one
  // another.
  std::vector<Reproducteur> especesEcloseries;
  for (long h = 0; h < ecloseries; ++h) especesEcloseries.push_back(reproducteurDe(alea));

  // Holds what a card needs until the breeders are sorted by entry day, since codes can only be
  // given after that.
  struct Fiche {
    GeniteurGenere geniteur;
    Reproducteur reproducteur;
    double poids;
    const Sortie* sortie;
  };
  std::vector<Fiche> fiches;
  for (long b = 0; b < nombre; ++b) {
    // Breeders are dealt to the hatcheries in turn, and the hatcheries are spread evenly over the
    // farms. With 8 breeders and 3 farms there are 2 hatcheries, on farms 0 and 1, and breeder 5
    // is the third (rank 2) of hatchery 1.
    const long h = b % ecloseries;
    const long rang = b / ecloseries;  // among the breeders of its hatchery
    const size_t ferme = static_cast<size_t>(h) * decennie.fermes.size() / static_cast<size_t>(ecloseries);
    // Every hatchery keeps its first two females and a male active; the others came and went over the
    // decade. Three breeders in five are females.
    const bool recent = rang < 3;
    // Ranks 2 and 4 of each five are males, so the three breeders kept active are two females and
    // one male.
    const bool femelle = rang % 5 != 2 && rang % 5 != 4;
    const int entree =
        recent ? decennie.dernierJour - static_cast<int>(alea.entier(120, 900))
               : static_cast<int>(alea.entier(decennie.premierJour + 60, decennie.dernierJour - 60));
    // The exit day may pass the end of the decade. Such a breeder is stored as active with `fin`
    // brought back to the last day, which is why `actif` is tested on the uncapped value.
    const int fin = recent ? decennie.dernierJour : entree + static_cast<int>(alea.entier(700, 2200));
    const Reproducteur& reproducteur = especesEcloseries[static_cast<size_t>(h)];
    fiches.push_back({{identifiantDe(alea.brut()), reproducteur.espece, ferme, femelle, entree,
                       std::min(fin, decennie.dernierJour), fin >= decennie.dernierJour},
                      reproducteur,
                      std::round(alea.reel(reproducteur.poidsMin, reproducteur.poidsMax) / 10) * 10,
                      &alea.choisir(kSorties)});
  }
  // Numbering follows the entry day, so the sort must come before the codes and before any index
  // is taken.
  std::stable_sort(fiches.begin(), fiches.end(),
                   [](const Fiche& a, const Fiche& b) { return a.geniteur.entree < b.geniteur.entree; });

  std::vector<Femelle> femelles;
  for (size_t i = 0; i < fiches.size(); ++i) {
    const Fiche& fiche = fiches[i];
    const GeniteurGenere& g = fiche.geniteur;
    const std::string marque = std::string(fiche.reproducteur.prefixe) + (g.femelle ? "-F" : "-M");
    const std::string creation = instantDe(g.entree, alea.entier(0, 35'999));
    const bool naissance = alea.chance(0.9);
    const std::vector<size_t>& bassins = bassinsParFerme[g.ferme];
    plan.fiches.push_back(
        {{"id", g.id},
         {"code", codeDe("GEN", static_cast<long>(i) + 1)},
         {"createdAt", creation},
         {"updatedAt", g.actif ? creation : instantDe(g.fin, alea.entier(0, 35'999))},
         {"identifiant", codeDe(marque, static_cast<long>(i) + 1)},
         {"nom", alea.chance(0.25) ? std::string(alea.choisir(kSurnoms)) : ""},
         {"espece", fiche.reproducteur.espece->code},
         {"souche", alea.choisir(fiche.reproducteur.espece->souches)},
         {"sexe", g.femelle ? "Femelle" : "Mâle"},
         {"dateNaissance", naissance ? dateDe(g.entree - static_cast<int>(alea.entier(240, 900))) : ""},
         {"naissanceEstimee", naissance && alea.chance(0.7)},
         {"poids", fiche.poids},
         {"fermeId", decennie.fermes[g.ferme].id},
         {"bassinId", bassins.empty() ? "" : decennie.bassins[alea.choisir(bassins)].id},
         {"origine",
          kOriginesGeniteur[static_cast<size_t>(alea.chance(0.8) ? alea.entier(0, 1) : alea.entier(2, 4))]},
         {"dateEntree", dateDe(g.entree)},
         {"statut", g.actif ? "Actif" : fiche.sortie->statut},
         {"dateSortie", g.actif ? "" : dateDe(g.fin)},
         {"motifSortie", g.actif ? "" : fiche.sortie->motif},
         {"signes", alea.chance(0.3) ? std::string(alea.choisir(kSignes)) : ""},
         {"observations", ""}});
    // Pushed at the same index as its card, which is the index each female keeps. The whole list
    // must be filled before the spawnings are drawn, because `ponteDe` searches it for males.
    plan.geniteurs.push_back(g);
    if (g.femelle) femelles.push_back({i, fiche.reproducteur.espece, fiche.poids});
  }

  // Each female spawns while active; on the last day one active female in four has a spawning overdue
  // and one in four one due within two days.
  long actives = 0;
  for (const Femelle& femelle : femelles) {
    const GeniteurGenere& g = plan.geniteurs[femelle.geniteur];
    // Completed spawnings of an active female stop 15 days before the last day, leaving room for a
    // pending one; those of a departed female stop at her exit.
    const int limite = g.actif ? decennie.dernierJour - 15 : g.fin;
    for (int jour = g.entree + static_cast<int>(alea.entier(30, 90)); jour <= limite;
         jour += static_cast<int>(alea.entier(60, 120))) {
      plan.pontes.push_back(ponteDe(decennie, plan, femelle, jour, false, alea));
    }
    if (!g.actif) continue;
    const int incubation = femelle.espece->dureeIncubationJours;
    const long rang = actives++;
    // Laid 1 to 6 days longer ago than the incubation lasts, hence overdue.
    if (rang % 4 == 0) {
      plan.pontes.push_back(ponteDe(decennie, plan, femelle,
                                    decennie.dernierJour - incubation - static_cast<int>(alea.entier(1, 6)),
                                    true, alea));
    } else if (rang % 4 == 1) {
      // Laid so that incubation ends 0 to 2 days after the last day. The cap prevents a future
      // laying date when the draw exceeds the incubation: an incubation of 1 day with a draw of 2
      // would give tomorrow.
      const int jour = std::min(decennie.dernierJour,
                                decennie.dernierJour + static_cast<int>(alea.entier(0, 2)) - incubation);
      plan.pontes.push_back(ponteDe(decennie, plan, femelle, jour, true, alea));
    }
  }
  // The instants share one fixed-width format, so comparing the texts compares the times.
  // Spawnings were drawn female by female, so their codes wait for this order.
  std::stable_sort(plan.pontes.begin(), plan.pontes.end(), [](const Json& a, const Json& b) {
    return a["createdAt"].get_ref<const std::string&>() < b["createdAt"].get_ref<const std::string&>();
  });
  for (size_t p = 0; p < plan.pontes.size(); ++p)
    plan.pontes[p]["code"] = codeDe("PON", static_cast<long>(p) + 1);
  return plan;
}

void ecrireElevage(EcritureGeneree& ecriture, const PlanElevage& elevage, Bilan& bilan) {
  // The plan is const, so the writer receives copies to empty and the plan stays whole.
  bilan.geniteurs = ecriture.ecrireCreations("geniteurs", elevage.fiches);
  bilan.pontes = ecriture.ecrireCreations("reproduction", elevage.pontes);
}

}  // namespace nivoka::generation
