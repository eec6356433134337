#include "sauvegardes.h"

#include <sodium.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "disque.h"
#include "echec_systeme.h"
#include "ouvreur.h"
#include "refus_fichiers.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

using Json = nlohmann::ordered_json;
using std::filesystem::path;

constexpr std::string_view kDebutDocument = R"({"format":"nivoka-sauvegarde")";
// Written and restored alike: a backup the product writes is always one it can restore.
constexpr std::size_t kOctetsMaxSauvegarde = 2'000'000'000;
constexpr std::size_t kSauvegardesAutoGardees = 14;
constexpr std::string_view kPrefixeAuto = "sauvegarde-auto-";
// Whole groups of 4 characters for 3 bytes: 8388608 / 3 = 2796202 groups, so 11184808 characters,
// which decode to at most 8388606 bytes.
constexpr std::size_t kBase64MaxMorceau = 8 * 1024 * 1024 / 3 * 4;
constexpr const char* kDossierEnvois = "nivoka-pisci-restaurations";

// The result for "auto" must stay equal to kPrefixeAuto without its last hyphen, or elaguer would
// find nothing to prune. An unknown motif falls into the last case, so it must be refused earlier.
std::string prefixeDuMotif(std::string_view motif) {
  if (motif == "auto") return "sauvegarde-auto";
  if (motif == "avant-restauration") return "avant-restauration";
  return "sauvegarde";
}

// The text goes into a file name: with digits and hyphens alone it can hold no slash or dot. It
// isn't checked as a date, so "2025" passes.
bool horodatageValide(std::string_view horodatage) {
  return !horodatage.empty() && horodatage.size() <= 20 &&
         std::all_of(horodatage.begin(), horodatage.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

// `octets` random bytes as hexadecimal digits.
std::string hasardHex(std::size_t octets) {
  std::vector<unsigned char> hasard(octets);
  randombytes_buf(hasard.data(), hasard.size());
  // sodium_bin2hex also writes a final NUL, hence the extra byte, dropped below: 8 bytes give 16
  // digits.
  std::string hex(octets * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), hasard.data(), hasard.size());
  hex.pop_back();
  return hex;
}

// A name no other writer can be using: the temporary file is created exclusively.
std::string nomTemporaire(const std::string& nomFinal) {
  // Cuts the 5 characters of ".json", which nomFinal must end with. The ".tmp" ending keeps an
  // unfinished file out of elaguer's list.
  return nomFinal.substr(0, nomFinal.size() - 5) + "-" + hasardHex(8) + ".json.tmp";
}

constexpr const char* kEnvoiInvalide = "Envoi du fichier invalide";

// The identifier this service gives a file being received: 32 lower-case hexadecimal digits.
bool identifiantEnvoi(std::string_view envoi) {
  return envoi.size() == 32 && std::all_of(envoi.begin(), envoi.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// The private folder of the received copies. Throws RefusFichier or EchecSysteme.
DossierOuvert dossierEnvois(const ReglagesFichiers& reglages) {
  const path parent = reglages.dossierTemporaire ? reglages.dossierTemporaire() : path();
  if (parent.empty()) refuser("Dossier temporaire : dossier temporaire du système introuvable");
  return DossierOuvert::prive(parent, kDossierEnvois);
}

// Keeps the 14 most recent automatic backups, by name (the names hold the date); the file just
// written is never among those removed, whatever the clock said when it was named.
void elaguer(const path& dossier, const std::string& ecrit) {
  std::vector<path> automatiques;
  std::error_code erreur;
  for (std::filesystem::directory_iterator it(dossier, erreur), fin; !erreur && it != fin;
       it.increment(erreur)) {
    const std::string nom = it->path().filename().string();
    if (nom.starts_with(kPrefixeAuto) && nom.ends_with(".json")) automatiques.push_back(it->path());
  }
  std::sort(automatiques.begin(), automatiques.end());
  std::erase_if(automatiques, [&](const path& chemin) { return chemin.filename() == ecrit; });
  // The file just written counts among the 14.
  while (automatiques.size() + 1 > kSauvegardesAutoGardees) {
    // With 15 others, two go and 13 stay beside the new file. A failed removal is ignored, and its
    // entry leaves the list all the same, so the loop ends.
    std::filesystem::remove(automatiques.front(), erreur);
    automatiques.erase(automatiques.begin());
  }
}

}  // namespace

bool motifSauvegardeValide(std::string_view motif) {
  return motif == "auto" || motif == "avant-restauration" || motif == "manuelle";
}

path dossierSauvegardes(const ReglagesFichiers& reglages) {
  const auto accueil = reglages.environnement ? reglages.environnement("HOME") : std::nullopt;
  if (!accueil || accueil->empty()) refuser("Dossier utilisateur introuvable");
  std::error_code erreur;
  const path documents = path(*accueil) / "Documents";
  const path base = std::filesystem::is_directory(documents, erreur) ? documents : path(*accueil);
  const path dossier = base / "NIVOKA Sauvegardes" / "Pisciculture";
  std::filesystem::create_directories(dossier, erreur);
  if (erreur) refuser("Creation du dossier de sauvegarde : " + erreur.message());
  return dossier;
}

SauvegardeEcrite ecrireFichierSauvegarde(
    const ReglagesFichiers& reglages, std::string_view motif, std::string_view horodatage,
    const std::function<bool(const std::function<bool(std::string_view)>& ecrire)>& produire) {
  const path chemin = dossierSauvegardes(reglages);
  const auto dossier = DossierOuvert::existant(chemin);
  if (!dossier) refuser("Creation du dossier de sauvegarde : dossier inaccessible");
  const std::string nomFinal = prefixeDuMotif(motif) + "-" + std::string(horodatage) + ".json";
  std::optional<FichierNeuf> fichier;
  try {
    fichier.emplace(*dossier, nomTemporaire(nomFinal));
  } catch (const EchecSysteme& echec) {
    refuser(std::string("Ecriture de la sauvegarde : ") + echec.what());
  }
  std::size_t octets = 0;
  std::optional<std::string> echecEcriture;
  // Returning false asks the producer to stop; the reason stays in echecEcriture, since the
  // producer can only hand back a bool.
  const bool produit = produire([&](std::string_view morceau) {
    octets += morceau.size();
    if (octets > kOctetsMaxSauvegarde) {
      echecEcriture = "la sauvegarde dépasse 2 000 000 000 octets";
      return false;
    }
    try {
      fichier->ecrire(morceau);
      return true;
    } catch (const EchecSysteme& echec) {
      echecEcriture = echec.what();
      return false;
    }
  });
  // Tested before produit, so that the precise reason wins, and a producer that ignored the false
  // it got is refused too.
  if (echecEcriture) refuser("Ecriture de la sauvegarde : " + *echecEcriture);
  if (!produit) refuser("Ecriture de la sauvegarde : lecture des données interrompue");
  try {
    // Closing comes before the rename, so an error here leaves the final name untouched.
    fichier->fermer(true);
  } catch (const EchecSysteme& echec) {
    refuser(echec.what());
  }
  try {
    fichier->renommer(nomFinal);
  } catch (const EchecSysteme& echec) {
    refuser(std::string("Enregistrement de la sauvegarde : ") + echec.what());
  }
  if (motif == "auto") elaguer(chemin, nomFinal);
  return {chemin / nomFinal, chemin};
}

Json enregistrerSauvegarde(const ReglagesFichiers& reglages, const Json& arguments) {
  const auto contenu = texteArgument(arguments, "contenu");
  // Only the size and the opening text are checked; the JSON is not parsed here.
  if (!contenu || contenu->size() > kOctetsMaxSauvegarde || !contenu->starts_with(kDebutDocument)) {
    refuser("Contenu de sauvegarde invalide");
  }
  const auto horodatage = texteArgument(arguments, "horodatage");
  if (!horodatage || !horodatageValide(*horodatage)) refuser("Horodatage invalide");
  const auto motif = texteArgument(arguments, "motif");
  if (!motif || !motifSauvegardeValide(*motif)) refuser("Type de sauvegarde inconnu");
  const SauvegardeEcrite ecrite = ecrireFichierSauvegarde(
      reglages, *motif, *horodatage, [&](const auto& ecrire) { return ecrire(*contenu); });
  Json valeur = Json::object();
  valeur["path"] = ecrite.chemin.string();
  valeur["dossier"] = ecrite.dossier.string();
  return valeur;
}

Json recevoirSauvegarde(const ReglagesFichiers& reglages, const Json& arguments) {
  const auto envoi = texteArgument(arguments, "envoi");
  const auto morceau = texteArgument(arguments, "morceau");
  if (!envoi || !morceau || (!envoi->empty() && !identifiantEnvoi(*envoi))) refuser(kEnvoiInvalide);
  // What was received of this file is of no use once a piece is refused.
  auto refuserEnvoi = [&](std::string texte) {
    if (!envoi->empty()) effacerCopieRecue(reglages, *envoi);
    refuser(std::move(texte));
  };
  if (morceau->size() > kBase64MaxMorceau) refuserEnvoi(kEnvoiInvalide);
  std::string octets(morceau->size() / 4 * 3 + 3, '\0');
  std::size_t longueur = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(octets.data()), octets.size(), morceau->data(),
                        morceau->size(), nullptr, &longueur, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    refuserEnvoi(kEnvoiInvalide);
  }
  octets.resize(longueur);
  std::string identifiant = *envoi;
  const path parent = reglages.dossierTemporaire ? reglages.dossierTemporaire() : path();
  try {
    const DossierOuvert dossier = dossierEnvois(reglages);
    if (identifiant.empty()) identifiant = hasardHex(16);
    ajouterAuFichier(dossier, identifiant + ".json", octets, envoi->empty(), kOctetsMaxSauvegarde);
  } catch (const EchecSysteme& echec) {
    refuserEnvoi(std::string("Envoi du fichier : ") + echec.what());
  }
  Json valeur = Json::object();
  valeur["envoi"] = identifiant;
  // Where the copy is, for the tests and a trace: a restore names it by `envoi` only.
  if (booleenSaisi(arguments, "dernier"))
    valeur["chemin"] = (parent / kDossierEnvois / (identifiant + ".json")).string();
  return valeur;
}

std::optional<path> copieRecue(const ReglagesFichiers& reglages, std::string_view envoi) {
  if (!identifiantEnvoi(envoi)) return std::nullopt;
  try {
    const DossierOuvert dossier = dossierEnvois(reglages);
    const std::string nom = std::string(envoi) + ".json";
    if (!estFichier(dossier, nom)) return std::nullopt;
    return dossier.chemin() / nom;
  } catch (const RefusFichier&) {
    return std::nullopt;
  } catch (const EchecSysteme&) {
    return std::nullopt;
  }
}

void effacerCopieRecue(const ReglagesFichiers& reglages, std::string_view envoi) {
  if (!identifiantEnvoi(envoi)) return;
  try {
    effacer(dossierEnvois(reglages), std::string(envoi) + ".json");
  } catch (const RefusFichier&) {
  } catch (const EchecSysteme&) {
  }
}

void effacerCopiesRecues(const ReglagesFichiers& reglages) {
  try {
    const DossierOuvert dossier = dossierEnvois(reglages);
    std::vector<std::string> noms;
    std::error_code erreur;
    for (std::filesystem::directory_iterator it(dossier.chemin(), erreur), fin; !erreur && it != fin;
         it.increment(erreur)) {
      noms.push_back(it->path().filename().string());
    }
    for (const std::string& nom : noms) {
      if (nom.ends_with(".json") && identifiantEnvoi(std::string_view(nom).substr(0, nom.size() - 5)))
        effacer(dossier, nom);
    }
  } catch (const RefusFichier&) {
  } catch (const EchecSysteme&) {
  }
}

Json ouvrirDossierSauvegardes(const ReglagesFichiers& reglages, const Json&) {
  const path dossier = dossierSauvegardes(reglages);
  if (reglages.ouvreur.empty()) refuser("Ouverture du dossier impossible : aucun programme d'ouverture");
  // A program that can't be started is not reported: the path is answered anyway.
  ouvrirSansAttendre(reglages.ouvreur, dossier);
  return dossier.string();
}

}  // namespace nivoka
