#include "sauvegarde/sauvegarde.h"

#include <variant>

#include "api/table_commandes.h"
#include "sauvegarde/document.h"
#include "sauvegarde/lecture.h"
#include "stockage/cles.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/listes_en_lignes.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// A key absent from clesStockage counts as not a list, so its text is stored as it stands.
bool estCleDeListe(std::string_view cle) {
  for (const CleStockage& entree : clesStockage) {
    if (entree.cle == cle) return entree.valeur == ValeurCle::Liste;
  }
  return false;
}

constexpr const char* kRestaurationImpossible =
    "Restauration impossible (espace de stockage insuffisant). Les données précédentes ont été remises en "
    "place.";
// A backup older than this many whole days is shown as a warning.
constexpr long kJoursAvantAlerte = 7;

// Anything but `non`, a key never written included, means on.
bool sauvegardeAutoActive(const Magasin& magasin) { return magasin.lire(kCleSauvegardeAutoActive) != "non"; }

std::string dateLongue(const std::string& horodatage) {
  // A date that does not parse is shown as its raw text rather than dropped.
  const auto instant = instantIso(horodatage);
  return instant ? formatDateHeureFr(*instant) : horodatage;
}

Json etat(Contexte& contexte, const Json&) {
  const Magasin& magasin = contexte.magasin;
  const auto derniere = magasin.lire(kCleSauvegardeDerniere);
  // Stays true with no backup or an unreadable date, so doubt shows the warning.
  bool ancienne = true;
  if (derniere) {
    if (const auto instant = instantIso(*derniere)) {
      // Whole days, rounded down: 7 days and 23 hours give 7 and no warning, 8 days give 8 and the
      // warning.
      const auto ecart =
          std::chrono::floor<std::chrono::days>(contexte.horloge.maintenant() - *instant).count();
      ancienne = ecart > kJoursAvantAlerte;
    }
  }
  return reponseOk({{"derniere", derniere ? Json(*derniere) : Json()},
                    {"derniereTexte", derniere ? dateLongue(*derniere) : "Aucune sauvegarde"},
                    {"ancienne", ancienne},
                    {"enregistrements", nombreEnregistrements(magasin)},
                    {"cles", clesSauvegardees(magasin).size()},
                    {"auto", sauvegardeAutoActive(magasin)},
                    {"derniereAuto", magasin.lire(kCleSauvegardeDerniereAuto).value_or("")}});
}

Json changerAuto(Contexte& contexte, const Json& arguments) {
  const bool active = booleenSaisi(arguments, "active", true);
  if (!contexte.magasin.ecrire(kCleSauvegardeAutoActive, active ? "oui" : "non"))
    return refus(kRienEnregistre);
  return reponseOk({{"auto", active}});
}

// Bookkeeping of a written backup; a refusal here never undoes the backup, which is on disk already.
Json noter(Contexte& contexte, const Json& arguments) {
  const std::string creeLe = champTexte(arguments, "creeLe");
  const bool automatique = champTexte(arguments, "motif") == "auto";
  const std::string jour = champTexte(arguments, "jour");
  if (!instantIso(creeLe) || (automatique && !estDateValide(jour))) return refus(kRequeteInvalide);
  Magasin& magasin = contexte.magasin;
  if (!magasin.ecrire(kCleSauvegardeDerniere, creeLe)) return refus(kRienEnregistre);
  if (automatique && !magasin.ecrire(kCleSauvegardeDerniereAuto, jour)) return refus(kRienEnregistre);
  return reponseOk();
}

Json analyser(Contexte& contexte, const Json& arguments) {
  const auto analyse = analyserSauvegarde(champTexte(arguments, "chemin"));
  if (const auto* message = std::get_if<std::string>(&analyse)) return refus(*message);
  const auto& resultat = std::get<AnalyseSauvegarde>(analyse);
  // Said before the user confirms: the restore keeps these texts, and their registers stay blocked.
  std::string illisibles;
  for (const std::string& collection : resultat.listesIllisibles)
    illisibles += (illisibles.empty() ? "" : ", ") + collection;
  return reponseOk(
      {{"nom", resultat.nom},
       {"version", resultat.version},
       {"creeLe", resultat.creeLe},
       {"creeLeTexte", dateLongue(resultat.creeLe)},
       {"tables", resultat.tables},
       {"enregistrements", resultat.enregistrements},
       {"actuels", nombreEnregistrements(contexte.magasin)},
       {"listesIllisibles", resultat.listesIllisibles},
       {"avertissement",
        illisibles.empty() ? Json() : Json("Listes illisibles dans ce fichier : " + illisibles)}});
}

// Inside the command's transaction: a refused write rolls the whole restore back, the previous keys and
// texts with it.
Json restaurer(Contexte& contexte, const Json& arguments) {
  const std::string chemin = champTexte(arguments, "chemin");
  // The file is fully checked before the first key is erased, as lireDonnees does not compare the
  // digest again.
  const auto analyse = analyserSauvegarde(chemin);
  if (const auto* message = std::get_if<std::string>(&analyse)) return refus(*message);
  Magasin& magasin = contexte.magasin;
  // Keys that the backup does not hold must go too, or the restored data would be mixed with what
  // was there before.
  for (const std::string& cle : clesSauvegardees(magasin)) {
    if (!magasin.effacer(cle)) return refus(kRestaurationImpossible);
  }
  const bool ecrit = lireDonnees(chemin, [&](const std::string& cle, const std::string& texte) {
    // Answers true to skip the key and go on; false would end the reading and fail the restore.
    if (estCleDeSuivi(cle)) return true;
    // A list comes back as rows, each element with its exact bytes: a journal of millions of records is
    // never one stored value (SQLite holds at most 1 GB in one). Any other text comes back as it stands.
    if (estCleDeListe(cle)) {
      // A value, true or false, settles this member; with none, the text goes to ecrire below.
      if (const auto enLignes = ecrireTexteEnLignes(magasin, cle, texte, nullptr, true)) return *enLignes;
    }
    return magasin.ecrire(cle, texte);
  });
  if (!ecrit) return refus(kRestaurationImpossible);
  return reponseOk(
      {{"message", "Restauration terminée. Le logiciel redémarre avec les données de la sauvegarde…"}});
}

}  // namespace

void enregistrerCommandesSauvegarde(TableCommandes& table) {
  table.enregistrer("sauvegarde.etat", etat);
  table.enregistrer("sauvegarde.auto", {{booleen("active")}}, changerAuto);
}

void enregistrerOperationsSauvegarde(TableCommandes& operations) {
  operations.enregistrer("sauvegarde.noter", {{texte("creeLe"), texte("motif"), texte("jour")}}, noter);
  operations.enregistrer("sauvegarde.analyser", {{texte("chemin")}}, analyser);
  operations.enregistrer(std::string(kCommandeRestaurer), {{texte("chemin")}}, restaurer);
}

}  // namespace nivoka
