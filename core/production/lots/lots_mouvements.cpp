/*
 * Moves a running batch to another pond, closes it or deletes it, and lists the ponds it may move
 * to. Transfer and closing both go through `modifierLotEnCours`, which checks the stored batch,
 * lets the command's own callback check and edit it, and turns the outcome into a reply. Deletion
 * has its own check, which counts the records naming the batch in five other collections. A
 * callback answers with a refusal text, or with nullopt to let the write go on, so the rules are
 * checked on the very record being changed.
 */
#include "production/lots/lots_mouvements.h"

#include <algorithm>
#include <array>
#include <functional>

#include "api/table_commandes.h"
#include "production/bassins/bassins.h"
#include "production/bassins/bassins_index.h"
#include "production/bassins/bassins_options.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/lots/lots.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/identifiants.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

constexpr const char* kLotIntrouvable = "Lot introuvable : modification refusée.";
constexpr const char* kPasEnCours = "Seul un lot en cours peut être transféré ou clôturé.";
constexpr const char* kAutreBassin = "Choisissez un autre bassin actif.";
constexpr const char* kDateTransfert = "Date de transfert invalide.";
constexpr const char* kDateCloture = "Date de clôture invalide.";
constexpr const char* kIssueInconnue = "Issue de clôture inconnue : choisissez « Perdu » ou « Récolté ».";

// A move or an end dated before the batch entered its current pond would rewrite its history.
bool dateDeMouvementValide(const std::string& date, const Json& lot, std::string_view aujourdhui) {
  // Dates are compared as text, which is chronological for YYYY-MM-DD, and both ends are allowed.
  // For a batch that entered its pond on 2024-03-05, that day is accepted and 2024-03-04 is
  // refused.
  return estDateValide(date) && date <= aujourdhui && date >= champTexte(lot, "dateEmpoissonnement") &&
         date >= dateEntreeBassinActuel(lot);
}

// Changes the running batch of that `id` in its row, the others untouched: `changer` edits it or answers
// why it refuses; the batch's code and its new form reach `message`.
Json modifierLotEnCours(Contexte& contexte, std::string_view id,
                        const std::function<std::optional<std::string>(Json&)>& changer,
                        const std::function<std::string(const Json&)>& message) {
  // The tests run in order, before `changer` sees the record: it can count on a used batch that is
  // still running.
  const Modification modification = modifierEnregistrement(contexte.magasin, contexte.horloge, *cleDe("lots"),
                                                           id, [&](Json& lot) -> std::optional<std::string> {
                                                             // A record without a text `nom` is not a used batch,
                                                             // so it gets the same answer as an unknown id.
                                                             if (!aUnNom(lot))
                                                               return std::string(kLotIntrouvable);
                                                             if (!estEnCours(lot))
                                                               return std::string(kPasEnCours);
                                                             return changer(lot);
                                                           });
  return reponseModification(modification, {kLotsIllisibles, kLotIntrouvable, kEchecSauvegardeLots},
                             [&](const Json& lot) {
                               // `message` gets the batch after `changer` has edited it, so it may
                               // also use what `changer` left in the caller's variables.
                               return reponseOk({{"message", message(lot)}});
                             });
}

// Counts the records of a collection that name the batch, from its derived table's batch index;
// nullopt when the collection is unreadable.
std::optional<long long> nombreLies(const Magasin& magasin, std::string_view collection,
                                    std::string_view lotId) {
  // `cleDe` is dereferenced unchecked: `collection` must be a known collection name.
  const std::string_view cle = *cleDe(collection);
  // With a derived table the count is a query; without one, every record is read and its `lotId`
  // compared.
  if (magasin.indexDe(cle)) return nombreOuColonneVaut(magasin, cle, "lot_id", lotId);
  const Lignes lues = lireLignes(magasin, cle);
  if (lues.erreur) return std::nullopt;
  return std::count_if(lues.lignes.begin(), lues.lignes.end(),
                       [&](const Json& ligne) { return champTexte(ligne, "lotId") == lotId; });
}

}  // namespace

// Only prepares the choice: `transfererLot` checks the pond again when the move is asked for.
Json destinationsTransfert(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const std::optional<Json> lot = enregistrementStocke(magasin, "lots", champTexte(arguments, "id"));
  if (!lot) return refus(kLotIntrouvable);
  // A page of the active ponds but its own, each with its state: a transfer may go to any but one in
  // its drying period.
  const std::string actuel = champTexte(*lot, "bassinId");
  // The batch's own pond is left out here, which is why its name is read separately below.
  const BassinsOfferts offerts = bassinsActifsOfferts(magasin, demandeOptions(arguments), actuel);
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  Json destinations = Json::array();
  for (const BassinLu& lu : offerts.bassins) {
    const Json bassin = lu.figures();
    const EtatBassin etat = etatBassin(bassin, offerts.occupations.de(lu.id), aujourdhui);
    // A drying pond stays in the list with its state in the label, but cannot be selected.
    destinations.push_back({{"valeur", lu.id},
                            {"libelle", libelleChoixBassin(bassin, etat)},
                            {"selectionnable", etat.libelle != kEnAssec}});
  }
  // The dash stands in when the batch's current pond is not found.
  const std::vector<BassinLu> sien = lireBassinsAuxIds(magasin, {actuel});
  return reponseOk({{"bassinActuel", sien.empty() ? "—" : sien.front().nom},
                    {"options", std::move(destinations)},
                    {"nombreTotal", offerts.nombreTotal},
                    {"aujourdhui", aujourdhui}});
}

Json transfererLot(Contexte& contexte, const Json& arguments) {
  const std::string versId = champTexte(arguments, "versBassinId");
  // Filled by the change and read by the message after it. Both lambdas hold it by reference,
  // which works because `modifierLotEnCours` has finished with them when it returns.
  std::string nomDestination;
  return modifierLotEnCours(
      contexte, champTexte(arguments, "id"),
      [&](Json& lot) -> std::optional<std::string> {
        // The one pond, and its occupation from the running batches' derived rows.
        const std::optional<Json> destination = enregistrementStocke(contexte.magasin, "bassins", versId);
        // Read before `bassinId` is overwritten below, since the transfer must record the pond
        // being left.
        const std::string actuel = champTexte(lot, "bassinId");
        // A missing pond is tested first, so `*destination` is only read when there is one.
        if (!destination || versId == actuel || champTexte(*destination, "statut") != kBassinActif) {
          return std::string(kAutreBassin);
        }
        // One value for both uses: the latest date allowed, and the day on which the pond's state
        // is judged, whatever the date of the transfer.
        const std::string aujourdhui = dateDuJour(contexte.horloge);
        const std::string date = champTexte(arguments, "date");
        if (!dateDeMouvementValide(date, lot, aujourdhui)) return std::string(kDateTransfert);
        const std::vector<std::string> ids = {versId};
        const EtatBassin etat =
            etatBassin(*destination, OccupationsBassins::lire(contexte.magasin, &ids).de(versId), aujourdhui);
        if (etat.libelle == kEnAssec) return "Bassin de destination en assec : " + etat.detail + ".";

        // Works on a copy, as `transfertsDe` gives a const list. Adding at the end keeps the moves
        // oldest first, because the date check refuses a day before the last transfer.
        Json transferts = transfertsDe(lot);
        transferts.push_back({{"id", nouvelIdentifiant()},
                              {"date", date},
                              {"deBassinId", actuel},
                              {"versBassinId", versId},
                              {"motif", sansBlancs(champTexte(arguments, "motif"))}});
        lot["transferts"] = std::move(transferts);
        // Must change together with the list: after a first move from A to B, `bassinId` is B and
        // the last transfer's `versBassinId` is B, while `bassinInitial` still finds A in its
        // `deBassinId`.
        lot["bassinId"] = versId;
        lot["updatedAt"] = horodatageIso(contexte.horloge.maintenant());
        nomDestination = champTexte(*destination, "nom");
        return std::nullopt;
      },
      [&](const Json& lot) { return champTexte(lot, "code") + " transféré vers " + nomDestination + "."; });
}

Json cloturerLot(Contexte& contexte, const Json& arguments) {
  const std::string issue = champTexte(arguments, "issue");
  return modifierLotEnCours(
      contexte, champTexte(arguments, "id"),
      [&](Json& lot) -> std::optional<std::string> {
        // The outcome must match one of the allowed texts exactly, as it is stored unchanged as
        // the batch's status.
        if (std::find(kIssuesCloture.begin(), kIssuesCloture.end(), issue) == kIssuesCloture.end())
          return std::string(kIssueInconnue);
        const std::string date = champTexte(arguments, "date");
        if (!dateDeMouvementValide(date, lot, dateDuJour(contexte.horloge))) return std::string(kDateCloture);
        // Neither allowed outcome is "En cours", so from here on `modifierLotEnCours` refuses to
        // move or close this batch again.
        lot["statut"] = issue;
        lot["dateFin"] = date;
        lot["updatedAt"] = horodatageIso(contexte.horloge.maintenant());
        const std::string motif = sansBlancs(champTexte(arguments, "motif"));
        // The reason is added after earlier notes, never in their place: "RAS" with the reason
        // "panne" gives "RAS · Clôture : panne", and without earlier notes just "Clôture : panne".
        // A blank reason leaves the notes as they were.
        if (!motif.empty()) {
          const std::string avant = champTexte(lot, "observations");
          lot["observations"] = avant + (avant.empty() ? "" : " · ") + "Clôture : " + motif;
        }
        return std::nullopt;
      },
      [&](const Json& lot) {
        return champTexte(lot, "code") + " clôturé (" + minusculesFr(issue) + "). Le bassin passe en assec.";
      });
}

Json supprimerLot(Contexte& contexte, const Json& arguments) {
  struct Lien {
    std::string_view collection;
    std::string_view nom;  // as the refusal names an unreadable collection
    std::string_view libelle;
  };
  // The labels are pieces of one sentence, so their order matters and the last one closes it. Two
  // health records and one harvest give "2 soin(s), 0 échantillonnage(s), 0 ration(s), 1
  // récolte(s) et 0 vente(s) liés."
  constexpr std::array<Lien, 5> kLiens = {
      {{"sante", "des soins", " soin(s), "},
       {"echantillonnages", "des échantillonnages", " échantillonnage(s), "},
       {"distributions", "des rations", " ration(s), "},
       {"production", "des récoltes", " récolte(s) et "},
       {"ventes", "des ventes", " vente(s) liés. Clôturez le lot à la place."}}};
  constexpr const char* kIntrouvable = "Lot introuvable.";
  // The batch taken out of its row, the others untouched, once nothing names it.
  const auto verifier = [&](const Json& lot) -> std::optional<std::string> {
    // Same text as for an unknown id, so both cases read alike.
    if (!aUnNom(lot)) return std::string(kIntrouvable);
    const std::string id = champTexte(lot, "id");
    std::string raison = "Suppression refusée : ";
    bool lie = false;
    for (const Lien& lien : kLiens) {
      // An unreadable collection may name the batch: the deletion waits until it can be read.
      const auto nombre = nombreLies(contexte.magasin, lien.collection, id);
      if (!nombre)
        return "Suppression refusée : la liste enregistrée " + std::string(lien.nom) + " est illisible.";
      // The loop goes on after a first link is found: the refusal shows all five counts, and an
      // unreadable collection further on is still reported instead of them.
      lie = lie || *nombre > 0;
      raison += std::to_string(*nombre) + std::string(lien.libelle);
    }
    if (lie) return raison;
    return std::nullopt;
  };
  // `verifier` decides on the stored record: any text it returns stops the deletion, and nullopt
  // lets it proceed.
  const Modification suppression = supprimerEnregistrement(contexte.magasin, contexte.horloge, *cleDe("lots"),
                                                           champTexte(arguments, "id"), verifier);
  return reponseModification(suppression, {kLotsIllisibles, kIntrouvable, kEchecSauvegardeLots},
                             [](const Json&) {
                               return reponseOk({{"message", "Lot supprimé."}});
                             });
}

}  // namespace nivoka
