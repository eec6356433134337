/*
 * Lists and saves training sessions on top of the shared registry of records keyed by `id`.
 * kFormations gathers what that registry needs: the storage key, the test for a readable record
 * and the messages. Saving checks the form here, then leaves the choice between creation and
 * modification to enregistrerParId, which calls back with the id to build the record.
 */
#include "terrain/formations/formations.h"

#include <array>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "stockage/cles.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"
#include "terrain/registre_par_id.h"
#include "terrain/texte_borne.h"

namespace nivoka {

namespace {

constexpr std::array<std::string_view, 3> kStatuts = {"Planifiée", "En cours", "Terminée"};

// The order of the tests matters: get<std::string>() throws on a value that is not text, so the
// fields are checked first. lister relies on this test when it reads the fields directly.
bool estSession(const Json& element) {
  return champsTextes(element, {"id", "theme", "formateur", "lieu", "dateDebut", "dateFin"}) &&
         champsTextes(element, {"statut"}) && estParmi(kStatuts, element["statut"].get<std::string>());
}

const RegistreParId kFormations{
    .cle = *cleDe("formations"),
    .lisible = estSession,
    .cree = "Session enregistrée avec succès.",
    .modifie = "Session modifiée avec succès.",
    .supprime = "Session supprimée avec succès.",
    .echecEcriture = "Erreur : impossible d'enregistrer la session.",
    .echecSuppression = "Erreur : impossible de supprimer la session.",
    .illisible = "La liste enregistrée des formations est illisible : elle n'est pas modifiée.",
};

constexpr std::array<std::string_view, 6> kChamps = {"theme",     "formateur", "lieu",
                                                     "dateDebut", "dateFin",   "statut"};

Json lister(Contexte& contexte, const Json&) {
  const ListeTenue liste = lireRegistre(contexte.magasin, kFormations);
  Json sessions = Json::array();
  for (const Json& session : liste.fiches()) {
    // The dates appear twice: formatted for display in `debut` and `fin`, and among the fields of
    // `formulaire` for editing.
    sessions.push_back({{"id", session["id"]},
                        {"theme", session["theme"]},
                        {"formateur", session["formateur"]},
                        {"lieu", session["lieu"]},
                        {"debut", formatDateFr(session["dateDebut"])},
                        {"fin", formatDateFr(session["dateFin"])},
                        {"statut", session["statut"]},
                        {"formulaire", champsAffiches(session, kChamps)}});
  }
  return reponseOk({{"sessions", std::move(sessions)},
                    {"statuts", listeJson(kStatuts)},
                    {"avertissement", avertissementRegistre(kFormations, liste)}});
}

constexpr const char* kFicheIllisible = "La fiche de la session est illisible.";

// The first failed check decides the message: required fields, dates, lengths, then status.
Json enregistrer(Contexte& contexte, const Json& arguments) {
  if (!arguments.contains("session")) return refus(kFicheIllisible);
  const Json& formulaire = objetSaisi(arguments, "session");
  const std::string theme = sansBlancs(texteAffiche(formulaire, "theme"));
  const std::string formateur = sansBlancs(texteAffiche(formulaire, "formateur"));
  const std::string lieu = sansBlancs(texteAffiche(formulaire, "lieu"));
  const std::string debut = texteAffiche(formulaire, "dateDebut");
  const std::string fin = texteAffiche(formulaire, "dateFin");
  if (theme.empty() || formateur.empty() || lieu.empty()) {
    return refus("Veuillez renseigner tous les champs obligatoires.");
  }
  // YYYY-MM-DD texts sort like the dates they name, so comparing strings is enough: 2025-03-05 to
  // 2025-03-04 is refused, while equal dates make a one-day session.
  if (!estDateValide(debut) || !estDateValide(fin) || fin < debut) {
    return refus("Les dates de formation sont invalides.");
  }
  // Lengths are measured on the trimmed texts, the ones that get stored.
  if (auto trop = texteTropLong(
          {{"Le thème", theme, 160}, {"Le formateur", formateur, 120}, {"Le lieu", lieu, 160}})) {
    return refus(std::move(*trop));
  }
  // An absent status means a planned session; one sent empty is refused below.
  const std::string statut = formulaire.contains("statut") ? texteAffiche(formulaire, "statut") : "Planifiée";
  if (!estParmi(kStatuts, statut))
    return refus("Choisissez le statut de la session parmi les trois proposés.");
  return enregistrerParId(contexte, kFormations, texteAffiche(arguments, "id"), [&](const std::string& id) {
    return Json{{"id", id},           {"theme", theme}, {"formateur", formateur}, {"lieu", lieu},
                {"dateDebut", debut}, {"dateFin", fin}, {"statut", statut}};
  });
}

}  // namespace

// Deletion needs no handler here: the registry description and its messages are enough for
// enregistrerCommandesRegistre.
void enregistrerCommandesFormations(TableCommandes& table) {
  enregistrerCommandesRegistre(table, "formations", kFormations, lister,
                               {"session", kChamps, kFicheIllisible}, enregistrer);
}

}  // namespace nivoka
