#include "sauvegardes_donnees.h"

#include <cstdio>
#include <map>

#include "api/noyau.h"
#include "commandes_fichiers.h"
#include "refus_fichiers.h"
#include "sauvegardes.h"
#include "stockage/dates.h"
#include "stockage/json_texte.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kCopieIntrouvable =
    "Le fichier choisi n'est plus disponible : choisissez-le à nouveau. Rien n'a été restauré.";

// The core's answer to one of its commands, or the refusal it gave.
Json demander(Noyau& noyau, std::string_view commande, const Json& arguments = Json::object()) {
  const auto reponse = lireJson(noyau.executerLus(commande, arguments));
  if (!reponse || !reponse->is_object()) refuser("Réponse illisible du noyau");
  if (!booleenSaisi(*reponse, "ok")) {
    const std::string erreur = champTexte(*reponse, "erreur");
    refuser(erreur.empty() ? "Erreur inattendue." : erreur);
  }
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

// The received copy the request names; refused when there is none.
std::string copieDemandee(const ReglagesFichiers& reglages, const Json& arguments) {
  const auto copie = copieRecue(reglages, champTexte(arguments, "envoi"));
  if (!copie) refuser(kCopieIntrouvable);
  return copie->string();
}

// Runs `etape` on the received copy, which goes once it is done, refused or not.
template <class Etape>
Json surLaCopie(const ReglagesFichiers& reglages, const Json& arguments, bool garderSiAccepte,
                Etape&& etape) {
  const std::string envoi = champTexte(arguments, "envoi");
  const std::string chemin = copieDemandee(reglages, arguments);
  try {
    Json valeur = etape(chemin);
    if (!garderSiAccepte) effacerCopieRecue(reglages, envoi);
    return valeur;
  } catch (...) {
    effacerCopieRecue(reglages, envoi);
    throw;
  }
}

Json analyser(Noyau& noyau, const ReglagesFichiers& reglages, const Json& arguments) {
  // Kept while the user reads the confirmation: the restore takes it next.
  return surLaCopie(reglages, arguments, true, [&](const std::string& chemin) {
    Json reponse = demander(noyau, "sauvegarde.analyser", Json{{"chemin", chemin}});
    reponse.erase("ok");
    return reponse;
  });
}

Json restaurer(Noyau& noyau, const ReglagesFichiers& reglages, const Json& arguments) {
  return surLaCopie(reglages, arguments, false, [&](const std::string& chemin) {
    // The file is checked before anything is written, the safety copy included.
    demander(noyau, "sauvegarde.analyser", Json{{"chemin", chemin}});
    if (nombreLu(demander(noyau, "sauvegarde.etat"), "cles") > 0)
      sauvegarder(noyau, reglages, "avant-restauration");
    const Json reponse = demander(noyau, "sauvegarde.remplacer", Json{{"chemin", chemin}});
    Json valeur = Json::object();
    valeur["message"] = champTexte(reponse, "message");
    return valeur;
  });
}

Json quotidienne(Noyau& noyau, const ReglagesFichiers& reglages) {
  const Json etat = demander(noyau, "sauvegarde.etat");
  const Moment moment = maintenant(reglages, "auto");
  Json valeur = Json::object();
  valeur["faite"] = false;
  if (!booleenSaisi(etat, "auto", true) || champTexte(etat, "derniereAuto") == moment.jour ||
      nombreLu(etat, "enregistrements") <= 0) {
    return valeur;
  }
  try {
    sauvegarder(noyau, reglages, "auto");
    valeur["faite"] = true;
  } catch (const RefusFichier&) {
    // Tried again at the next start of the day.
  }
  return valeur;
}

const std::map<std::string, Signature, std::less<>>& signatures() {
  static const std::map<std::string, Signature, std::less<>> kSignatures = {
      {"sauvegarde.creer", {{texte("motif", "Type de sauvegarde inconnu")}}},
      {"sauvegarde.analyser", {{texte("envoi", kCopieIntrouvable)}}},
      {"sauvegarde.restaurer", {{texte("envoi", kCopieIntrouvable)}}},
      {"sauvegarde.abandonner", {{texte("envoi")}}},
      {"sauvegarde.quotidienne", {}}};
  return kSignatures;
}

Json executer(Noyau& noyau, const ReglagesFichiers& reglages, std::string_view commande,
              const Json& arguments) {
  if (commande == "sauvegarde.creer") return sauvegarder(noyau, reglages, champTexte(arguments, "motif"));
  if (commande == "sauvegarde.analyser") return analyser(noyau, reglages, arguments);
  if (commande == "sauvegarde.restaurer") return restaurer(noyau, reglages, arguments);
  if (commande == "sauvegarde.abandonner") {
    effacerCopieRecue(reglages, champTexte(arguments, "envoi"));
    return nullptr;
  }
  return quotidienne(noyau, reglages);
}

}  // namespace

bool estCommandeDeSauvegarde(std::string_view commande) { return signatureSauvegarde(commande) != nullptr; }

const Signature* signatureSauvegarde(std::string_view commande) {
  const auto trouvee = signatures().find(commande);
  return trouvee == signatures().end() ? nullptr : &trouvee->second;
}

std::vector<std::string> commandesDeSauvegarde() {
  std::vector<std::string> noms;
  for (const auto& [nom, signature] : signatures()) noms.push_back(nom);
  return noms;
}

std::string executerSauvegarde(Noyau& noyau, const ReglagesFichiers& reglages, std::string_view commande,
                               const Json& arguments) {
  try {
    const Signature* signature = signatureSauvegarde(commande);
    if (!signature) return enveloppeRefus("Commande inconnue : " + std::string(commande));
    const Resultat<Json> lus = lireArguments(*signature, arguments);
    if (const Refus* refuse = refusDe(lus)) return enveloppeRefus(refuse->message);
    return enveloppeValeur(executer(noyau, reglages, commande, std::get<Json>(lus)));
  } catch (const RefusFichier& refus) {
    return enveloppeRefus(refus.texte);
  } catch (const std::exception& erreur) {
    return enveloppeRefus(std::string("Erreur inattendue : ") + erreur.what());
  }
}

}  // namespace nivoka
