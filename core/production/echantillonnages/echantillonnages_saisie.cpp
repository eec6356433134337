/*
 * Checks, records, deletes and previews the weighings of a batch. To record, the batch is fetched
 * first, lireSaisie turns the form into checked values or one refusal message, and only then is
 * the stored list examined and extended. The batch's weighings are read again after the write, so
 * that the growth in the reply includes the new one. The preview shares the same division but
 * writes nothing and answers a dash where recording would refuse the count or the total.
 */
#include "production/echantillonnages/echantillonnages_saisie.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "api/table_commandes.h"
#include "production/echantillonnages/echantillonnages.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/identifiants.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr std::string_view kCollection = "echantillonnages";

// The checked values of the form. lot points into the array given to lireSaisie and owns nothing,
// so that array must outlive this value.
struct Saisie {
  const Json* lot = nullptr;
  std::string date;
  double nbPeses = 0, poidsTotal = 0, tailleMoyenne = 0;
};

// The checks in their fixed order; the first that fails answers.
std::variant<Saisie, std::string> lireSaisie(const Json& formulaire, const Json& lots,
                                             const std::string& aujourdhui) {
  Saisie saisie;
  saisie.lot = enregistrementParId(lots, sansBlancs(champTexte(formulaire, "lotId")));
  if (!saisie.lot) return "Choisissez un lot.";
  // Dates are kept as year-month-day text, so comparing the strings compares the days. The
  // validity test has to come first, because that order means nothing for other text.
  saisie.date = sansBlancs(champTexte(formulaire, "date"));
  // A text that names no day is refused with the date's message rather than stored.
  if (!estDateValide(saisie.date) || saisie.date > aujourdhui)
    return "La date ne peut pas être dans le futur.";
  // The stocking day itself is accepted: only an earlier date is refused.
  if (saisie.date < champTexte(*saisie.lot, "dateEmpoissonnement"))
    return "Échantillonnage antérieur à l’empoissonnement du lot.";
  // No default is given here, so an empty field is refused like unreadable text. The floor test
  // turns away fractions such as 2.5 fish.
  const auto nombre = nombreFormulaire(formulaire, "nbPeses");
  if (!nombre || *nombre < 1 || std::floor(*nombre) != *nombre) return "Nombre de poissons pesés invalide.";
  const auto total = nombreFormulaire(formulaire, "poidsTotal");
  if (!total || *total <= 0) return "Poids total de l’échantillon invalide (en grammes).";
  // The length is optional: left empty, it is "not measured" (0).
  const auto taille = nombreFormulaire(formulaire, "tailleMoyenne", 0.0);
  if (!taille || *taille < 0) return "Taille moyenne invalide.";
  // Upper bounds come after the basic checks of all three figures, so a negative length is
  // reported before an excessive count.
  if (depasse(*nombre, kBorneEffectif)) return messageBorne("Nombre de poissons pesés", kBorneEffectif);
  if (depasse(*total, kBornePoidsEchantillon))
    return messageBorne("Poids total de l’échantillon", kBornePoidsEchantillon);
  if (depasse(*taille, kBorneTaille)) return messageBorne("Taille moyenne", kBorneTaille);
  // The mean weight is what the batch figures read: it must be a weight a fish can have.
  const double moyen = *total / *nombre;
  // Two figures within their own bounds can still give an impossible fish: 200002 g for 2 fish
  // makes 100001 g, just above the limit of 100000 g.
  if (!std::isfinite(moyen) || depasse(moyen, kBornePoidsMoyen))
    return messageBorne("Poids moyen calculé", kBornePoidsMoyen);
  saisie.nbPeses = *nombre;
  saisie.poidsTotal = *total;
  saisie.tailleMoyenne = *taille;
  return saisie;
}

// Any stored object of the list counts, with or without an id.
bool dejaPese(const Magasin& magasin, const std::string& lotId, const std::string& date) {
  Lecture lecture(
      magasin, "SELECT 1 FROM index_echantillonnages WHERE objet = 1 AND lot_id = ?1 AND date = ?2 LIMIT 1");
  lecture.lier(1, lotId).lier(2, date);
  return lecture.suivante();
}

}  // namespace

// Every refusal before ajouterEnTete leaves the stored list as it was. The reply carries the code,
// the mean weight and, when it can be computed, the recent growth.
Json enregistrerEchantillonnage(Contexte& contexte, const Json& arguments) {
  const Json& formulaire = objetSaisi(arguments, "echantillonnage");
  // The one batch weighed, found without reading the others.
  Json lots = Json::array();
  // An unknown or empty id leaves the array empty, and lireSaisie then answers that a batch must
  // be chosen.
  if (auto lot = enregistrementStocke(contexte.magasin, "lots", sansBlancs(champTexte(formulaire, "lotId"))))
    lots.push_back(std::move(*lot));
  auto lue = lireSaisie(formulaire, lots, dateDuJour(contexte.horloge));
  if (auto* message = std::get_if<std::string>(&lue)) return refus(*message);
  const Saisie& saisie = std::get<Saisie>(lue);
  const std::string cle(*cleDe(kCollection));
  // This must precede the duplicate test and the new code, since both rely on a list that can be
  // read; adding to an unreadable one could lose its content.
  if (listeIllisible(contexte.magasin, cle)) return refus(kEchantillonnagesIllisibles);
  const std::string lotId = champTexte(*saisie.lot, "id");
  if (dejaPese(contexte.magasin, lotId, saisie.date))
    return refus("Un échantillonnage existe déjà pour ce lot à cette date.");

  const std::string code = codeSuivantStocke(contexte.magasin, cle, "ECH");
  // The stored mean keeps two decimals while the message shows one: 1250 g for 30 fish is stored
  // as 41.67 and announced as 41,7 g.
  const double poidsMoyen = arrondiCentieme(saisie.poidsTotal / saisie.nbPeses);
  const Json echantillonnage = {{"id", nouvelIdentifiant()},
                                {"code", code},
                                {"lotId", lotId},
                                {"date", saisie.date},
                                {"nbPeses", saisie.nbPeses},
                                {"poidsTotal", saisie.poidsTotal},
                                {"poidsMoyen", poidsMoyen},
                                {"tailleMoyenne", saisie.tailleMoyenne},
                                {"observations", sansBlancs(champTexte(formulaire, "observations"))},
                                {"createdAt", horodatageIso(contexte.horloge.maintenant())}};
  if (!ajouterEnTete(contexte.magasin, contexte.horloge, cle, echantillonnage))
    return refus(kEchecSauvegardeEchantillonnage);

  // The batch's weighings, this one first as stored.
  std::vector<long long> rangs;
  // Reading comes after the write, so the index already holds the new weighing. Only the ranks are
  // taken here; the records themselves are then loaded by rank.
  Lecture siens(contexte.magasin,
                "SELECT rang FROM index_echantillonnages WHERE objet = 1 AND lot_id = ?1 ORDER BY rang");
  siens.lier(1, lotId);
  while (siens.suivante()) rangs.push_back(siens.entier(0));
  const CroissanceLot croissance =
      croissanceLot(*saisie.lot, lireElementsAuxRangs(contexte.magasin, cle, rangs));
  std::string message =
      "Échantillonnage " + code + " enregistré · poids moyen " + formatNombre(poidsMoyen, 1) + " g";
  // Growth is absent when no day separates the weighing from the stocking, and the message then
  // ends at the mean weight. From 5 g to 41.67 g in 20 days it reads 1,83 g/j.
  if (croissance.gmqRecent) message += " · croissance " + formatNombre(*croissance.gmqRecent, 2) + " g/j";
  return reponseOk({{"message", message + "."}});
}

Json supprimerEchantillonnage(Contexte& contexte, const Json& arguments) {
  const Modification suppression = supprimerEnregistrement(
      contexte.magasin, contexte.horloge, *cleDe(kCollection), champTexte(arguments, "id"),
      [](const Json&) { return std::optional<std::string>(); });
  // The three texts answer, in this order, an unreadable list, an id that is not found and a
  // failed save.
  return reponseModification(
      suppression,
      {kEchantillonnagesIllisibles, "Échantillonnage introuvable.", kEchecSauvegardeEchantillonnage},
      [](const Json&) {
        return reponseOk({{"message", "Échantillonnage supprimé."}});
      });
}

// Called while the user is still typing, so incomplete or unreadable figures are no error: they
// become 0 and the answer is a dash.
Json apercuEchantillonnage(Contexte& contexte, const Json& arguments) {
  const double nombre = nombreFormulaire(arguments, "nbPeses", 0.0).value_or(0);
  const double total = nombreFormulaire(arguments, "poidsTotal", 0.0).value_or(0);
  // Excluding a count of zero or less protects the division, and the finite test stops a huge
  // total from being shown as a weight.
  if (nombre <= 0 || total <= 0 || !std::isfinite(total / nombre)) return reponseOk({{"texte", "—"}});
  std::string texte = formatNombre(total / nombre, 1) + " g";
  // The batch by its id and its latest weighing from its summary, not the registers.
  if (const auto lot = enregistrementStocke(contexte.magasin, "lots", champTexte(arguments, "lotId"))) {
    // An unknown batch only drops the part in brackets. With a last weighing of 20 g, the text for
    // 1250 g and 30 fish is "41,7 g (précédent : 20 g)".
    const std::vector<std::string> ids = {champTexte(*lot, "id")};
    const DonneesLots donnees = DonneesLots::lire(contexte.magasin, &ids);
    texte += " (précédent : " + formatNombre(dernierPoids(*lot, donnees).poids, 1) + " g)";
  }
  return reponseOk({{"texte", texte}});
}

}  // namespace nivoka
