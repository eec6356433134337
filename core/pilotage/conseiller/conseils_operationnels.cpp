/*
 * Applies fixed rules to the quality, logistics and processing rows and writes one piece of advice
 * for each rule that finds something. Status rules count the rows whose normalised text matches an
 * expected value. The processing rules first reduce the batches to a list of yields and a count of
 * outputs above input, which then feed two separate pieces of advice. The order of the blocks is
 * the order of the result.
 */
#include "pilotage/conseiller/conseils_operationnels.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "pilotage/alertes/alertes.h"
#include "stockage/formats_fr.h"
#include "stockage/nombres.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// How many rows hold one of `valeurs` (lower case) in `champ`, once trimmed and lower-cased.
size_t compter(const Json& lignes, std::string_view champ, std::initializer_list<std::string_view> valeurs) {
  // A row adds at most one to this count, since the inner loop stops at its first match. The
  // expected values must be given already in lower case, because only the row's text is
  // normalised: " NON CONFORME " is compared as "non conforme".
  size_t nombre = 0;
  for (const Json& ligne : lignes) {
    const std::string valeur = minusculesFr(sansBlancs(champTexte(ligne, champ)));
    for (std::string_view attendue : valeurs) {
      if (valeur == attendue) {
        ++nombre;
        break;
      }
    }
  }
  return nombre;
}

// The field's value; null when missing.
const Json& champ(const Json& ligne, std::string_view nom) {
  // Static because the function returns a reference, which must still be valid after the call when
  // the field is missing. When the field exists, the reference points into `ligne` and lives no
  // longer than that row.
  static const Json kAbsent;
  const auto it = ligne.find(nom);
  return it == ligne.end() ? kAbsent : *it;
}

// Whole number in the French display format, shared by the titles and explanations below.
std::string compte(size_t nombre) { return formatNombre(static_cast<double>(nombre), 0); }

// The yields of the processing rows whose quantities can be compared: both read, input above 0, output
// at least 0, a unit given. `depassements` counts those whose output exceeds the input.
struct Rendements {
  std::vector<double> valeurs;
  size_t depassements = 0;
};

// Reads each batch whatever its status, so one still under way takes part as soon as its
// quantities are usable.
Rendements rendements(const Json& transformation) {
  Rendements r;
  for (const Json& lot : transformation) {
    const auto entree = quantiteOperationnelle(champ(lot, "quantiteEntree"));
    const auto sortie = quantiteOperationnelle(champ(lot, "quantiteSortie"));
    // The tests on the optionals come first so that neither is dereferenced empty, and an input of
    // 0 or less is dropped before it can become the divisor. An output of 0 is kept and gives a
    // yield of 0 %.
    if (!entree || !sortie || *entree <= 0 || *sortie < 0 || estBlanc(champTexte(lot, "unite"))) continue;
    // Strict comparison: 12.5 in and 12.5 out is a yield of 100 %, not an excess. A batch in
    // excess still goes into the mean.
    if (*sortie > *entree) ++r.depassements;
    // In percent: 800 out of 1000.5 gives about 79.96.
    r.valeurs.push_back(*sortie / *entree * 100);
  }
  return r;
}

}  // namespace

// Gives the advisor the same reading of typed quantities as quantiteTapee, with an empty optional
// when there is no quantity.
std::optional<double> quantiteOperationnelle(const Json& valeur) { return quantiteTapee(valeur); }

std::vector<Conseil> conseilsOperationnels(const RegistresOperationnels& registres) {
  std::vector<Conseil> conseils;
  if (const size_t c = compter(registres.qualite, "resultat", {"non conforme"}); c > 0) {
    conseils.push_back(
        {"qualite-nc", std::string(kUrgent), "Qualité", compte(c) + " contrôle(s) non conforme(s)",
         "Le champ « résultat » indique « Non conforme » pour " + compte(c) + " contrôle(s).",
         "Vérifier les contrôles concernés, documenter les actions correctives et appliquer les procédures "
         "qualité en vigueur."});
  }
  // Both spellings are listed because lower-casing does not remove accents. A half-accented "A
  // vérifier" matches neither and is not counted.
  if (const size_t d = compter(registres.qualite, "resultat", {"à vérifier", "a verifier"}); d > 0) {
    conseils.push_back({"qualite-verif", std::string(kAttention), "Qualité",
                        compte(d) + " contrôle(s) à vérifier",
                        compte(d) + " contrôle(s) présentent le résultat « À vérifier ».",
                        "Examiner les contrôles en attente et compléter leur évaluation avant toute décision "
                        "de conformité."});
  }
  // The accent is required: "Planifiee" is not counted as planned.
  if (const size_t f = compter(registres.logistique, "statut", {"planifiée"}); f > 0) {
    conseils.push_back({"log-plan", std::string(kAttention), "Logistique",
                        compte(f) + " livraison(s) planifiée(s)",
                        compte(f) + " livraison(s) portent le statut « Planifiée ».",
                        "Confirmer les dates, les quantités, les destinataires et les moyens de transport "
                        "avant expédition."});
  }
  if (const size_t h = compter(registres.logistique, "statut", {"en cours"}); h > 0) {
    conseils.push_back({"log-cours", std::string(kInformation), "Logistique",
                        compte(h) + " livraison(s) en cours",
                        compte(h) + " livraison(s) portent le statut « En cours ».",
                        "Suivre leur réception et enregistrer le statut final dès confirmation."});
  }
  if (const size_t p = compter(registres.transformation, "statut", {"en cours"}); p > 0) {
    conseils.push_back(
        {"trans-cours", std::string(kAttention), "Transformation", compte(p) + " lot(s) en cours",
         compte(p) + " lot(s) de transformation ne sont pas encore terminés.",
         "Vérifier les étapes de production, la traçabilité et les quantités avant clôture des lots."});
  }
  // Computed once for the two rules that follow, so the excess count and the mean rest on the same
  // set of batches.
  const Rendements r = rendements(registres.transformation);
  if (r.depassements > 0) {
    conseils.push_back(
        {"trans-coherence", std::string(kAttention), "Transformation",
         compte(r.depassements) + " lot(s) à contrôler",
         "La quantité de sortie dépasse la quantité d'entrée pour " + compte(r.depassements) +
             " lot(s), à unité déclarée identique.",
         "Vérifier les unités, les quantités saisies et les éventuels apports complémentaires. Ce signal "
         "n'établit pas à lui seul une erreur."});
  }
  // Without a usable batch there is no mean to show, and the division below would be by zero.
  if (!r.valeurs.empty()) {
    double somme = 0;
    for (double valeur : r.valeurs) somme += valeur;
    // Plain mean of the percentages, not weighted by quantity: 79.96, 25 and 120.5 give 75.15,
    // shown as 75,2 %, however large each batch is.
    const double moyenne = somme / static_cast<double>(r.valeurs.size());
    conseils.push_back(
        {"trans-rendement", std::string(kInformation), "Transformation",
         "Rendement moyen observé : " + formatNombre(moyenne, 1) + " %",
         "Calcul basé sur " + compte(r.valeurs.size()) +
             " lot(s) disposant de quantités d'entrée et de sortie exploitables et d'une unité renseignée.",
         "Comparer les rendements entre lots de même produit et même procédé. Aucun seuil de performance "
         "n'est supposé."});
  }
  return conseils;
}

}  // namespace nivoka
