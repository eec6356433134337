/*
 * Derives up to four pieces of advice from a production summary computed elsewhere, without
 * reading any register. Each rule first checks that it has enough data, then compares or displays
 * a ratio. Hatching and losses speak only past a limit, whereas growth and feed conversion report
 * their mean as soon as it exists. Decisions use the unrounded values and rounding happens only in
 * the texts.
 */
#include "pilotage/conseiller/conseils_production.h"

#include "pilotage/alertes/alertes.h"
#include "stockage/formats_fr.h"

namespace nivoka {

namespace {

// Limit above which the mean feed conversion becomes a warning; the limit itself is still plain
// information.
constexpr double kIndiceEleve = 2.2;

// Two overloads because the summary holds both floating-point totals and sizes. Passing an int
// would be ambiguous between them.
std::string compte(double nombre) { return formatNombre(nombre, 0); }
std::string compte(size_t nombre) { return compte(static_cast<double>(nombre)); }

}  // namespace

std::vector<Conseil> conseilsProduction(const ResumeProduction& r) {
  std::vector<Conseil> conseils;
  // The egg total is checked as well because it is the divisor below.
  if (r.pontes >= 3 && r.oeufs > 0) {
    // Rate over the pooled totals, not a mean of rates: 300 larvae from 3000 eggs is 10 %. Exactly
    // 50 % gives no advice.
    const double taux = r.larves / r.oeufs * 100;
    if (taux < 50) {
      conseils.push_back(
          {"eclosion", std::string(kAttention), "Écloserie",
           "Taux d’éclosion observé : " + formatNombre(taux, 1) + " %",
           "Calcul sur " + compte(r.pontes) + " ponte(s) dont le nombre d’œufs est renseigné.",
           "Vérifier la qualité des géniteurs (âge, alimentation, repos entre deux pontes), la dose "
           "d’hormone, la température et l’oxygénation de l’incubation."});
    }
  }
  // A single batch is not taken as a mean. No threshold follows, so this stays informative even
  // when growth is slow.
  if (r.croissance.nombre() >= 2) {
    conseils.push_back(
        {"gmq", std::string(kInformation), "Croissance",
         "Croissance moyenne récente : " + formatNombre(r.croissance.valeur(), 1) + " g/j",
         "Moyenne calculée sur " + compte(r.croissance.nombre()) +
             " lot(s) en cours ayant au moins un échantillonnage.",
         "Repère indicatif : un tilapia bien nourri à 28 °C gagne 1,5 à 3 g/j en grossissement ; une "
         "croissance plus faible appelle un contrôle de la ration et de l’eau."});
  }
  if (r.conversion.nombre() >= 1) {
    // One test drives both priority and recommendation, so they cannot disagree. With 254 kg of
    // feed for 115 kg gained, 2.209 is above the limit although the title shows 2,2.
    const bool eleve = r.conversion.depasse(kIndiceEleve);
    conseils.push_back(
        {"ic", std::string(eleve ? kAttention : kInformation), "Alimentation",
         "Indice de conversion moyen : " + formatNombre(r.conversion.valeur(), 1),
         compte(r.conversion.nombre()) + " lot(s) avec aliment distribué en kg et gain de biomasse mesuré.",
         eleve ? "Un indice élevé signale du gaspillage d’aliment : ajuster la ration à la biomasse réelle, "
                 "vérifier que les granulés sont consommés et contrôler l’oxygène."
               : "Continuer à peser l’aliment distribué et à échantillonner régulièrement pour suivre "
                 "l’efficacité alimentaire."});
  }
  // The left test protects the division when nothing was stocked. For 1000 fish, 200 deaths is
  // exactly 0.2 and stays silent, while 201 gives 20,1 %.
  if (r.empoissonnes > 0 && r.morts / r.empoissonnes > 0.2) {
    conseils.push_back(
        {"survie", std::string(kAttention), "Santé",
         "Pertes cumulées : " + formatNombre(r.morts / r.empoissonnes * 100, 1) +
             " % des poissons empoissonnés",
         compte(r.morts) + " mort(s) enregistrée(s) pour " + compte(r.empoissonnes) +
             " poisson(s) empoissonné(s).",
         "Vérifier la qualité des alevins à l’achat, l’acclimatation, la densité et la qualité de l’eau ; "
         "protéger les bassins des prédateurs."});
  }
  return conseils;
}

}  // namespace nivoka
