/*
 * Serves the farmers' screen: listing with filters and summary figures, saving from the form, and
 * deletion. The commands turn arguments into checked fields and leave storage to the shared record
 * functions, which kPisciculteurs supplies with collection, code prefix and messages. The
 * organisation profile feeds the defaults of a new farmer, and the farms collection is read before
 * a deletion. The name and initials helpers are public, so other screens can show a farmer the
 * same way.
 */
#include "registre/pisciculteurs/pisciculteurs.h"

#include <array>
#include <set>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "registre/fiches.h"
#include "registre/parametres/structure.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// The fields of the form, in stored order.
constexpr std::array<std::string_view, 10> kChamps = {
    "nom",    "prenom",  "sexe",    "categorieAge",     "telephone",
    "region", "commune", "village", "especePrincipale", "statut"};
constexpr std::array<std::string_view, 2> kSexes = {"Homme", "Femme"};
// The farmer's own list, not the species table of production.
constexpr std::array<std::string_view, 8> kEspeces = {"Tilapia",
                                                      "Clarias (silure)",
                                                      "Hétérotis",
                                                      "Carpe",
                                                      "Capitaine",
                                                      "Heterobranchus",
                                                      "Polyculture (plusieurs espèces)",
                                                      "Autre"};

// The illisible text serves twice: as the refusal of a change and as the warning shown with the
// list.
const DescriptionFiches kPisciculteurs{
    .collection = "pisciculteurs",
    .prefixeCode = "PIS",
    .illisible = "La liste enregistrée des pisciculteurs est illisible : elle n'est pas modifiée.",
    .introuvable = "Ce pisciculteur n'existe plus : rien n'a été modifié.",
    .enregistre = "Pisciculteur enregistré",
    .modifie = "Pisciculteur modifié",
    .supprime = "Pisciculteur supprimé",
};

// Takes the first UTF-8 character, not the first byte. "Élise" starts with the two bytes C3 89;
// cutting after one would leave invalid text in the JSON reply.
std::string premiereLettre(const std::string& texte) {
  if (texte.empty()) return "";
  // Bytes of the form 10xxxxxx continue a character, so the length grows until a byte that starts
  // the next one, or the end of the text.
  size_t longueur = 1;
  while (longueur < texte.size() && (static_cast<unsigned char>(texte[longueur]) & 0xC0) == 0x80) ++longueur;
  return texte.substr(0, longueur);
}

std::string sansBlancsAutour(const std::string& texte) {
  const auto debut = texte.find_first_not_of(" \t\r\n\f\v");
  if (debut == std::string::npos) return "";
  // For "  Say " the first kept position is 2 and the last is 4, giving a length of 4 - 2 + 1 = 3.
  // The early return above guarantees that a last position exists.
  return texte.substr(debut, texte.find_last_not_of(" \t\r\n\f\v") - debut + 1);
}

// A new farmer starts with the organisation's region and commune.
Json modele(const Json& structure) {
  // Also fixes the key order of a stored farmer: a creation overlays the form on this object,
  // which keeps the keys where they are. The sex, species and status given here must each be one
  // of the values offered by choix.
  return {{"nom", ""},
          {"prenom", ""},
          {"sexe", "Homme"},
          {"categorieAge", ""},
          {"telephone", ""},
          {"region", texteAffiche(structure, "region")},
          {"commune", texteAffiche(structure, "commune")},
          {"village", ""},
          {"especePrincipale", "Tilapia"},
          {"statut", "Actif"}};
}

Json choix() {
  // The empty categorieAge is a real option, since it is the default of a new farmer. The status
  // list is kStatuts, without the "Tous" entry that belongs to the filter.
  return {{"sexe", choixTextes(kSexes)},
          {"categorieAge", Json::parse(R"([{"valeur":"","libelle":"Non renseignée"},
                                          {"valeur":"Jeune","libelle":"Jeune"},
                                          {"valeur":"Adulte","libelle":"Adulte"}])")},
          {"especePrincipale", choixTextes(kEspeces)},
          {"statut", choixTextes(kStatuts)}};
}

// One table row: what the columns show, and the fields the edit form starts from.
Json ligne(const Json& fiche) {
  // Keeps the raw field texts apart from the dressed-up columns, so the dash shown for a missing
  // telephone does not end up in the edit form.
  Json formulaire = champsAffiches(fiche, kChamps);
  const std::string telephone = texteAffiche(fiche, "telephone");
  return {{"id", texteAffiche(fiche, "id")},
          {"code", texteAffiche(fiche, "code")},
          {"initiales", initialesPisciculteur(fiche)},
          {"nomComplet", nomPisciculteur(&fiche)},
          {"sexe", texteAffiche(fiche, "sexe")},
          {"contact", telephone.empty() ? "—" : telephone},
          {"localisation", joindreNonVides({texteAffiche(fiche, "village"), texteAffiche(fiche, "commune"),
                                            texteAffiche(fiche, "region")})},
          {"especePrincipale", texteAffiche(fiche, "especePrincipale")},
          {"statut", texteAffiche(fiche, "statut")},
          {"formulaire", std::move(formulaire)}};
}

// Sex, age category and status are left out of the search; status has its own filter.
bool correspond(const Json& fiche, std::string_view recherche) {
  std::vector<std::string> champs;
  for (std::string_view champ :
       {"code", "nom", "prenom", "telephone", "region", "commune", "village", "especePrincipale"}) {
    champs.push_back(texteAffiche(fiche, champ));
  }
  return correspondRecherche(recherche, champs);
}

// lister passes every displayable farmer here, not the filtered ones, so the figures stay the same
// while the user searches.
Json cartes(const Json& fiches) {
  int actifs = 0;
  int femmes = 0;
  // Compared exactly once trimmed: "Tillabéri " and "Tillabéri" are one region, "tillabéri" another.
  std::set<std::string> regions;
  for (const Json& fiche : fiches) {
    if (texteAffiche(fiche, "statut") == "Actif") ++actifs;
    if (texteAffiche(fiche, "sexe") == "Femme") ++femmes;
    // A farmer with a blank region adds nothing, so the figure counts regions actually filled in.
    if (std::string region = sansBlancsAutour(texteAffiche(fiche, "region")); !region.empty()) {
      regions.insert(std::move(region));
    }
  }
  return {{"total", fiches.size()}, {"actifs", actifs}, {"femmes", femmes}, {"regions", regions.size()}};
}

Json lister(Contexte& contexte, const Json& arguments) {
  const std::string recherche = texteAffiche(arguments, "recherche");
  const std::string statut = texteAffiche(arguments, "statut");
  const FichesLues lues = lireFiches(contexte.magasin, kPisciculteurs.collection);
  // Every farmer the filters keep is counted; a page of them is shown.
  const size_t limite = limitePage(arguments);
  size_t nombreLignes = 0;
  Json lignes = Json::array();
  for (const Json& fiche : lues.fiches) {
    if (!statutRetenu(fiche, statut) || !correspond(fiche, recherche)) continue;
    // The counter goes up for each match, while a row is added only below the limit. With a limit
    // of 2 and 3 matches, nombreLignes ends at 3 and two rows are sent, which tells the page that
    // more exist.
    if (nombreLignes++ < limite) lignes.push_back(ligne(fiche));
  }
  // nombreLignes is the number of matches, nombreTotal the number of farmers before filtering. The
  // warning is null when the stored list could be read.
  return reponseOk({{"pisciculteurs", std::move(lignes)},
                    {"nombreLignes", nombreLignes},
                    {"nombreTotal", lues.fiches.size()},
                    {"cartes", cartes(lues.fiches)},
                    {"modele", modele(lireStructure(contexte.magasin))},
                    {"choix", choix()},
                    {"filtresStatut", kFiltresStatut},
                    {"avertissement", lues.illisible ? Json(kPisciculteurs.illisible) : Json(nullptr)}});
}

constexpr const char* kFicheIllisible = "La fiche du pisciculteur est illisible.";

Json enregistrer(Contexte& contexte, const Json& arguments) {
  // An absent form is refused here with its own message, instead of going on to the name checks.
  if (!arguments.contains("pisciculteur")) return refus(kFicheIllisible);
  const Json& formulaire = objetSaisi(arguments, "pisciculteur");
  // Texts are stored as typed; only the two names are required.
  const Json saisie = champsSaisis(formulaire, kChamps);
  // The first name is checked before the surname, so a form missing both reports the first name.
  if (estBlanc(texteAffiche(saisie, "prenom"))) return refus("Le prénom du pisciculteur est obligatoire.");
  if (estBlanc(texteAffiche(saisie, "nom"))) return refus("Le nom du pisciculteur est obligatoire.");
  // An empty id creates, any other edits. The model is built in both cases but used only by a
  // creation, so an edit does not bring back default values.
  return enregistrerFiche(contexte, kPisciculteurs, texteAffiche(arguments, "id"),
                          modele(lireStructure(contexte.magasin)), saisie);
}

Json supprimer(Contexte& contexte, const Json& arguments) {
  // Runs inside supprimerFiche once the farmer has been found, so an id that no longer exists gets
  // the "n'existe plus" message rather than a count of farms.
  auto garde = [&](const Json& pisciculteur) -> std::optional<std::string> {
    const FichesLues fermes = lireFiches(contexte.magasin, "fermes");
    // Without a readable farm list the links cannot be counted, and deleting could leave farms
    // pointing to a missing farmer.
    if (fermes.illisible) return "Suppression refusée : la liste enregistrée des fermes est illisible.";
    const std::string id = texteAffiche(pisciculteur, "id");
    int rattachees = 0;
    for (const Json& ferme : fermes.fiches) {
      // The farm's status is not looked at: an inactive farm holds its farmer back as much as an
      // active one.
      if (texteAffiche(ferme, "pisciculteurId") == id) ++rattachees;
    }
    if (rattachees == 0) return std::nullopt;
    return "Suppression refusée : " + std::to_string(rattachees) + " ferme(s) rattachée(s) à ce pisciculteur";
  };
  return supprimerFiche(contexte, kPisciculteurs, texteAffiche(arguments, "id"), garde);
}

}  // namespace

// Takes a pointer so that a caller whose lookup found no farmer can pass null and get the label
// for an unattached record.
std::string nomPisciculteur(const Json* pisciculteur) {
  if (!pisciculteur) return "Non rattaché";
  return texteAffiche(*pisciculteur, "prenom") + " " + texteAffiche(*pisciculteur, "nom");
}

// "Issa Garba" gives "IG". The letters keep the case they were typed in, and an empty name adds
// nothing.
std::string initialesPisciculteur(const Json& pisciculteur) {
  return premiereLettre(texteAffiche(pisciculteur, "prenom")) +
         premiereLettre(texteAffiche(pisciculteur, "nom"));
}

// Arguments are declared with their kinds beside each handler, so a new argument must be added
// here as well as read in the handler.
void enregistrerCommandesPisciculteurs(TableCommandes& table) {
  table.enregistrer("pisciculteurs.lister", {{texte("recherche"), texte("statut"), nombre("limite")}},
                    lister);
  table.enregistrer(
      "pisciculteurs.enregistrer",
      {{texte("id"), objet("pisciculteur", champsTapes(kChamps, kFicheIllisible), kFicheIllisible)}},
      enregistrer);
  table.enregistrer("pisciculteurs.supprimer", {{texte("id")}}, supprimer);
}

}  // namespace nivoka
