#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "api/resultat.h"
#include "stockage/json_texte.h"

namespace nivoka {

// The fields of an entry's edit form, as the cash book answers them for each row.
inline constexpr std::array<std::string_view, 7> kChampsOperation = {
    "type", "dateOperation", "libelle", "categorie", "montant", "modePaiement", "observations"};

struct Contexte;
class Magasin;
class TableCommandes;

inline constexpr std::array<std::string_view, 2> kTypesOperation = {"Recette", "Dépense"};
inline constexpr std::array<std::string_view, 13> kCategoriesFinancieres = {"Vente de poissons",
                                                                            "Vente d'alevins",
                                                                            "Vente de produits transformés",
                                                                            "Aliment",
                                                                            "Santé et traitements",
                                                                            "Achat d'alevins",
                                                                            "Main-d’œuvre",
                                                                            "Énergie et pompage",
                                                                            "Transport",
                                                                            "Matériel",
                                                                            "Services",
                                                                            "Vente",
                                                                            "Autre"};
inline constexpr std::array<std::string_view, 4> kModesPaiement = {"Espèces", "Mobile Money", "Virement",
                                                                   "Autre"};
// Said of a payment mode that is not one of the offered ones (a purchase, a sale, a payment).
inline constexpr const char* kModePaiementInvalide = "Mode de paiement invalide";

inline constexpr const char* kFinancesIllisibles =
    "Le registre des finances enregistré est illisible : rien n'a été enregistré.";

// Adds an entry written by another module (payment, purchase, costed treatment) to the cash book, inside
// the calling command's transaction: a new `id`, the next "FIN" code (codeSuivant) and `createdAt` = now
// are added to `ecriture` (which holds type, dateOperation, libelle, categorie, montant, modePaiement,
// observations and, to protect it, `origine`), and it is written first in the list.
// Answers the entry as written, or a refusal: kFinancesIllisibles when the stored list cannot be read
// (it is never replaced), kRienEnregistre when the write is refused. The caller decides what it says.
Resultat<Json> ajouterEcritureFinance(Contexte& contexte, Json ecriture);

// The `financeId` of every stored payment.
std::set<std::string> financesNommeesParEncaissements(const Magasin& magasin);

// An entry is protected when it has a non-empty `origine` or a payment names it (`nommees`, above): it
// is neither edited nor deleted.
bool estProtegee(const Json& operation, const std::set<std::string>& nommees);

// What the "Finances" screen shows in one answer: entries matching the search and the type filter
// ("Toutes", "Recette", "Dépense"), the figure cards over all entries, the choices and a new form.
// The newest `limite` matching rows, with the count of all of them (`nombreLignes`).
Json vueFinances(Contexte& contexte, std::string_view recherche, std::string_view type, size_t limite);

// finances.lire {recherche, type}
//   → {operations:[{operation, protegee}], nombreOperations, cartes:{recettes, depenses, solde,
//      operations, protegees}, choix:{types, categories, modesPaiement}, nouvelle:{…form defaults},
//      avertissement: the warning when the stored cash book is unreadable, else null}
// finances.enregistrer {id?, operation:{type, dateOperation, libelle, categorie, montant,
//      modePaiement, observations}} → {operation, message}   (no id: creation)
// finances.supprimer {id} → {message}
void enregistrerCommandesFinances(TableCommandes& table);

}  // namespace nivoka
