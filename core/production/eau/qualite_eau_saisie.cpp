/*
 * Turns a typed water-quality form into a stored reading, and deletes one by its id. Saving first
 * looks up the pond, then validates the form into a temporary structure, and stops at the first
 * fault with its message. Only a valid form reaches storage, where the list is checked for
 * legibility, a code is taken and the reading is put first. The reading is judged after the save,
 * so a bad value for the fish changes the message but never blocks the record.
 */
#include "production/eau/qualite_eau_saisie.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

#include "api/table_commandes.h"
#include "production/bassins/bassins.h"
#include "production/eau/qualite_eau.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/identifiants.h"
#include "stockage/nombres.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr std::string_view kCollection = "eau";
constexpr const char* kIllisibles =
    "La liste enregistrée des relevés d’eau est illisible : elle n’est pas modifiée.";
constexpr const char* kEchec = "Erreur : impossible de sauvegarder.";

// HH:MM naming a real time of day: "99:99" is refused like any other malformed hour.
bool estHeure(std::string_view heure) {
  // The length is tested first, which makes the fixed positions read below valid; "6:30" stops
  // here, as it has four characters.
  if (heure.size() != 5 || heure[2] != ':') return false;
  for (size_t i : {0, 1, 3, 4}) {
    if (heure[i] < '0' || heure[i] > '9') return false;
  }
  // The characters are known to be digits by now. "23:59" gives 23 and 59 and passes, while
  // "24:00" gives 24 and fails.
  const int heures = (heure[0] - '0') * 10 + (heure[1] - '0');
  const int minutes = (heure[3] - '0') * 10 + (heure[4] - '0');
  return heures < 24 && minutes < 60;
}

// A parameter as typed: empty is "not measured" (null); otherwise a number ≥ 0 read strictly.
std::optional<Json> mesureSaisie(const Json& formulaire, std::string_view cle) {
  auto valeur = formulaire.find(cle);
  // Three outcomes must stay distinct for the caller: a null inside the optional means "not
  // measured", a number means measured, and an empty optional means invalid.
  if (valeur == formulaire.end() || valeur->is_null()) return Json();
  if (valeur->is_number()) {
    const double nombre = valeur->get<double>();
    if (!std::isfinite(nombre) || nombre < 0) return std::nullopt;
    return Json(nombre);
  }
  if (!valeur->is_string()) return std::nullopt;
  const std::string texte = sansBlancs(valeur->get_ref<const std::string&>());
  if (texte.empty()) return Json();
  const auto nombre = lireNombreSaisi(texte);
  if (!nombre || *nombre < 0) return std::nullopt;
  return Json(*nombre);
}

// The pond is borrowed from the caller, whose record must outlive this structure.
struct Saisie {
  const Json* bassin = nullptr;
  std::string date, heure;
  Json mesures = Json::object();  // the seven parameters in table order, null when not measured
};

// The readings that the checks of the form leave without an upper limit, bounded where no pond goes.
const Borne* borneMesure(std::string_view cle) {
  if (cle == "oxygene") return &kBorneOxygene;
  if (cle == "ammoniac" || cle == "nitrites") return &kBorneAzote;
  if (cle == "transparence") return &kBorneTransparence;
  // Null means that no limit is held here: temperature, pH and renewal have their own checks and
  // messages in lireSaisie.
  return nullptr;
}

// An unmeasured parameter counts as 0. That suits the upper limits it is compared with, which 0
// never exceeds, but the result cannot tell a measured 0 from a missing one.
double valeur(const Json& mesures, std::string_view cle) {
  auto v = mesures.find(cle);
  return v != mesures.end() && v->is_number() ? v->get<double>() : 0;
}

// Returns either the complete entry or the message of the first failed check, so the order of the
// checks decides what the user reads.
std::variant<Saisie, std::string> lireSaisie(const Json& formulaire, const Json* bassin,
                                             const std::string& aujourdhui) {
  Saisie saisie;
  saisie.bassin = bassin;
  if (!saisie.bassin) return "Choisissez un bassin.";
  saisie.date = sansBlancs(champTexte(formulaire, "date"));
  // Validity is tested before the comparison because comparing dates as text only works on
  // well-formed ones: "2024-03-11" sorts after "2024-03-10", so it is refused on that day.
  if (!estDateValide(saisie.date) || saisie.date > aujourdhui)
    return "La date du relevé ne peut pas être dans le futur.";
  saisie.heure = sansBlancs(champTexte(formulaire, "heure"));
  if (!estHeure(saisie.heure)) return "Heure invalide.";
  bool mesure = false;
  for (const ParametreEau& parametre : parametresEau) {
    auto lue = mesureSaisie(formulaire, parametre.cle);
    if (!lue) return mesureInvalide(parametre);
    // Must come before the move on the next line, which empties the value. A measured 0 is not
    // null and so counts.
    mesure = mesure || !lue->is_null();
    saisie.mesures[std::string(parametre.cle)] = std::move(*lue);
  }
  if (!mesure) return "Saisissez au moins une mesure.";
  // Limits are tested once all the parameters have been read, so a malformed value anywhere is
  // reported before one that is too high.
  if (valeur(saisie.mesures, "ph") > 14) return "Le pH va de 0 à 14.";
  if (valeur(saisie.mesures, "temperature") > 45) return "Température invalide.";
  if (valeur(saisie.mesures, "renouvellement") > 1000) return "Renouvellement invalide.";
  for (const ParametreEau& parametre : parametresEau) {
    const Borne* borne = borneMesure(parametre.cle);
    if (borne && depasse(valeur(saisie.mesures, parametre.cle), *borne))
      return messageBorne(parametre.libelle, *borne);
  }
  return saisie;
}

}  // namespace

std::string mesureInvalide(const ParametreEau& parametre) {
  return std::string(parametre.libelle) + " : valeur invalide.";
}

Json enregistrerReleveEau(Contexte& contexte, const Json& arguments) {
  const Json& formulaire = objetSaisi(arguments, "releve");
  // The pond the form names and, after the save, its species: read by id, not from whole registers.
  const auto bassin =
      enregistrementStocke(contexte.magasin, "bassins", sansBlancs(champTexte(formulaire, "bassinId")));
  auto lue = lireSaisie(formulaire, bassin ? &*bassin : nullptr, dateDuJour(contexte.horloge));
  if (auto* message = std::get_if<std::string>(&lue)) return refus(*message);
  // Refers into the result above instead of copying it.
  const Saisie& saisie = std::get<Saisie>(lue);
  const std::string cle(*cleDe(kCollection));
  // Tested before a code is taken or anything written, so that an illegible list is left as it is.
  if (listeIllisible(contexte.magasin, cle)) return refus(kIllisibles);

  const std::string code = codeSuivantStocke(contexte.magasin, cle, "EAU");
  const std::string bassinId = champTexte(*saisie.bassin, "id");
  Json releve = {{"id", nouvelIdentifiant()},
                 {"code", code},
                 {"bassinId", bassinId},
                 {"date", saisie.date},
                 {"heure", saisie.heure}};
  // Adds the parameters between the hour and the note, unmeasured ones included as null.
  releve.update(saisie.mesures);
  releve["observations"] = sansBlancs(champTexte(formulaire, "observations"));
  releve["createdAt"] = horodatageIso(contexte.horloge.maintenant());
  if (!ajouterEnTete(contexte.magasin, contexte.horloge, cle, releve)) return refus(kEchec);

  // The species comes from the pond, so the same 1,9 mg/L is urgent in a tilapia pond and only a
  // warning in a Clarias one.
  const auto constats = evaluerReleve(releve, especeDuBassin(contexte.magasin, bassinId));
  return reponseOk(
      {{"message", "Relevé " + code + " enregistré · " +
                       (constats.empty() ? "paramètres dans les normes." : texteConstats(constats))}});
}

// An id that matches no reading answers "Relevé introuvable.", while an illegible list and a
// failed write have their own messages.
Json supprimerReleveEau(Contexte& contexte, const Json& arguments) {
  const Modification suppression = supprimerEnregistrement(
      contexte.magasin, contexte.horloge, *cleDe(kCollection), champTexte(arguments, "id"),
      [](const Json&) { return std::optional<std::string>(); });
  return reponseModification(suppression, {kIllisibles, "Relevé introuvable.", kEchec}, [](const Json&) {
    return reponseOk({{"message", "Relevé supprimé."}});
  });
}

}  // namespace nivoka
