/*
 * Exports a report as PDF or CSV into the downloads folder and lets its progress be read while it
 * runs. executerRapport checks the arguments, then exporter writes a temporary file, renames it
 * once complete and hands it to a viewer program. SuiviExports is the state shared with
 * progressionRapport: a map guarded by verrou_, keyed by report and format. Refusals raised along
 * the way are turned into envelopes by executerRapport.
 */
#include "rapports_donnees.h"

#include <optional>

#include "api/noyau.h"
#include "api/table_commandes.h"
#include "commandes_fichiers.h"
#include "disque.h"
#include "echec_systeme.h"
#include "noms.h"
#include "ouvreur.h"
#include "rapports/export_rapport.h"
#include "refus_fichiers.h"
#include "telechargements.h"

namespace nivoka {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kExporter = "rapports.exporter";
constexpr std::string_view kProgression = "rapports.progression";
constexpr const char* kRapportInconnu = "Rapport inconnu.";
constexpr const char* kFormatInconnu = "Format de rapport inconnu : PDF ou CSV.";

struct Demande {
  const DefinitionRapport* rapport;
  FormatRapport format;
  std::string cle;  // "lots.pdf"
};

// Relies on refuser not returning: `rapport` and `format` are dereferenced right after their
// tests. The format is compared exactly, so "PDF" is refused. "lots" with "pdf" gives the key
// "lots.pdf", which progressionRapport must build the same way.
Demande lireDemande(const Json& arguments) {
  const auto id = texteArgument(arguments, "rapport");
  const DefinitionRapport* rapport = id ? rapportDe(*id) : nullptr;
  if (!rapport) refuser(kRapportInconnu);
  const auto format = texteArgument(arguments, "format");
  if (!format || (*format != "pdf" && *format != "csv")) refuser(kFormatInconnu);
  return {rapport, *format == "pdf" ? FormatRapport::Pdf : FormatRapport::Csv, *id + "." + *format};
}

Json exporter(Noyau& noyau, const ReglagesFichiers& reglages, SuiviExports& suivi, const Json& arguments) {
  const Demande demande = lireDemande(arguments);
  const bool pdf = demande.format == FormatRapport::Pdf;
  // One instant serves both the file name and, cut down to milliseconds, `debut`: 1999999 ns
  // becomes 1 ms.
  const std::int64_t instant = nanosecondes(reglages);
  const DossierOuvert dossier = telechargementsOuverts(
      reglages, pdf ? "Dossier Téléchargements introuvable" : "Dossier Telechargements introuvable");
  const std::string extension = pdf ? ".pdf" : ".csv";
  const std::string nom =
      noms::rapportHorodate(nomFichierRapport(*demande.rapport, demande.format), extension, instant);
  const std::string creation = pdf ? "Création du PDF : " : "Creation du CSV : ";
  const std::string ecriture = pdf ? "Écriture du PDF : " : "Ecriture du CSV : ";

  // Declared after `dossier`, so destroyed before it: removing an unfinished file needs the
  // folder's descriptor still open.
  std::optional<FichierNeuf> fichier;
  try {
    // For a `nom` of "lots-5.pdf" the bytes go to ".lots-5.pdf.partiel". Every refusal between
    // here and the rename removes that file, so the final name never shows a partial report.
    fichier.emplace(dossier, "." + nom + ".partiel");
  } catch (const EchecSysteme& echec) {
    refuser(creation + echec.what());
  }
  std::optional<std::string> echecEcriture;
  // The exception stops here: exporterRapport only sees false, and the reason is kept in
  // echecEcriture for the refusal below.
  const EcrireOctets ecrire = [&](std::string_view octets) {
    try {
      fichier->ecrire(octets);
      return true;
    } catch (const EchecSysteme& echec) {
      echecEcriture = echec.what();
      return false;
    }
  };
  const std::shared_ptr<Progression> progression = suivi.commencer(demande.cle);
  // Takes the key out of the tracking on every way out, exceptions included. It runs when exporter
  // ends, so a PDF stays listed while its viewer is waited for.
  struct Fin {
    SuiviExports& suivi;
    const std::string& cle;
    ~Fin() { suivi.finir(cle); }
  } fin{suivi, demande.cle};
  const Instant debut{
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(instant))};
  // Filled by the lambda only when the export is not refused, so it is read after the estRefus
  // test.
  FichierEcrit ecrit;
  const Json reponse = noyau.lire([&](Contexte& contexte) {
    const auto resultat =
        exporterRapport(contexte, *demande.rapport, demande.format, debut, ecrire, progression.get());
    if (const Refus* r = refusDe(resultat)) return refus(r->message);
    ecrit = std::get<FichierEcrit>(resultat);
    return reponseOk();
  });
  // Tested first because it holds the system's own reason, such as a full disk; the two tests
  // after it could only give a less precise message.
  if (echecEcriture) refuser(ecriture + *echecEcriture);
  if (estRefus(reponse)) refuser(reponse.value("erreur", std::string("Erreur inattendue.")));
  if (ecrit.interrompu) refuser(ecriture + "écriture interrompue");
  try {
    // The data is flushed before the rename; otherwise a power cut could leave the final name on a
    // file whose bytes never reached the disk.
    fichier->fermer(true);
    fichier->renommer(nom);
  } catch (const EchecSysteme& echec) {
    refuser(ecriture + echec.what());
  }
  const std::filesystem::path chemin = dossier.chemin() / nom;
  Json valeur = Json::object();
  valeur["path"] = chemin.string();
  if (pdf) {
    // "opened" is true only if the program started and ended with code 0. The CSV branch does not
    // wait, so its false means that the outcome is not known, not that opening failed.
    valeur["opened"] = ouvrirEtAttendre(reglages.ouvreur, chemin).reussie();
  } else {
    ouvrirSansAttendre(reglages.ouvreur, chemin);
    valeur["opened"] = false;
  }
  valeur["lignes"] = ecrit.lignes;
  valeur["pages"] = ecrit.pages;
  valeur["octets"] = ecrit.octets;
  return valeur;
}

}  // namespace

std::shared_ptr<Progression> SuiviExports::commencer(const std::string& cle) {
  auto progression = std::make_shared<Progression>();
  std::lock_guard garde(verrou_);
  // The map and the caller share ownership, so the export can go on updating its counters whatever
  // happens to the entry.
  enCours_[cle] = progression;
  return progression;
}

void SuiviExports::finir(const std::string& cle) {
  std::lock_guard garde(verrou_);
  enCours_.erase(cle);
}

Json SuiviExports::lire(const std::string& cle) const {
  std::shared_ptr<Progression> progression;
  {
    // The lock covers the lookup only. The copied pointer keeps the counters alive if finir erases
    // the entry meanwhile; they are loaded one by one, so they may belong to slightly different
    // moments.
    std::lock_guard garde(verrou_);
    const auto it = enCours_.find(cle);
    if (it != enCours_.end()) progression = it->second;
  }
  Json valeur = Json::object();
  valeur["enCours"] = progression != nullptr;
  valeur["etape"] = progression ? progression->etape.load() : 0;
  valeur["lignes"] = progression ? progression->lignes.load() : 0;
  valeur["total"] = progression ? progression->total.load() : 0;
  return valeur;
}

bool estCommandeDeRapport(std::string_view commande) { return commande == kExporter; }

bool estProgressionDeRapport(std::string_view commande) { return commande == kProgression; }

const Signature* signatureRapport(std::string_view commande) {
  // Another kind is answered as a report or a format that does not exist.
  static const Signature kSignature{{texte("rapport", kRapportInconnu), texte("format", kFormatInconnu)}};
  // Null for any other command. The callers below dereference the result untested, so they must
  // pass one of these two names.
  return commande == kExporter || commande == kProgression ? &kSignature : nullptr;
}

std::vector<std::string> commandesDeRapport() { return {std::string(kExporter), std::string(kProgression)}; }

std::string executerRapport(Noyau& noyau, const ReglagesFichiers& reglages, SuiviExports& suivi,
                            std::string_view commande, const Json& arguments) {
  try {
    // The progress command is refused here too, although signatureRapport knows it:
    // progressionRapport answers it, without needing the Noyau.
    if (commande != kExporter) return enveloppeRefus("Commande inconnue : " + std::string(commande));
    const Resultat<Json> lus = lireArguments(*signatureRapport(commande), arguments);
    if (const Refus* refuse = refusDe(lus)) return enveloppeRefus(refuse->message);
    return enveloppeValeur(exporter(noyau, reglages, suivi, std::get<Json>(lus)));
  } catch (const RefusFichier& refus) {
    return enveloppeRefus(refus.texte);
  } catch (const std::exception& erreur) {
    // Other failures get a prefix, while a RefusFichier above goes out with its text unchanged.
    return enveloppeRefus(std::string("Erreur inattendue : ") + erreur.what());
  }
}

std::string progressionRapport(const SuiviExports& suivi, const Json& arguments) {
  const Resultat<Json> lus = lireArguments(*signatureRapport(kProgression), arguments);
  if (const Refus* refuse = refusDe(lus)) return enveloppeRefus(refuse->message);
  const auto id = texteArgument(std::get<Json>(lus), "rapport");
  const auto format = texteArgument(std::get<Json>(lus), "format");
  // The pair is not checked against the existing reports: a key with no export under way is
  // answered with enCours false and zeros, not with a refusal.
  return enveloppeValeur(suivi.lire(id && format ? *id + "." + *format : std::string()));
}

}  // namespace nivoka
