/*
 * Records spawnings, their hatching and their deletion. Each handler reads the whole register,
 * checks the request against the stored records, changes the list in memory and writes it back
 * whole. A spawning starts as "En attente", receives one outcome once, and can no longer be
 * deleted when it has a batch. The read and write helpers also serve the command that creates the
 * batch.
 */
#include "sante/ecloserie/ecloserie_saisie.h"

#include <algorithm>
#include <cmath>

#include "api/table_commandes.h"
#include "sante/ecloserie/ecloserie.h"
#include "sante/geniteurs/geniteurs.h"
#include "sante/interventions/interventions.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/identifiants.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// Rejects an absent number as well as a negative or fractional one: 0 and 12 pass, -1 and 2.5 do
// not. After a true result the caller may dereference the optional.
bool estEntierPositif(const std::optional<double>& nombre) {
  return nombre && *nombre >= 0 && std::floor(*nombre) == *nombre;
}

}  // namespace

// Returns nullopt when the register cannot be read, which callers must not confuse with an empty
// list: writing back from an empty one would erase the stored spawnings.
std::optional<Json> lirePontesModifiables(const Magasin& magasin) {
  Lignes lues = lireElements(magasin, *cleDe("reproduction"));
  if (lues.erreur) return std::nullopt;
  return std::move(lues.lignes);
}

// Writes `pontes` as the whole collection, so callers must pass the full list from
// lirePontesModifiables, never a selection. On false they refuse the command.
bool ecrirePontes(Contexte& contexte, const Json& pontes) {
  return ecrireCollection(contexte.magasin, contexte.horloge, *cleDe("reproduction"), pontes);
}

Json enregistrerPonte(Contexte& contexte, const Json& arguments) {
  const Json& formulaire = objetSaisi(arguments, "ponte");
  auto pontes = lirePontesModifiables(contexte.magasin);
  if (!pontes) return refus(kEchecSauvegardeEcloserie);
  // `femelle` and `male` point into this array, so it must stay alive and unchanged while they are
  // used.
  const Json geniteurs = lireCollection(contexte.magasin, *cleDe("geniteurs"));
  const std::string femelleId = champTexte(formulaire, "femelleId");
  const Json* femelle = trouverParId(geniteurs, femelleId);
  // The null test comes first because the two others dereference the pointer.
  if (!femelle || !estFemelle(*femelle) || !estActif(*femelle))
    return refus("Choisissez une femelle géniteur active.");
  const std::string maleId = champTexte(formulaire, "maleId");
  // The male is optional, and an empty id is stored as it is. A male that is named must exist,
  // have the right sex and carry the same species value as the female.
  if (!maleId.empty()) {
    const Json* male = trouverParId(geniteurs, maleId);
    if (!male || champTexte(*male, "sexe") != kMale ||
        champTexte(*male, "espece") != champTexte(*femelle, "espece"))
      return refus("Le mâle doit être de la même espèce que la femelle.");
  }
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const std::string datePonte = champTexte(formulaire, "datePonte");
  // Today is accepted. The check also matters further down, because an unreadable laying date
  // would give an empty expected hatching date.
  if (!estDateValide(datePonte) || datePonte > aujourdhui)
    return refus("La date de ponte ne peut pas être dans le futur.");
  const auto oeufs = nombreFormulaire(formulaire, "nbOeufs", 0.0);
  const auto poids = nombreFormulaire(formulaire, "poidsOeufs", 0.0);
  // Eggs must be a whole number while the weight may have decimals; zero is accepted for both.
  if (!estEntierPositif(oeufs) || !poids || *poids < 0)
    return refus("Nombre d’œufs (entier) et poids positifs.");
  if (depasse(*oeufs, kBorneQuantite)) return refus(messageBorne("Nombre d’œufs estimé", kBorneQuantite));
  if (depasse(*poids, kBornePoidsEchantillon))
    return refus(messageBorne("Poids des œufs", kBornePoidsEchantillon));
  // A female may have one spawning in incubation at a time. Entries without an id are passed over:
  // the hatching command finds its spawning by id, so such an entry could block the female for
  // good.
  for (const Json& ponte : *pontes) {
    if (!champTexte(ponte, "id").empty() && champTexte(ponte, "femelleId") == femelleId &&
        champTexte(ponte, "issue") == kEnAttente)
      return refus("Cette femelle a déjà une ponte en incubation : enregistrez d’abord l’éclosion.");
  }
  std::string methode = champTexte(formulaire, "methode");
  // An unknown or empty method is not refused; the first of the list is stored instead.
  if (!estParmi(kMethodesPonte, methode)) methode = kMethodesPonte[0];

  // Worked out from the stored register before the new entry is added, and kept for the message.
  const std::string code = codeSuivantStocke(contexte.magasin, *cleDe("reproduction"), "PON");
  const std::string prevue = dateEclosionPrevue(datePonte, femelle->value("espece", Json()));
  // The newest spawning goes first. The empty `dateEclosion` and `lotId` and the zero counts are
  // filled later: hatching sets the date and the larvae, putting in a batch sets the fry and the
  // batch id.
  pontes->insert(pontes->begin(), Json{{"id", nouvelIdentifiant()},
                                       {"code", code},
                                       {"createdAt", horodatageIso(contexte.horloge.maintenant())},
                                       {"femelleId", femelleId},
                                       {"maleId", maleId},
                                       {"methode", methode},
                                       {"datePonte", datePonte},
                                       {"poidsOeufs", *poids},
                                       {"nbOeufs", *oeufs},
                                       {"dateEclosionPrevue", prevue},
                                       {"dateEclosion", ""},
                                       {"issue", kEnAttente},
                                       {"nbLarves", 0},
                                       {"nbAlevins", 0},
                                       {"lotId", ""},
                                       {"observations", sansBlancs(champTexte(formulaire, "observations"))}});
  if (!ecrirePontes(contexte, *pontes)) return refus(kEchecSauvegardeEcloserie);
  return reponseOk({{"message", code + " enregistrée · éclosion prévue le " + formatDateFr(prevue) + "."}});
}

Json enregistrerEclosion(Contexte& contexte, const Json& arguments) {
  auto pontes = lirePontesModifiables(contexte.magasin);
  if (!pontes) return refus(kEchecSauvegardeEcloserie);
  Json* ponte = trouverParId(*pontes, champTexte(arguments, "id"));
  if (!ponte) return refus(kPonteIntrouvable);
  // A second hatching would overwrite the larvae of a spawning already nursed or put in a batch.
  if (champTexte(*ponte, "issue") != kEnAttente)
    return refus("Éclosion déjà enregistrée : cette ponte n’est plus en incubation.");
  const std::string date = champTexte(arguments, "dateEclosion");
  // Hatching on the laying day is accepted: for a laying on 2025-03-04, the 3rd is refused and the
  // 4th passes.
  if (!estDateValide(date) || date > dateDuJour(contexte.horloge) || date < champTexte(*ponte, "datePonte"))
    return refus("Date d’éclosion invalide.");
  const std::string issue = champTexte(arguments, "issue");
  if (!estParmi(kIssuesEclosion, issue)) return refus("Issue de l’éclosion invalide.");
  const bool echec = issue == kEchec;
  // A failure is stored with 0 larvae whatever count was sent, so that path needs no number from
  // the form.
  const auto larves = echec ? std::optional<double>(0) : nombreFormulaire(arguments, "nbLarves");
  // For the two other outcomes at least one larva is required; zero has to be declared as a
  // failure. Past this test `larves` holds a value on both paths.
  if (!echec && (!estEntierPositif(larves) || *larves < 1))
    return refus("Indiquez le nombre de larves écloses (estimation).");
  if (depasse(*larves, kBorneQuantite)) return refus(messageBorne("Larves écloses", kBorneQuantite));
  const double oeufs = nombreLu(*ponte, "nbOeufs");
  // The eggs are a ceiling only when they were counted: with 500 eggs, 500 larvae pass and 501 are
  // refused; with 0 recorded there is no such limit.
  if (oeufs > 0 && *larves > oeufs) return refus("Plus de larves que d’œufs : vérifiez les chiffres.");
  (*ponte)["dateEclosion"] = date;
  (*ponte)["issue"] = issue;
  (*ponte)["nbLarves"] = *larves;
  const std::string code = champTexte(*ponte, "code");
  if (!ecrirePontes(contexte, *pontes)) return refus(kEchecSauvegardeEcloserie);
  if (echec) return reponseOk({{"message", code + " clôturée : échec."}});
  return reponseOk({{"message", code + " : " + formatNombre(*larves, 0) + " larves en alevinage."}});
}

// Works in two calls. Without `confirme` the reply is ok but holds only the question, and nothing
// is written. The confirmed call reads the register again, so a batch created in between still
// prevents the deletion.
Json supprimerPonte(Contexte& contexte, const Json& arguments) {
  auto pontes = lirePontesModifiables(contexte.magasin);
  if (!pontes) return refus(kEchecSauvegardeEcloserie);
  const Json* ponte = trouverParId(*pontes, champTexte(arguments, "id"));
  if (!ponte) return refus(kPonteIntrouvable);
  if (aUnLot(*ponte)) return refus("Ponte liée à un lot d’alevins : suppression refusée.");
  if (!booleenSaisi(arguments, "confirme")) {
    // The broodstock is read only to name the female in the question; the confirmed call does not
    // need it.
    const Json geniteurs = lireCollection(contexte.magasin, *cleDe("geniteurs"));
    const Json* femelle = trouverParId(geniteurs, champTexte(*ponte, "femelleId"));
    return reponseOk(
        {{"confirmation",
          {{"titre", "Supprimer " + champTexte(*ponte, "code") + " ?"},
           {"texte", "La ponte de " + libelleGeniteur(femelle) + " sera supprimée de cet ordinateur."}}}});
  }
  // Matches by address, not by id, so exactly the element checked above is removed. `ponte` points
  // into this array: nothing may insert or erase between the lookup and this line, and the pointer
  // must not be used afterwards.
  pontes->erase(std::find_if(pontes->begin(), pontes->end(), [&](const Json& e) { return &e == ponte; }));
  if (!ecrirePontes(contexte, *pontes)) return refus(kEchecSauvegardeEcloserie);
  return reponseOk({{"message", "Ponte supprimée."}});
}

}  // namespace nivoka
