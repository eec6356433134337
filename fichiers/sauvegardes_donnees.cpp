/*
 * Carries out the backup commands that need both the core and the disk. executerSauvegarde picks
 * the command and turns its result, refusal or exception into an envelope. Creating, restoring and
 * the daily backup share sauvegarder, which has the core write its data into the file made by
 * ecrireFichierSauvegarde, then asks it to note the backup. demander turns a refusal from the core
 * into a RefusFichier, so a refused step stops the ones after it.
 */
#include "sauvegardes_donnees.h"

#include <cstdio>

#include "api/noyau.h"
#include "commandes_fichiers.h"
#include "refus_fichiers.h"
#include "sauvegardes.h"
#include "stockage/dates.h"
#include "stockage/json_texte.h"

namespace nivoka {

namespace {

using Json = nlohmann::ordered_json;

// The core's answer to one of its commands, or the refusal it gave.
Json demander(Noyau& noyau, std::string_view commande, const Json& arguments = Json::object()) {
  const auto reponse = lireJson(noyau.executerLus(commande, arguments));
  if (!reponse || !reponse->is_object()) refuser("Réponse illisible du noyau");
  // A missing ok counts as a refusal; on success the caller gets the whole envelope, not a value
  // taken out of it.
  if (reponse->value("ok", false) != true)
    refuser(reponse->value("erreur", std::string("Erreur inattendue.")));
  return *reponse;
}

struct Moment {
  Instant instant;
  std::string jour;        // local YYYY-MM-DD
  std::string horodatage;  // the file's: the local day for "auto", with the time otherwise
};

// Taken once: the file's name and the "done today" mark name the same day, even across midnight.
Moment maintenant(const ReglagesFichiers& reglages, std::string_view motif) {
  const auto nanos = reglages.horloge().time_since_epoch();
  if (nanos.count() < 0) refuser(kHorlogeAvant1970);
  const Instant instant{std::chrono::duration_cast<std::chrono::milliseconds>(nanos)};
  const DateHeureLocale local = dateHeureLocale(instant);
  char jour[16];
  std::snprintf(jour, sizeof jour, "%04d-%02d-%02d", local.annee, local.mois, local.jour);
  char heure[16];
  std::snprintf(heure, sizeof heure, "-%02d%02d%02d", local.heure, local.minute, local.seconde);
  // At 09:05:03 on 14 March 2025, "auto" gives 2025-03-14 and the others 2025-03-14-090503. A
  // second automatic backup that day therefore replaces the first.
  return {instant, jour, motif == "auto" ? std::string(jour) : std::string(jour) + heure};
}

Json sauvegarder(Noyau& noyau, const ReglagesFichiers& reglages, std::string_view motif) {
  if (!motifSauvegardeValide(motif)) refuser("Type de sauvegarde inconnu");
  const Moment moment = maintenant(reglages, motif);
  // Filled by the callback while the file is written; an empty summary from the core becomes
  // false, and ecrireFichierSauvegarde then refuses.
  long long enregistrements = 0;
  const SauvegardeEcrite ecrite =
      ecrireFichierSauvegarde(reglages, motif, moment.horodatage, [&](const auto& ecrire) {
        const auto resume = noyau.sauvegarder(moment.instant, ecrire);
        if (resume) enregistrements = resume->enregistrements;
        return resume.has_value();
      });
  // The file is safe on disk: a refused mark is not a failed backup.
  noyau.executerLus("sauvegarde.noter",
                    Json{{"creeLe", horodatageIso(moment.instant)}, {"motif", motif}, {"jour", moment.jour}});
  Json valeur = Json::object();
  valeur["chemin"] = ecrite.chemin.string();
  valeur["dossier"] = ecrite.dossier.string();
  valeur["enregistrements"] = enregistrements;
  return valeur;
}

Json restaurer(Noyau& noyau, const ReglagesFichiers& reglages, const Json& arguments) {
  const std::string chemin = arguments.is_object() ? arguments.value("chemin", std::string()) : std::string();
  // The file is checked before anything is written, the safety copy included.
  demander(noyau, "sauvegarde.analyser", Json{{"chemin", chemin}});
  // A safety copy that fails throws, so the replacement below isn't reached.
  if (demander(noyau, "sauvegarde.etat").value("cles", 0) > 0)
    sauvegarder(noyau, reglages, "avant-restauration");
  const Json reponse = demander(noyau, "sauvegarde.remplacer", Json{{"chemin", chemin}});
  Json valeur = Json::object();
  valeur["message"] = reponse.value("message", std::string());
  return valeur;
}

Json quotidienne(Noyau& noyau, const ReglagesFichiers& reglages) {
  const Json etat = demander(noyau, "sauvegarde.etat");
  // This reading only serves the comparison with derniereAuto; sauvegarder reads the clock again
  // for the name and the mark.
  const Moment moment = maintenant(reglages, "auto");
  Json valeur = Json::object();
  valeur["faite"] = false;
  // A missing auto counts as enabled, a missing enregistrements as nothing stored.
  if (!etat.value("auto", true) || etat.value("derniereAuto", std::string()) == moment.jour ||
      etat.value("enregistrements", 0LL) <= 0) {
    return valeur;
  }
  // Only a refusal of the backup itself is swallowed: one from the state or the clock above still
  // reaches the caller.
  try {
    sauvegarder(noyau, reglages, "auto");
    valeur["faite"] = true;
  } catch (const RefusFichier&) {
    // Tried again at the next start of the day.
  }
  return valeur;
}

}  // namespace

// These names must match the branches of executerSauvegarde, which refuses others as unknown.
bool estCommandeDeSauvegarde(std::string_view commande) {
  return commande == "sauvegarde.creer" || commande == "sauvegarde.restaurer" ||
         commande == "sauvegarde.quotidienne";
}

std::string executerSauvegarde(Noyau& noyau, const ReglagesFichiers& reglages, std::string_view commande,
                               const Json& arguments) {
  try {
    if (commande == "sauvegarde.creer") {
      const std::string motif =
          arguments.is_object() ? arguments.value("motif", std::string()) : std::string();
      // A missing motif arrives here as empty text, which sauvegarder refuses.
      return enveloppeValeur(sauvegarder(noyau, reglages, motif));
    }
    if (commande == "sauvegarde.restaurer") return enveloppeValeur(restaurer(noyau, reglages, arguments));
    if (commande == "sauvegarde.quotidienne") return enveloppeValeur(quotidienne(noyau, reglages));
    return enveloppeRefus("Commande inconnue : " + std::string(commande));
  } catch (const RefusFichier& refus) {
    // RefusFichier doesn't derive from std::exception, so it needs its own handler; its text goes
    // out unchanged.
    return enveloppeRefus(refus.texte);
  } catch (const std::exception& erreur) {
    return enveloppeRefus(std::string("Erreur inattendue : ") + erreur.what());
  }
}

}  // namespace nivoka
