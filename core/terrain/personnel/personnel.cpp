/*
 * Manages the staff list and the attendance list, tied together by `matricule`. Employees are
 * created or modified by their number, while an attendance has a generated `code` and can be added
 * or deleted but not edited. Handlers check the form, change a list read from the store and write
 * it back with ecrireListeTenue. Listing joins the two, finding the name behind each attendance.
 */
#include "terrain/personnel/personnel.h"

#include <algorithm>
#include <array>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "registre/liste_tenue.h"
#include "stockage/cles.h"
#include "stockage/identifiants.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

constexpr std::string_view kClePersonnel = *cleDe("personnel");
constexpr std::string_view kClePresences = *cleDe("presences");
constexpr std::string_view kEchec = "Enregistrement impossible. Vérifiez l'espace de stockage disponible.";
constexpr std::string_view kEchecPresence = "Impossible d'enregistrer la présence.";
constexpr std::string_view kEchecSuppression = "Impossible de supprimer la présence.";
constexpr std::array<std::string_view, 3> kStatuts = {"Actif", "En congé", "Inactif"};
constexpr std::array<std::string_view, 4> kContrats = {"CDI", "CDD", "Saisonnier", "Journalier"};
constexpr std::array<std::string_view, 3> kStatutsPresence = {"Présent", "Absent", "Congé"};
constexpr std::array<std::string_view, 9> kChamps = {"matricule",   "nom",       "fonction",
                                                     "affectation", "telephone", "statut",
                                                     "typeContrat", "dateDebut", "dateFin"};
constexpr std::array<std::string_view, 4> kChampsPresence = {"matricule", "date", "statut", "observation"};
constexpr const char* kFicheIllisible = "La fiche de l'employé est illisible.";
constexpr const char* kPresenceIllisible = "La fiche de présence est illisible.";

// Both lists are keyed by `matricule` and `code`: every object is a record, never filtered on an `id`.
bool estObjet(const Json& element) { return element.is_object(); }

ListeTenue lirePersonnel(const Magasin& magasin) { return lireListeTenue(magasin, kClePersonnel, estObjet); }
ListeTenue lirePresences(const Magasin& magasin) { return lireListeTenue(magasin, kClePresences, estObjet); }

std::string ouTiret(std::string texte) { return texte.empty() ? "—" : texte; }

// A form field, or its default when the form did not send it.
std::string choixDe(const Json& formulaire, std::string_view champ, std::string_view defaut) {
  return formulaire.contains(champ) ? texteAffiche(formulaire, champ) : std::string(defaut);
}

// Empty fields show a dash in the row, while `formulaire` is taken from the record so that the
// dashes do not reach the edit form.
Json ligneEmploye(const Json& employe) {
  Json ligne = Json::object();
  for (std::string_view champ : kChamps) ligne[std::string(champ)] = ouTiret(texteAffiche(employe, champ));
  ligne["formulaire"] = champsAffiches(employe, kChamps);
  return ligne;
}

Json lister(Contexte& contexte, const Json&) {
  const ListeTenue personnel = lirePersonnel(contexte.magasin);
  const ListeTenue presences = lirePresences(contexte.magasin);
  Json employes = Json::array();
  Json choix = Json::array();
  int actifs = 0;
  int enConge = 0;
  // A local value, because the attendance loop takes pointers into it.
  const Json fiches = personnel.fiches();
  for (const Json& employe : fiches) {
    // An inactive employee, or one with an unknown status, counts in neither card and appears in
    // the total alone.
    actifs += texteAffiche(employe, "statut") == "Actif";
    enConge += texteAffiche(employe, "statut") == "En congé";
    employes.push_back(ligneEmploye(employe));
    // The number follows the name in the label, which tells two employees with the same name
    // apart.
    choix.push_back({{"valeur", texteAffiche(employe, "matricule")},
                     {"libelle", texteAffiche(employe, "nom") + " — " + texteAffiche(employe, "matricule")}});
  }
  Json historique = Json::array();
  for (const Json& presence : presences.fiches()) {
    const std::string matricule = texteAffiche(presence, "matricule");
    const Json* employe = nullptr;
    for (const Json& candidat : fiches) {
      // The field has to be present: an employee without a number must not match an attendance
      // whose number is empty. With duplicates, the first record gives the name.
      if (candidat.contains("matricule") && texteAffiche(candidat, "matricule") == matricule) {
        employe = &candidat;
        break;
      }
    }
    // An attendance whose employee cannot be found stays in the history, with its number and a
    // replacement name.
    historique.push_back({{"code", texteAffiche(presence, "code")},
                          {"date", texteAffiche(presence, "date")},
                          {"employe", employe ? texteAffiche(*employe, "nom") : "Employé non retrouvé"},
                          {"matricule", matricule},
                          {"statut", texteAffiche(presence, "statut")},
                          {"observation", ouTiret(texteAffiche(presence, "observation"))}});
  }
  // Either list being unreadable raises the common warning.
  const bool illisible = personnel.illisible || presences.illisible;
  return reponseOk(
      {{"employes", std::move(employes)},
       {"cartes",
        {{"total", personnel.rangs.size()},
         {"actifs", actifs},
         {"enConge", enConge},
         {"presences", presences.rangs.size()}}},
       {"presences", std::move(historique)},
       {"choixEmployes", std::move(choix)},
       {"statuts", listeJson(kStatuts)},
       {"contrats", listeJson(kContrats)},
       {"statutsPresence", listeJson(kStatutsPresence)},
       {"avertissement", illisible ? Json("Les données enregistrées du personnel sont illisibles : "
                                          "elles ne sont pas modifiées.")
                                   : Json(nullptr)}});
}

// The `matricule` argument, outside the form, selects the mode: filled, it names the employee to
// modify; empty, the form creates one. All checks on the form come before the list is read.
Json enregistrer(Contexte& contexte, const Json& arguments) {
  if (!arguments.contains("employe")) return refus(kFicheIllisible);
  const Json& formulaire = objetSaisi(arguments, "employe");
  const std::string edite = texteAffiche(arguments, "matricule");
  // While editing, the number is the stored one: it never changes.
  const std::string matricule = edite.empty() ? sansBlancs(texteAffiche(formulaire, "matricule")) : edite;
  // Status and contract type take a default when the form does not send them; sent empty, they
  // fail the check on the allowed values.
  Json employe = {{"matricule", matricule},
                  {"nom", sansBlancs(texteAffiche(formulaire, "nom"))},
                  {"fonction", sansBlancs(texteAffiche(formulaire, "fonction"))},
                  {"affectation", sansBlancs(texteAffiche(formulaire, "affectation"))},
                  {"telephone", sansBlancs(texteAffiche(formulaire, "telephone"))},
                  {"statut", choixDe(formulaire, "statut", "Actif")},
                  {"typeContrat", choixDe(formulaire, "typeContrat", "Saisonnier")},
                  {"dateDebut", texteAffiche(formulaire, "dateDebut")},
                  {"dateFin", texteAffiche(formulaire, "dateFin")}};
  // The number is trimmed again because an edited one is used exactly as received; the name and
  // function were trimmed above.
  if (sansBlancs(matricule).empty() || employe["nom"] == "" || employe["fonction"] == "") {
    return refus("Renseignez le matricule, le nom complet et la fonction.");
  }
  const std::string debut = employe["dateDebut"];
  const std::string fin = employe["dateFin"];
  // An end date needs a start date, and YYYY-MM-DD texts compare like dates: 2025-06-01 to
  // 2025-05-31 is refused, equal dates are accepted. This runs before the validity check, so a
  // malformed date can get this message first.
  if (!fin.empty() && (debut.empty() || debut > fin)) {
    return refus("La date de fin doit être postérieure ou égale à la date de début.");
  }
  // Both dates are optional, so an empty one skips the check; a start without an end describes an
  // open contract.
  if ((!debut.empty() && !estDateValide(debut)) || (!fin.empty() && !estDateValide(fin))) {
    return refus("Les dates du contrat doivent être des dates valides.");
  }
  if (!estParmi(kStatuts, texteAffiche(employe, "statut")) ||
      !estParmi(kContrats, texteAffiche(employe, "typeContrat"))) {
    return refus("Choisissez le statut et le type de contrat parmi ceux proposés.");
  }
  ListeTenue liste = lirePersonnel(contexte.magasin);
  if (!edite.empty()) {
    // Looks for the number exactly as received, unlike the duplicate check on creation, which
    // ignores case and outer blanks.
    Json* stocke = liste.trouver("matricule", edite);
    if (!stocke) {
      return refus(liste.illisible ? std::string(kEchec)
                                   : "Cet employé n'existe plus : rien n'a été modifié.");
    }
    // With the number taken out, the merge leaves the stored one untouched, and the attendances
    // that refer to it still match. update() replaces the form's fields and keeps any others the
    // record holds.
    employe.erase("matricule");
    stocke->update(employe);
    return ecrireListeTenue(contexte, kClePersonnel, liste, "Fiche du personnel modifiée.", kEchec);
  }
  // Comparing in lower case and without outer blanks makes "EMP-7" and " emp-7 " the same number.
  // Modification returned earlier, so an employee is never compared with itself.
  const std::string cherche = minusculesFr(matricule);
  for (const Json& autre : liste.fiches()) {
    if (minusculesFr(sansBlancs(texteAffiche(autre, "matricule"))) == cherche) {
      return refus("Ce matricule existe déjà. Utilisez le matricule officiel de cet autre employé.");
    }
  }
  liste.elements.push_back(std::move(employe));
  return ecrireListeTenue(contexte, kClePersonnel, liste, "Employé enregistré.", kEchec);
}

// Records one attendance per employee and day, for an employee who exists in the staff list.
Json enregistrerPresence(Contexte& contexte, const Json& arguments) {
  if (!arguments.contains("presence")) return refus(kPresenceIllisible);
  const Json& formulaire = objetSaisi(arguments, "presence");
  const std::string matricule = texteAffiche(formulaire, "matricule");
  const std::string date = texteAffiche(formulaire, "date");
  ListeTenue personnel = lirePersonnel(contexte.magasin);
  // An unknown employee and an invalid date share this message, and both are settled before the
  // attendances are read.
  if (matricule.empty() || !personnel.trouver("matricule", matricule) || !estDateValide(date)) {
    return refus("Sélectionnez un employé et une date.");
  }
  ListeTenue presences = lirePresences(contexte.magasin);
  // The status plays no part in the comparison: an employee marked absent on a day cannot also be
  // marked present.
  for (const Json& presence : presences.fiches()) {
    if (texteAffiche(presence, "matricule") == matricule && texteAffiche(presence, "date") == date) {
      return refus("Une présence existe déjà pour cet employé à cette date.");
    }
  }
  const std::string statut = choixDe(formulaire, "statut", "Présent");
  if (!estParmi(kStatutsPresence, statut)) return refus("Choisissez la présence parmi les trois proposées.");
  // The generated code is what supprimerPresence later looks for; the employee's number and the
  // date are not used for deletion.
  presences.elements.push_back({{"code", nouvelIdentifiant()},
                                {"matricule", matricule},
                                {"date", date},
                                {"statut", statut},
                                {"observation", sansBlancs(texteAffiche(formulaire, "observation"))}});
  return ecrireListeTenue(contexte, kClePresences, presences, "Présence enregistrée.", kEchecPresence);
}

// Deletes one attendance by its code, and refuses when the code is empty, unknown or shared.
Json supprimerPresence(Contexte& contexte, const Json& arguments) {
  ListeTenue presences = lirePresences(contexte.magasin);
  const std::string code = texteAffiche(arguments, "code");
  std::vector<size_t> trouvees;
  // `rangs` gives positions in `elements`, which may also hold things that are not records.
  // Keeping these positions lets the erase below hit the right element.
  for (size_t rang : presences.rangs) {
    if (!code.empty() && texteAffiche(presences.elements[rang], "code") == code) trouvees.push_back(rang);
  }
  // Two records sharing a code leave it ambiguous which one the user meant: neither goes.
  if (trouvees.size() != 1) return refus(std::string(kEchecSuppression));
  // Exactly one position was kept, so the shift caused by the erase cannot spoil another.
  presences.elements.erase(presences.elements.begin() + static_cast<std::ptrdiff_t>(trouvees[0]));
  return ecrireListeTenue(contexte, kClePresences, presences, "Présence supprimée.", kEchecSuppression);
}

}  // namespace

// Listing takes no arguments. For saving, the number being edited is declared beside the form and
// not inside it, which is how enregistrer tells the two modes apart.
void enregistrerCommandesPersonnel(TableCommandes& table) {
  table.enregistrer("personnel.lister", lister);
  table.enregistrer(
      "personnel.enregistrer",
      {{texteTape("matricule"), objet("employe", champsTapes(kChamps, kFicheIllisible), kFicheIllisible)}},
      enregistrer);
  table.enregistrer(
      "personnel.enregistrerPresence",
      {{objet("presence", champsTapes(kChampsPresence, kPresenceIllisible), kPresenceIllisible)}},
      enregistrerPresence);
  table.enregistrer("personnel.supprimerPresence", {{texteTape("code")}}, supprimerPresence);
}

}  // namespace nivoka
