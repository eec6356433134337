/*
 * Records payments against sales, together with the matching income entry in the finance list, and
 * finishes payments that a restored journal left half done. Reading and confirming both start by
 * replaying that journal, so neither works on a half-written pair. Confirming then checks the
 * sale, the balance, the date and the mode before it builds two records that share one finance id
 * and puts them at the head of their lists. Refusals are returned as French messages, and those
 * made during validation come before any of the new payment's records is written.
 */
#include "commerce/ventes/encaissements.h"

#include <cmath>

#include "api/table_commandes.h"
#include "commerce/finances/finances.h"
#include "commerce/ventes/ventes.h"
#include "commerce/ventes/ventes_commandes.h"
#include "stockage/cles.h"
#include "stockage/codes.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/identifiants.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kRepriseEnAttente = "Reprise en attente : redémarrez avant un autre paiement";
// Covers several causes: an amount that is missing, fractional, zero, negative or above the
// balance, and a balance that is not itself a whole number.
constexpr const char* kMontantRefuse = "Montant refusé : vérifiez le solde restant";
constexpr const char* kDatePaiementInvalide = "Date de paiement invalide";
constexpr const char* kModeInvalide = "Mode de paiement invalide";
constexpr const char* kVenteIntrouvable = "Vente introuvable";
constexpr const char* kReferenceUtilisee = "Référence financière déjà utilisée : opération refusée";
// One transaction holds the payment and its entry: a failed write leaves neither, so the user may confirm
// again.
constexpr const char* kAucunEncaissement =
    "Enregistrement impossible : aucun encaissement n'a été enregistré. Vous pouvez réessayer.";

// These three helpers dereference the result of cleDe without a test, so the names given here must
// stay among the known keys.
std::string_view cleJournal() { return *cleDe("journalEncaissement"); }
std::string_view cleEncaissements() { return *cleDe("encaissements"); }
std::string_view cleFinancesStockees() { return *cleDe("finances"); }

// A usable journal has both halves as objects with non-empty ids, and the payment's `financeId`
// must equal the operation's `id`. A payment with `financeId` "F1" next to an operation "F2" is
// rejected, as replaying it would store a payment linked to the wrong entry.
bool journalUtilisable(const Json& journal) {
  const Json paiement = journal.value("paiement", Json());
  const Json operation = journal.value("operation", Json());
  if (!paiement.is_object() || !operation.is_object()) return false;
  const std::string id = champTexte(paiement, "id");
  const std::string operationId = champTexte(operation, "id");
  return !id.empty() && !operationId.empty() && champTexte(paiement, "financeId") == operationId;
}

// The sale of that id (the first stored), found through the sales' id index, not the whole register.
std::optional<Json> venteStockee(const Magasin& magasin, const std::string& id) {
  auto trouvees = enregistrementsAuxIds(magasin, *cleDe("ventes"), {id});
  auto vente = trouvees.find(id);
  if (vente == trouvees.end() || !vente->second.is_object()) return std::nullopt;
  // Fills in the default nature on the copy in memory, so later steps can rely on the field; the
  // stored sale is not changed.
  if (!vente->second.contains("nature")) vente->second["nature"] = kNatureProduit;
  // The explicit move is needed because a member of a map entry is not moved implicitly on return;
  // without it the whole record would be copied.
  return std::move(vente->second);
}

// The sale's own payments, those a screen counts, through the payments' sale index.
Json encaissementsDeLaVente(const Magasin& magasin, const std::string& venteId) {
  // The index supplies the row positions, and just those rows are then loaded from the payments
  // list. Ordering by `rang` keeps the stored order.
  Lecture siens(magasin,
                "SELECT rang FROM index_encaissements WHERE vente_id = ?1 AND objet = 1 ORDER BY rang");
  siens.lier(1, venteId);
  std::vector<long long> rangs;
  while (siens.suivante()) rangs.push_back(siens.entier(0));
  Json valides = Json::array();
  for (Json& encaissement : lireElementsAuxRangs(magasin, cleEncaissements(), rangs)) {
    // The index selects by sale, not by validity, so this test is still needed before a payment
    // counts towards the balance.
    if (encaissementValide(encaissement)) valides.push_back(std::move(encaissement));
  }
  return valides;
}

bool modeConnu(const std::string& mode) {
  for (std::string_view connu : kModesEncaissement) {
    if (connu == mode) return true;
  }
  return false;
}

}  // namespace

// An empty optional means that nothing is pending any more; a value is the error text. Callers
// that test the result as a condition are testing for failure.
std::optional<std::string> rejouerJournalEncaissement(Contexte& contexte) {
  if (!contexte.magasin.lire(cleJournal())) return std::nullopt;
  const std::optional<Json> journal = lireObjet(contexte.magasin, cleJournal());
  if (!journal || !journalUtilisable(*journal)) return kJournalEncaissementInvalide;
  const Json& paiement = (*journal)["paiement"];
  const Json& operation = (*journal)["operation"];

  // Both lists are read and checked before the first write, so an unreadable finance list cannot
  // stop the replay after the payment has been added.
  const Lignes encaissements = lireElements(contexte.magasin, cleEncaissements());
  const Lignes finances = lireElements(contexte.magasin, cleFinancesStockees());
  if (encaissements.erreur || finances.erreur) return kRegistreInvalide;
  // The order matters: the journal is erased last, after both records are known to be present, so
  // a failure on the way leaves it for another attempt. If an earlier run stored the payment but
  // not the entry, the payment is found by id and skipped, the entry is added, and then the
  // journal goes.
  const bool ecrit = (trouverParId(encaissements.lignes, champTexte(paiement, "id")) ||
                      ajouterEnTete(contexte.magasin, contexte.horloge, cleEncaissements(), paiement)) &&
                     (trouverParId(finances.lignes, champTexte(operation, "id")) ||
                      ajouterEnTete(contexte.magasin, contexte.horloge, cleFinancesStockees(), operation)) &&
                     contexte.magasin.effacer(cleJournal());
  if (!ecrit) return kRienEnregistre;
  return std::nullopt;
}

std::optional<std::string> repriseEncaissementAuDemarrage(Contexte& contexte) {
  const auto erreur = rejouerJournalEncaissement(contexte);
  if (!erreur) return std::nullopt;
  return "Un encaissement resté inachevé n’a pas pu être repris (" + *erreur +
         "). Les nouveaux encaissements restent bloqués ; vos autres données sont intactes.";
}

Json lireEncaissements(Contexte& contexte) {
  Json valides = Json::array();
  // A returned value is an error, so a replay that stopped gives an empty list rather than a
  // partial one.
  if (rejouerJournalEncaissement(contexte)) return valides;
  const Lignes stockes = lireLignes(contexte.magasin, cleEncaissements());
  if (stockes.erreur) return valides;
  for (const Json& encaissement : stockes.lignes) {
    if (encaissementValide(encaissement)) valides.push_back(encaissement);
  }
  return valides;
}

// Checks run from the journal to the sale, the balance, the date, the mode and the finance code,
// and the first failure decides the message. The two new records are written at the very end.
Json confirmerEncaissement(Contexte& contexte, const Json& arguments) {
  Magasin& magasin = contexte.magasin;
  // A pending journal is completed first when it can be; one that cannot blocks every payment.
  rejouerJournalEncaissement(contexte);
  // Looks at the journal itself instead of the replay's result: whatever the reason, a journal
  // still present blocks the payment.
  if (magasin.lire(cleJournal())) return refus(kRepriseEnAttente);

  const std::optional<Json> vente = venteStockee(magasin, champTexte(arguments, "venteId"));
  if (!vente) return refus(kVenteIntrouvable);
  // An unreadable list would count as nothing paid and let an overpayment through.
  if (listeIllisible(magasin, cleEncaissements())) return refus(kEncaissementsIllisibles);
  const SituationVente situation =
      situationVente(*vente, encaissementsDeLaVente(magasin, champTexte(*vente, "id")));

  // The missing amount is tested first because the later conditions dereference it. With a balance
  // of 600, an amount of 600 is accepted and settles the sale, while 601, 0 and 99.5 are refused.
  const auto montant = nombreFormulaire(arguments, "montant");
  if (!montant || !estEntierExact(*montant) || *montant <= 0 || !estEntierExact(situation.solde) ||
      *montant > situation.solde) {
    return refus(kMontantRefuse);
  }
  const std::string date = champTexte(arguments, "date");
  if (!estDateValide(date)) return refus(kDatePaiementInvalide);
  const std::string mode = champTexte(arguments, "mode");
  if (!modeConnu(mode)) return refus(kModeInvalide);

  // Every stored entry counts for the next code, with or without a text `id`. Kept row by row, the
  // largest number is read from the rows' own numbers: the code that follows it is held by no entry.
  if (listeIllisible(magasin, cleFinancesStockees())) return refus(kFinancesIllisibles);
  std::string codeFinance;
  if (magasin.estListeEnLignes(cleFinancesStockees())) {
    codeFinance = codeSuivantChiffresStocke(magasin, cleFinancesStockees(), "FIN");
  } else {
    const Lignes finances = lireElements(magasin, cleFinancesStockees());
    codeFinance = codeSuivantChiffres(finances.lignes, "FIN");
    // Outside row storage the next code is compared with every entry's code, so a number already
    // held is refused instead of being given to two entries.
    for (const Json& entree : finances.lignes) {
      if (entree.is_object() && champTexte(entree, "code") == codeFinance) return refus(kReferenceUtilisee);
    }
  }

  // The clock is read once, so the payment and its income entry carry the same `createdAt`.
  const std::string maintenant = horodatageIso(contexte.horloge.maintenant());
  const std::string codeRecu = codeSuivantStocke(magasin, cleEncaissements(), "REC");
  // Generated before either record because both need it: it is the entry's `id` and the payment's
  // `financeId`, the link that journalUtilisable checks on a replay.
  const std::string financeId = nouvelIdentifiant();
  const std::string codeVente = champTexte(*vente, "code");
  const std::string client = champTexte(*vente, "client");
  const Json encaissement = {{"id", nouvelIdentifiant()},
                             {"code", codeRecu},
                             {"venteId", champTexte(*vente, "id")},
                             {"venteCode", codeVente},
                             {"montant", *montant},
                             {"mode", mode},
                             {"date", date},
                             {"createdAt", maintenant},
                             {"financeId", financeId},
                             {"financeCode", codeFinance}};
  // The income entry repeats the payment's amount, date and mode, and names the receipt code in
  // `libelle`, `observations` and `origine`, so it can be traced back from the finance list.
  const Json operation = {
      {"id", financeId},
      {"code", codeFinance},
      {"type", "Recette"},
      {"dateOperation", date},
      {"libelle", "Encaissement " + codeRecu + " · " + codeVente + " · " + client},
      {"categorie", categorieRecette(*vente)},
      {"montant", *montant},
      {"modePaiement", mode},
      {"observations", "Versement confirmé " + codeRecu + " pour " + codeVente + " — écriture protégée"},
      {"createdAt", maintenant},
      {"origine", "Encaissement " + codeRecu}};
  // Both lists keep every stored element as it is; the new records go first.
  if (!ajouterEnTete(magasin, contexte.horloge, cleEncaissements(), encaissement) ||
      !ajouterEnTete(magasin, contexte.horloge, cleFinancesStockees(), operation)) {
    // Reached when either write fails; if the first one does, the second is not attempted.
    return refus(kAucunEncaissement);
  }
  return reponseOk({{"encaissement", encaissement},
                    {"operation", operation},
                    {"message", codeRecu + " confirmé · " + formatNombre(*montant, 0) + " FCFA"}});
}

}  // namespace nivoka
