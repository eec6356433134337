/*
 * Carries out the two commands that change an existing health record: marking a planned one as
 * done, and deleting one. Each hands the shared record helpers a callback that sees the stored
 * record and either returns a refusal text or returns nullopt to let the write go on.
 * reponseModification then turns the outcome into the reply, choosing among the register's error
 * messages or building the success answer.
 */
#include "sante/interventions/sante_actions.h"

#include "api/table_commandes.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "sante/interventions/interventions.h"
#include "sante/interventions/poissons_traites.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kDejaRealisee = "Intervention déjà réalisée.";
constexpr const char* kSuppressionRefusee =
    "Intervention comptabilisée dans Finances : suppression refusée pour préserver la traçabilité.";

std::string_view cleSante() { return *cleDe("sante"); }

}  // namespace

Json realiserIntervention(Contexte& contexte, const Json& arguments) {
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  // The record changed in its row; the fish treated counted from its one batch and that batch's records.
  const Modification modification = modifierEnregistrement(
      contexte.magasin, contexte.horloge, cleSante(), champTexte(arguments, "id"),
      [&](Json& intervention) -> std::optional<std::string> {
        // Any status but "Planifié" is refused before a field is touched, so a second call cannot
        // move the date or recount the fish.
        if (champTexte(intervention, "statut") != kPlanifie) return kDejaRealisee;
        intervention["statut"] = kRealise;
        // Dates compare as year-first text: with today at 2024-03-10, a plan for 2024-03-17 is
        // brought back to today, while one for 2024-03-02 keeps its date.
        if (champTexte(intervention, "date") > aujourdhui) intervention["date"] = aujourdhui;
        const std::string lotId = champTexte(intervention, "lotId");
        // The batch stays in this local because nombreTraites receives a pointer to it. A batch
        // that is gone gives a null pointer and a count of 0; a breeder's record counts 1 whatever
        // the batch.
        const std::optional<Json> lot = enregistrementStocke(contexte.magasin, "lots", lotId);
        // The count is made now and replaces the one stored at planning time, since deaths may
        // have come in between: 1000 stocked less 30 dead gives 970.
        intervention["nbTraites"] = nombreTraites(contexte.magasin, intervention, lot ? &*lot : nullptr,
                                                  interventionsDuLotStockees(contexte.magasin, lotId));
        return std::nullopt;
      });
  return reponseModification(
      modification, {kSanteIllisible, kInterventionIntrouvable, kEchecSauvegardeSante},
      [](const Json& realisee) {
        return reponseOk(
            {{"intervention", realisee},
             {"message", champTexte(realisee, "code") +
                             " marquée comme réalisée. Le coût éventuel peut être saisi dans Finances."}});
      });
}

Json supprimerIntervention(Contexte& contexte, const Json& arguments) {
  const Modification suppression =
      supprimerEnregistrement(contexte.magasin, contexte.horloge, cleSante(), champTexte(arguments, "id"),
                              [](const Json& intervention) -> std::optional<std::string> {
                                // A non-empty financeId means an expense is booked for this
                                // record, which would lose its source if the record went.
                                if (!champTexte(intervention, "financeId").empty())
                                  return kSuppressionRefusee;
                                return std::nullopt;
                              });
  return reponseModification(suppression, {kSanteIllisible, kInterventionIntrouvable, kEchecSauvegardeSante},
                             [](const Json&) {
                               return reponseOk({{"message", "Intervention supprimée."}});
                             });
}

}  // namespace nivoka
