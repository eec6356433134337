/*
 * Serves the four user commands from one stored list, which each call reads afresh. Listing
 * filters and counts without writing. Saving, suspending and reactivating change a record in
 * memory and then write the list back, with their checks placed before that write so that a
 * refused input leaves the stored list as it was. Each listed row also names the command its
 * status button sends.
 */
#include "registre/utilisateurs/utilisateurs.h"

#include <algorithm>
#include <array>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "registre/liste_tenue.h"
#include "stockage/cles.h"
#include "stockage/dates.h"
#include "stockage/horloge.h"
#include "stockage/identifiants.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// Dereferenced in a constant expression: if cleDe found no key for this name, the build would stop
// instead of the program failing at run time.
constexpr std::string_view kCle = *cleDe("utilisateurs");
constexpr std::string_view kEchec = "Sauvegarde locale impossible. Vérifiez l'espace disponible.";
constexpr std::array<std::string_view, 6> kRoles = {"Administrateur", "Responsable", "Agent de terrain",
                                                    "Vétérinaire",    "Comptable",   "Consultant"};
// "Tous" must stay first, because retenu takes kFiltres[0] as meaning no filter. The other two are
// compared with the stored `statut` as they are written.
constexpr std::array<std::string_view, 3> kFiltres = {"Tous", "Actif", "Suspendu"};
// The fields of the form, in stored order.
constexpr std::array<std::string_view, 6> kChamps = {"nom",      "prenom",    "identifiant",
                                                     "fonction", "structure", "role"};

// An edit of a record that cannot be found: in an unreadable list, the write is what failed.
std::string introuvable(const ListeTenue& liste) {
  return liste.illisible ? std::string(kEchec) : "Cet utilisateur n'existe plus : rien n'a été modifié.";
}

// Asks only for `id`. Other fields may be missing, which is why rows and searches read them
// through texteAffiche.
bool estUtilisateur(const Json& element) { return champsTextes(element, {"id"}); }

ListeTenue lire(const Magasin& magasin) { return lireListeTenue(magasin, kCle, estUtilisateur); }

// What the row's status button does: an active user is suspended, any other reactivated.
Json changementStatut(const Json& utilisateur) {
  if (texteAffiche(utilisateur, "statut") == "Actif")
    return {{"commande", "utilisateurs.suspendre"}, {"libelle", "Suspendre"}};
  return {{"commande", "utilisateurs.reactiver"}, {"libelle", "Réactiver"}};
}

// `formulaire` repeats the six editable fields under their stored names, the same shape that
// utilisateurs.enregistrer accepts as `utilisateur`.
Json ligne(const Json& utilisateur) {
  Json formulaire = Json::object();
  for (std::string_view champ : kChamps) formulaire[std::string(champ)] = texteAffiche(utilisateur, champ);
  return {{"id", texteAffiche(utilisateur, "id")},
          {"nomComplet", texteAffiche(utilisateur, "prenom") + " " + texteAffiche(utilisateur, "nom")},
          {"identifiant", texteAffiche(utilisateur, "identifiant")},
          {"statut", texteAffiche(utilisateur, "statut")},
          {"changementStatut", changementStatut(utilisateur)},
          {"formulaire", std::move(formulaire)}};
}

bool retenu(const Json& utilisateur, const std::string& recherche, const std::string& statut) {
  // An empty filter and "Tous" both let a record through. Of the filters offered, a record with a
  // status such as "Inconnu" therefore appears under "Tous" alone.
  if (!statut.empty() && statut != kFiltres[0] && texteAffiche(utilisateur, "statut") != statut) return false;
  // Field order matters to queries with blanks: "gardien " finds a `fonction` because `structure`
  // follows it, while "comptable " finds nothing because `role` comes last.
  std::vector<std::string> champs;
  for (std::string_view champ : kChamps) champs.push_back(texteAffiche(utilisateur, champ));
  return rechercheNonRognee(recherche, champs);
}

Json lister(Contexte& contexte, const Json& arguments) {
  const std::string recherche = texteAffiche(arguments, "recherche");
  const std::string statut = texteAffiche(arguments, "statut");
  const ListeTenue liste = lire(contexte.magasin);
  Json lignes = Json::array();
  int actifs = 0;
  int administrateurs = 0;
  // Both counters are raised before the filter is applied, so the cards describe the whole list
  // while `lignes` follows the search.
  for (const Json& utilisateur : liste.fiches()) {
    if (texteAffiche(utilisateur, "statut") == "Actif") ++actifs;
    if (texteAffiche(utilisateur, "role") == "Administrateur") ++administrateurs;
    if (retenu(utilisateur, recherche, statut)) lignes.push_back(ligne(utilisateur));
  }
  // An unreadable list still gives an ok reply, with `avertissement` set; for a readable one it is
  // null.
  return reponseOk(
      {{"utilisateurs", std::move(lignes)},
       {"cartes", {{"total", liste.rangs.size()}, {"actifs", actifs}, {"administrateurs", administrateurs}}},
       {"roles", listeJson(kRoles)},
       {"filtresStatut", listeJson(kFiltres)},
       {"echecSauvegarde", kEchec},
       {"avertissement", liste.illisible ? Json("La liste enregistrée des utilisateurs est illisible : elle "
                                                "n'est pas modifiée.")
                                         : Json(nullptr)}});
}

constexpr const char* kFicheIllisible = "La fiche de l'utilisateur est illisible.";

Json enregistrer(Contexte& contexte, const Json& arguments) {
  if (!arguments.contains("utilisateur")) return refus(kFicheIllisible);
  const Json& formulaire = objetSaisi(arguments, "utilisateur");
  // Holds only the fields that were sent, so on an edit an absent field keeps its stored value.
  Json saisie = champsSaisis(formulaire, kChamps);
  // These three are written back even when they were not sent: a missing one becomes "" and is
  // caught by the check below, like one made of blanks.
  for (std::string_view champ : {"nom", "prenom", "identifiant"}) {
    saisie[std::string(champ)] = sansBlancs(texteAffiche(saisie, champ));
  }
  if (saisie["nom"] == "" || saisie["prenom"] == "" || saisie["identifiant"] == "") {
    return refus("Nom, prénom et identifiant sont obligatoires.");
  }
  const std::string id = texteAffiche(arguments, "id");
  ListeTenue liste = lire(contexte.magasin);
  const std::string identifiant = minusculesFr(texteAffiche(saisie, "identifiant"));
  // An empty `id` means a creation. On an edit the record's own entry is skipped, so "amoussa" can
  // become "AMoussa" without clashing with itself.
  for (const Json& autre : liste.fiches()) {
    if (texteAffiche(autre, "id") != id && minusculesFr(texteAffiche(autre, "identifiant")) == identifiant) {
      return refus("Cet identifiant existe déjà.");
    }
  }
  // The default role is for creations only. An edit that sends no role keeps the stored one
  // unchecked, but a role sent as "" is refused because it is not in kRoles.
  if (id.empty() && !saisie.contains("role")) saisie["role"] = "Agent de terrain";
  if (saisie.contains("role") && !estParmi(kRoles, texteAffiche(saisie, "role"))) {
    return refus("Choisissez un des six rôles administratifs.");
  }
  if (!id.empty()) {
    Json* utilisateur = liste.trouver("id", id);
    if (!utilisateur) return refus(introuvable(liste));
    // Merges key by key: `id`, `statut`, `createdAt` and fields unknown to the form stay as
    // stored.
    utilisateur->update(saisie);
    return ecrireListeTenue(contexte, kCle, liste, "Utilisateur modifié.", kEchec);
  }
  // The blanks make each of these fields exist and fix their order in the stored text. `role`
  // needs none, since by now `saisie` holds a valid one.
  Json utilisateur = {{"nom", ""}, {"prenom", ""}, {"identifiant", ""}, {"fonction", ""}, {"structure", ""}};
  utilisateur.update(saisie);
  utilisateur["id"] = nouvelIdentifiant();
  utilisateur["statut"] = "Actif";
  utilisateur["createdAt"] = horodatageIso(contexte.horloge.maintenant());
  // The newest user goes first, and the listing follows that order.
  liste.elements.insert(liste.elements.begin(), std::move(utilisateur));
  return ecrireListeTenue(contexte, kCle, liste, "Utilisateur enregistré.", kEchec);
}

// Builds the handler shared by suspension and reactivation. The lambda keeps views, not copies, so
// both texts must outlive the command table, as the string literals passed below do. The present
// status is not tested: suspending a suspended user writes again and gives the same message.
Gestionnaire changerStatut(std::string_view statut, std::string_view message) {
  return [statut, message](Contexte& contexte, const Json& arguments) {
    ListeTenue liste = lire(contexte.magasin);
    Json* utilisateur = liste.trouver("id", texteAffiche(arguments, "id"));
    if (!utilisateur) return refus(introuvable(liste));
    (*utilisateur)["statut"] = statut;
    return ecrireListeTenue(contexte, kCle, liste, message, kEchec);
  };
}

}  // namespace

void enregistrerCommandesUtilisateurs(TableCommandes& table) {
  table.enregistrer("utilisateurs.lister", {{texte("recherche"), texte("statut")}}, lister);
  table.enregistrer(
      "utilisateurs.enregistrer",
      {{texte("id"), objet("utilisateur", champsTapes(kChamps, kFicheIllisible), kFicheIllisible)}},
      enregistrer);
  table.enregistrer("utilisateurs.suspendre", {{texte("id")}},
                    changerStatut("Suspendu", "Utilisateur suspendu."));
  table.enregistrer("utilisateurs.reactiver", {{texte("id")}},
                    changerStatut("Actif", "Utilisateur réactivé."));
}

}  // namespace nivoka
