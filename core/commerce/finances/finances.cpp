/*
 * Creates, edits and deletes cash book entries, and lets other modules book their own. A typed
 * entry passes refusDeSaisie, then is either put at the head of the list or laid over the stored
 * entry of the same id. The form's creation and ajouterEcritureFinance share
 * ajouterEnTeteDesFinances and differ in how the next code is drawn. Edits and deletions ask
 * estProtegee first, which needs the payments as well as the entry itself. Nothing here commits:
 * the writes belong to the transaction of the running command.
 */
#include "commerce/finances/finances.h"

#include <algorithm>
#include <cmath>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "commerce/ventes/encaissements.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/codes.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/identifiants.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// One message for two faults, also given to the argument declarations at the end so that both
// answer alike.
constexpr const char* kLibelleEtMontant = "Libellé et montant positif obligatoires";
constexpr const char* kMontantEntier = "Le montant doit être un nombre entier de FCFA.";
constexpr const char* kTypeInvalide = "Type d’opération invalide";
constexpr const char* kDateInvalide = "Date de l’opération invalide";
constexpr const char* kOperationIntrouvable = "Opération introuvable";
constexpr const char* kModificationInterdite = "Écriture liée à un autre module : modification interdite";
constexpr const char* kSuppressionInterdite = "Écriture liée à un autre module : suppression interdite";

// The form's texts, in the order a new entry holds them; `montant` comes between categorie and
// modePaiement.
constexpr std::array<const char*, 6> kChampsTexte = {"type",      "dateOperation", "libelle",
                                                     "categorie", "modePaiement",  "observations"};

std::string_view cleFinances() { return *cleDe("finances"); }

// Copies the known fields only, so anything else the form sends is dropped before it reaches the
// store. The amount arrives already converted: "12500" typed is stored as the number 12500.
Json champsDuFormulaire(const Json& saisie, double montant) {
  Json champs = Json::object();
  for (const char* champ : kChampsTexte) {
    champs[champ] = champTexte(saisie, champ);
    // `champ` is a const char*, so comparing it directly with the literal would compare addresses;
    // the view compares the text.
    if (std::string_view(champ) == "categorie") champs["montant"] = montant;
  }
  return champs;
}

// Checks of a typed entry, in order; the refusal's message, or nothing.
std::optional<std::string> refusDeSaisie(const Json& saisie, std::optional<double> montant) {
  // An amount that is not a number counts as 0, which this same message refuses.
  if (sansBlancs(champTexte(saisie, "libelle")).empty() || !montant || *montant <= 0) {
    return kLibelleEtMontant;
  }
  // "12,5" is read as 12.5, whose floor is 12, hence refused. Zero and negative amounts are gone
  // by now, so only the upper bound is left to check.
  if (*montant != std::floor(*montant)) return kMontantEntier;
  if (depasse(*montant, kBorneMontant)) return messageBorne("Montant", kBorneMontant);
  const std::string type = champTexte(saisie, "type");
  if (std::find(kTypesOperation.begin(), kTypesOperation.end(), type) == kTypesOperation.end()) {
    return kTypeInvalide;
  }
  if (!estDateValide(champTexte(saisie, "dateOperation"))) return kDateInvalide;
  return std::nullopt;
}

// A new entry put first without the cash book being read, its code drawn from the stored code numbers:
// every module that books an entry pays for one row. Answers the refusal, or nullptr once written.
const char* ajouterEnTeteDesFinances(Contexte& contexte, Json& ecriture,
                                     std::string (*codeSuivantDe)(const Magasin&, std::string_view,
                                                                  std::string_view)) {
  // Checked before anything is added to `ecriture`, so an unreadable book is left untouched and
  // uses up no code.
  if (listeIllisible(contexte.magasin, cleFinances())) return kFinancesIllisibles;
  // Set on the caller's own object, which then holds the entry as written. Being assigned last,
  // these three keys follow the form's fields in a new entry and replace any value already there.
  ecriture["id"] = nouvelIdentifiant();
  ecriture["code"] = codeSuivantDe(contexte.magasin, cleFinances(), "FIN");
  ecriture["createdAt"] = horodatageIso(contexte.horloge.maintenant());
  // nullptr means success here; callers test the pointer and treat a non-null one as the refusal.
  return ajouterEnTete(contexte.magasin, contexte.horloge, cleFinances(), ecriture) ? nullptr
                                                                                    : kRienEnregistre;
}

Json enregistrer(Contexte& contexte, const Json& arguments) {
  const Json& saisie = objetSaisi(arguments, "operation");
  const auto montant = nombreSaisiDe(saisie, "montant");
  // Must come before `*montant` is used: passing these checks is what guarantees that the amount
  // holds a value.
  if (const auto message = refusDeSaisie(saisie, montant)) return refus(*message);

  const Json champs = champsDuFormulaire(saisie, *montant);
  const std::string id = champTexte(arguments, "id");
  if (id.empty()) {
    Json operation = champs;
    if (const char* echec = ajouterEnTeteDesFinances(contexte, operation, codeSuivantChiffresStocke))
      return refus(echec);
    return reponseOk({{"operation", operation}, {"message", "Opération financière enregistrée"}});
  }
  const Modification modification =
      modifierEnregistrement(contexte.magasin, contexte.horloge, cleFinances(), id,
                             [&](Json& stockee) -> std::optional<std::string> {
                               // Judged on the stored entry, not on what the form sent, so a
                               // request cannot lift the protection by leaving out the origin. The
                               // payments are read again each time, because an entry may be
                               // protected by a payment alone.
                               if (estProtegee(stockee, financesNommeesParEncaissements(contexte.magasin)))
                                 return kModificationInterdite;
                               // id, code, createdAt, origine and fields this version does not know stay as
                               // stored.
                               for (const auto& [champ, valeur] : champs.items()) stockee[champ] = valeur;
                               // No message lets the edit go through; a message stops it and
                               // becomes the answer.
                               return std::nullopt;
                             });
  return reponseModification(
      modification, {kFinancesIllisibles, kOperationIntrouvable, kRienEnregistre}, [](const Json& operation) {
        return reponseOk({{"operation", operation}, {"message", "Opération financière modifiée"}});
      });
}

Json supprimer(Contexte& contexte, const Json& arguments) {
  const Modification suppression =
      supprimerEnregistrement(contexte.magasin, contexte.horloge, cleFinances(), champTexte(arguments, "id"),
                              [&](const Json& operation) -> std::optional<std::string> {
                                // Same test as for an edit: deleting the entry would leave the
                                // payment's financeId pointing at nothing.
                                if (estProtegee(operation, financesNommeesParEncaissements(contexte.magasin)))
                                  return kSuppressionInterdite;
                                return std::nullopt;
                              });
  return reponseModification(suppression, {kFinancesIllisibles, kOperationIntrouvable, kRienEnregistre},
                             [](const Json&) {
                               return reponseOk({{"message", "Opération financière supprimée"}});
                             });
}

}  // namespace

// Takes its own copy, completes it and answers it. The fields are not checked as the form's are:
// the calling module answers for the type, the date and the amount.
Resultat<Json> ajouterEcritureFinance(Contexte& contexte, Json ecriture) {
  if (const char* echec = ajouterEnTeteDesFinances(contexte, ecriture, codeSuivantStocke))
    return Refus{echec};
  return ecriture;
}

// Empty ids are left out, so payments without an entry protect nothing.
std::set<std::string> financesNommeesParEncaissements(const Magasin& magasin) {
  std::set<std::string> nommees;
  for (const auto& encaissement : lireCollection(magasin, *cleDe("encaissements"))) {
    if (auto id = champTexte(encaissement, "financeId"); !id.empty()) nommees.insert(id);
  }
  return nommees;
}

// Either reason is enough: an origin such as "Achat ACH-0001", or an id found in `nommees`. An
// `origine` stored as "" counts as none, so such an entry stays free unless a payment names it.
bool estProtegee(const Json& operation, const std::set<std::string>& nommees) {
  if (!champTexte(operation, "origine").empty()) return true;
  const std::string id = champTexte(operation, "id");
  return !id.empty() && nommees.contains(id);
}

void enregistrerCommandesFinances(TableCommandes& table) {
  table.enregistrer("finances.lire", {{texte("recherche"), texte("type"), nombre("limite")}},
                    [](Contexte& contexte, const Json& arguments) {
                      return reponseOk(vueFinances(contexte, champTexte(arguments, "recherche"),
                                                   champTexte(arguments, "type"), limitePage(arguments)));
                    });
  // These three fields carry the messages of refusDeSaisie, so a fault caught in the arguments
  // reads the same as one caught by the handler.
  std::vector<Argument> champs = champsTextes(kChampsTexte);
  for (Argument& champ : champs) {
    if (champ.nom == "libelle") champ.refus = kLibelleEtMontant;
    if (champ.nom == "type") champ.refus = kTypeInvalide;
    if (champ.nom == "dateOperation") champ.refus = kDateInvalide;
  }
  // Last here but after categorie in a stored entry: this order only declares arguments, and
  // champsDuFormulaire sets the stored one.
  champs.push_back(nombre("montant", kLibelleEtMontant));
  table.enregistrer("finances.enregistrer",
                    {{texte("id", kOperationIntrouvable), objet("operation", std::move(champs))}},
                    enregistrer);
  table.enregistrer("finances.supprimer", {{texte("id", kOperationIntrouvable)}}, supprimer);
}

}  // namespace nivoka
