/*
 * Creates, edits, retires, reinstates and deletes breeder cards. Each command loads the whole
 * register, changes one element in memory and writes the whole list back, so an unreadable list
 * stops the command before any write. Creation and editing share one chain of checks, which also
 * normalises the form. Changing species or sex, and deleting, depend on no other register pointing
 * to the breeder; an exit or a reinstatement does not.
 */
#include "sante/geniteurs/geniteurs_saisie.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

#include "api/resultat.h"
#include "api/table_commandes.h"
#include "production/enregistrements.h"
#include "production/references/references.h"
#include "sante/geniteurs/geniteurs.h"
#include "sante/interventions/interventions.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/identifiants.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

constexpr const char* kIntrouvable = "Géniteur introuvable : modification refusée.";
constexpr const char* kHistoriqueLie = "Suppression refusée : historique lié.";
constexpr const char* kFicheIllisible = "La fiche du géniteur est illisible.";

// The stored elements, each in its place; nullopt when the stored list is unreadable.
std::optional<Json> lireRegistre(const Magasin& magasin) {
  // An error must not pass for an empty list: the commands write back what they read, and the
  // stored register would be replaced.
  Lignes lues = lireElements(magasin, *cleDe("geniteurs"));
  if (lues.erreur) return std::nullopt;
  return std::move(lues.lignes);
}

// Last step of the four commands: the success message leaves only once the whole list has been
// written.
Json ecrire(Contexte& contexte, const Json& liste, std::string message) {
  if (!ecrireCollection(contexte.magasin, contexte.horloge, *cleDe("geniteurs"), liste))
    return refus(kEchecSauvegardeGeniteurs);
  return reponseOk({{"message", std::move(message)}});
}

// Must fold exactly as verifier folds the typed identifier: " cl-f-012 " and "CL-F-012" both
// become "cl-f-012".
std::string identifiantCompare(const Json& geniteur) {
  return minusculesFr(sansBlancs(champTexte(geniteur, "identifiant")));
}

// The card's fields as they are stored, checked in order against the register and the ponds.
Resultat<Json> verifier(Contexte& contexte, const Json& formulaire, const Json& registre,
                        std::string_view id) {
  // The first failing check gives the message, so the order of the tests is what the user sees.
  // The result holds form fields only, without id, code, status or exit, which lets an edit merge
  // it over a stored card without touching those.
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const std::string identifiant = sansBlancs(champTexte(formulaire, "identifiant"));
  if (identifiant.empty()) return Refus{"L’identifiant (marque, étiquette ou puce) est obligatoire."};
  const std::string compare = minusculesFr(identifiant);
  // Exited breeders keep their identifier: a tag is never given twice.
  for (const Json& autre : registre) {
    // Skips the card being edited, which may keep its own identifier, and elements without an id.
    // On creation `id` is empty, so each card that has an id is compared.
    const std::string autreId = champTexte(autre, "id");
    if (!autreId.empty() && autreId != id && identifiantCompare(autre) == compare)
      return Refus{"Cet identifiant est déjà attribué à un autre géniteur."};
  }
  std::string fermeId = champTexte(formulaire, "fermeId");
  // Required even when a pond is chosen, although the pond's farm then replaces it below.
  if (estBlanc(fermeId)) return Refus{"Rattachez le géniteur à une ferme."};
  // Text that is not a number, such as "7abc", gives no value; "1250,5" gives 1250.5, and 0 is
  // accepted.
  const auto poids = nombreFormulaire(formulaire, "poids", 0.0);
  if (!poids || *poids < 0) return Refus{"Poids invalide."};
  if (depasse(*poids, kBornePoidsMoyen)) return Refus{messageBorne("Poids", kBornePoidsMoyen)};
  const std::string naissance = champTexte(formulaire, "dateNaissance");
  // Year-month-day texts sort as dates do, so a plain string comparison is enough once the date is
  // known to be valid. Today's date passes.
  if (!naissance.empty() && (!estDateValide(naissance) || naissance > aujourdhui))
    return Refus{"La date de naissance ne peut pas être dans le futur."};
  const std::string entree = champTexte(formulaire, "dateEntree");
  if (!entree.empty() && !estDateValide(entree)) return Refus{"Date d’entrée invalide."};
  // Checked only when both dates are given; entry on the day of birth is allowed.
  if (!entree.empty() && !naissance.empty() && entree < naissance)
    return Refus{"La date d’entrée doit suivre la date de naissance."};
  const std::string bassinId = champTexte(formulaire, "bassinId");
  std::optional<Json> bassin;
  // A breeder may have no pond; a missing pond and an inactive one get the same refusal.
  if (!bassinId.empty()) {
    bassin = enregistrementStocke(contexte.magasin, "bassins", bassinId);
    if (!bassin || champTexte(*bassin, "statut") != "Actif")
      return Refus{"Le bassin choisi doit être actif."};
  }
  // The pond brings its farm; either way the farm must be stored.
  fermeId = fermeApportee(contexte.magasin, bassin ? &*bassin : nullptr, fermeId);
  if (fermeId.empty()) return Refus{kFermeInconnue};
  const std::string origine = champTexte(formulaire, "origine");
  // Copies named fields only, so anything else in the form is dropped. A sex other than "Mâle"
  // becomes "Femelle", and an empty origin becomes the first of the list.
  return Json{
      {"identifiant", identifiant},
      {"nom", sansBlancs(champTexte(formulaire, "nom"))},
      {"espece", normaliserEspece(formulaire.contains("espece") ? formulaire["espece"] : Json("Clarias"))},
      {"souche", sansBlancs(champTexte(formulaire, "souche"))},
      {"sexe", champTexte(formulaire, "sexe") == kMale ? kMale : kFemelle},
      {"dateNaissance", naissance},
      {"naissanceEstimee", booleenSaisi(formulaire, "naissanceEstimee")},
      {"poids", *poids},
      {"fermeId", fermeId},
      {"bassinId", bassinId},
      {"origine", origine.empty() ? std::string(kOriginesGeniteur[0]) : origine},
      {"dateEntree", entree},
      {"signes", champTexte(formulaire, "signes")},
      {"observations", champTexte(formulaire, "observations")}};
}

Json nouvelleFiche(Contexte& contexte, const Json& saisie) {
  // One reading of the clock for both stamps, so a new card has equal creation and update times.
  const std::string maintenant = horodatageIso(contexte.horloge.maintenant());
  Json fiche = {{"id", nouvelIdentifiant()},
                {"code", codeSuivantStocke(contexte.magasin, *cleDe("geniteurs"), "GEN")},
                {"createdAt", maintenant},
                {"updatedAt", maintenant}};
  fiche.update(saisie);
  // The exit fields stand after the entry date, as the record lists them.
  Json ordonnee = Json::object();
  // Copies key by key to place the three exit fields. They are added only on meeting "dateEntree",
  // so verifier must keep returning that key even when the date is empty.
  for (auto it = fiche.begin(); it != fiche.end(); ++it) {
    ordonnee[it.key()] = it.value();
    if (it.key() == "dateEntree") {
      ordonnee["statut"] = kGeniteurActif;
      ordonnee["dateSortie"] = "";
      ordonnee["motifSortie"] = "";
    }
  }
  return ordonnee;
}

}  // namespace

Json enregistrerGeniteur(Contexte& contexte, const Json& arguments) {
  if (!arguments.contains("geniteur")) return refus(kFicheIllisible);
  const Json& formulaire = objetSaisi(arguments, "geniteur");
  // Read before the checks, because the identifier must be compared with the whole register.
  auto registre = lireRegistre(contexte.magasin);
  if (!registre) return refus(kEchecSauvegardeGeniteurs);
  const std::string id = champTexte(arguments, "id");
  auto verifiee = verifier(contexte, formulaire, *registre, id);
  if (const Refus* refusSaisie = refusDe(verifiee)) return refus(refusSaisie->message);
  const Json& saisie = std::get<Json>(verifiee);

  if (id.empty()) {
    Json fiche = nouvelleFiche(contexte, saisie);
    // Taken before the card is moved into the list, as the message still needs it. New cards go
    // first.
    const std::string code = champTexte(fiche, "code");
    registre->insert(registre->begin(), std::move(fiche));
    return ecrire(contexte, *registre, "Géniteur " + code + " enregistré.");
  }
  // Points into the register, so changes made through it are part of the list written at the end.
  Json* fiche = trouverParId(*registre, id);
  if (!fiche) return refus(kIntrouvable);
  // Compares the stored values with the normalised ones. The links are counted only when one of
  // the two changes, which spares ordinary edits the reading of the other registers.
  const bool changeIdentite = champTexte(*fiche, "espece") != champTexte(saisie, "espece") ||
                              champTexte(*fiche, "sexe") != champTexte(saisie, "sexe");
  if (changeIdentite) {
    const LiensGeniteurs liens(contexte.magasin);
    if (liens.illisible() || liens.de(id) > 0)
      return refus("Géniteur avec historique : espèce et sexe non modifiables.");
  }
  // Fields this version does not know, and the status with its exit, stay as they were stored.
  fiche->update(saisie);
  (*fiche)["updatedAt"] = horodatageIso(contexte.horloge.maintenant());
  return ecrire(contexte, *registre, "Fiche géniteur modifiée.");
}

// The reason itself becomes the status, hence the check against the fixed list; the free text goes
// to "motifSortie". The current status is not tested: a second exit replaces the first.
Json sortieGeniteur(Contexte& contexte, const Json& arguments) {
  auto registre = lireRegistre(contexte.magasin);
  if (!registre) return refus(kEchecSauvegardeGeniteurs);
  Json* fiche = trouverParId(*registre, champTexte(arguments, "id"));
  if (!fiche) return refus(kIntrouvable);
  const std::string motif = champTexte(arguments, "motif");
  if (std::find(motifsSortieGeniteur.begin(), motifsSortieGeniteur.end(), motif) ==
      motifsSortieGeniteur.end())
    return refus("Motif de sortie invalide.");
  const std::string date = champTexte(arguments, "date");
  const std::string entree = champTexte(*fiche, "dateEntree");
  // Accepts entry date ≤ exit date ≤ today. With entry on 2024-01-01 and today 2024-03-10, both of
  // those days pass while 2023-12-31 and 2024-03-11 are refused.
  if (!estDateValide(date) || date > dateDuJour(contexte.horloge) || (!entree.empty() && date < entree))
    return refus("Date de sortie invalide.");
  (*fiche)["statut"] = motif;
  (*fiche)["dateSortie"] = date;
  (*fiche)["motifSortie"] = sansBlancs(champTexte(arguments, "precisions"));
  (*fiche)["updatedAt"] = horodatageIso(contexte.horloge.maintenant());
  return ecrire(contexte, *registre, "Sortie enregistrée : " + libelleGeniteur(fiche) + " (" + motif + ").");
}

Json reintegrerGeniteur(Contexte& contexte, const Json& arguments) {
  auto registre = lireRegistre(contexte.magasin);
  if (!registre) return refus(kEchecSauvegardeGeniteurs);
  Json* fiche = trouverParId(*registre, champTexte(arguments, "id"));
  if (!fiche) return refus(kIntrouvable);
  (*fiche)["statut"] = kGeniteurActif;
  (*fiche)["dateSortie"] = "";
  (*fiche)["motifSortie"] = "";
  (*fiche)["updatedAt"] = horodatageIso(contexte.horloge.maintenant());
  return ecrire(contexte, *registre, "Géniteur réintégré.");
}

// Meant to be called twice: the first call answers with the question and writes nothing, the
// second carries `confirme` and deletes. Links are counted on both calls, since one may appear
// between them.
Json supprimerGeniteur(Contexte& contexte, const Json& arguments) {
  auto registre = lireRegistre(contexte.magasin);
  if (!registre) return refus(kEchecSauvegardeGeniteurs);
  const std::string id = champTexte(arguments, "id");
  const Json* fiche = trouverParId(*registre, id);
  if (!fiche) return refus("Géniteur introuvable : suppression refusée.");
  const LiensGeniteurs liens(contexte.magasin);
  const bool confirme = booleenSaisi(arguments, "confirme");
  if (liens.illisible()) return refus(kHistoriqueLie);
  if (const int nombre = liens.de(id); nombre > 0) {
    if (confirme) return refus(kHistoriqueLie);
    return refus("Suppression refusée : " + std::to_string(nombre) +
                 " enregistrement(s) liés (santé, reproductions). Déclarez plutôt une sortie.");
  }
  if (!confirme) {
    return reponseOk(
        {{"confirmation",
          {{"titre", "Supprimer cette fiche ?"},
           {"texte", "La fiche " + libelleGeniteur(fiche) + " sera supprimée de cet ordinateur."}}}});
  }
  // Finds the element by address, so the very card located above is erased and not another with
  // equal content. `fiche` must not be used afterwards.
  registre->erase(
      std::find_if(registre->begin(), registre->end(), [&](const Json& e) { return &e == fiche; }));
  return ecrire(contexte, *registre, "Fiche supprimée.");
}

Signature argumentsEnregistrerGeniteur() {
  // These fourteen fields, twelve texts then a boolean and a number, are the ones verifier reads;
  // a new field has to be added in both places.
  std::vector<Argument> champs =
      champsTextes(std::array{"identifiant", "nom", "espece", "souche", "sexe", "dateNaissance", "fermeId",
                              "bassinId", "origine", "dateEntree", "signes", "observations"},
                   kFicheIllisible);
  champs.push_back(booleen("naissanceEstimee", kFicheIllisible));
  champs.push_back(nombre("poids", kFicheIllisible));
  return {{texte("id", kIntrouvable), objet("geniteur", std::move(champs), kFicheIllisible)}};
}

}  // namespace nivoka
