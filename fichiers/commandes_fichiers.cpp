#include "commandes_fichiers.h"

#include <sodium.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

#include "disque.h"
#include "echec_systeme.h"
#include "noms.h"
#include "ouvreur.h"
#include "refus_fichiers.h"
#include "sauvegardes.h"
#include "stockage/saisie.h"
#include "telechargements.h"

namespace nivoka {

namespace {

using Json = nlohmann::ordered_json;
using std::filesystem::path;

// Bounds of what the page sends: a report PDF of 15 MB, its Base64 text, a CSV export, the HTML pages.
constexpr std::size_t kBase64MaxPdf = 20'000'000;
constexpr std::size_t kOctetsMinPdf = 100;
// Counted on decoded bytes. Base64 writes 3 bytes as 4 characters, so 15,000,000 bytes make
// exactly the 20,000,000 characters allowed for the text: change both limits together.
constexpr std::size_t kOctetsMaxPdf = 15'000'000;
constexpr std::size_t kOctetsMaxCsv = 8'000'000;
constexpr std::size_t kOctetsMaxRapportHtml = 4'000'000;
constexpr std::size_t kOctetsMaxDocumentHtml = 2'000'000;
constexpr std::string_view kDebutHtml = "<!doctype html>";

constexpr const char* kDossierRapports = "nivoka-pisci-rapports";
constexpr const char* kDossierDocuments = "nivoka-pisci-documents-commerciaux";

// The step's own failure text, for each step that touches the disk.
struct TextesEcriture {
  std::string_view creation;
  std::string_view ecriture;
};

// Sizes are in bytes, and the page must begin with the lowercase doctype at its very first byte: a
// leading space or "<!DOCTYPE html>" is refused, and so is a missing argument.
bool htmlAcceptable(const std::optional<std::string>& html, std::size_t tailleMax) {
  return html && html->size() >= kDebutHtml.size() && html->size() <= tailleMax &&
         html->starts_with(kDebutHtml);
}

// Runs one step; a system failure becomes the refusal `prefixe` + its reason.
template <typename Etape>
auto etape(std::string_view prefixe, Etape&& action) -> decltype(action()) {
  // Only EchecSysteme is turned into a refusal here; another exception passes through to executer,
  // which answers it as unexpected.
  try {
    return action();
  } catch (const EchecSysteme& echec) {
    refuser(std::string(prefixe) + echec.what());
  }
}

std::string decoderPdf(const std::string& base64) {
  // Room for 3 bytes per 4 characters, plus 3 for an incomplete last group. "QQ==" gets 6 bytes of
  // room and fills 1; the resize below then cuts the unused zeros, which would otherwise end up in
  // the PDF.
  std::string octets(base64.size() / 4 * 3 + 3, '\0');
  std::size_t longueur = 0;
  // No characters ignored and no end pointer: the whole text must be canonical, padded Base64.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(octets.data()), octets.size(), base64.data(),
                        base64.size(), nullptr, &longueur, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    refuser(
        "Décodage du PDF : le contenu n'est pas du Base64 standard complet (alphabet, remplissage « = »).");
  }
  octets.resize(longueur);
  return octets;
}

DossierOuvert dossierTemporairePrive(const ReglagesFichiers& reglages, const char* nom,
                                     std::string_view prefixe) {
  return etape(prefixe, [&] {
    // A relative path would depend on the current directory, so it is refused like an empty one.
    // Throwing EchecSysteme inside the step gives this failure the same prefix as those of the
    // system.
    const path parent = reglages.dossierTemporaire ? reglages.dossierTemporaire() : path();
    if (parent.empty() || !parent.is_absolute())
      throw EchecSysteme("dossier temporaire du système introuvable");
    return DossierOuvert::prive(parent, nom);
  });
}

path ecrire(const DossierOuvert& dossier, const std::string& nom, std::string_view octets,
            const TextesEcriture& textes) {
  // Creating and writing are separate steps so that each failure carries its own text. The file
  // object outlives the first step because the second writes through it.
  FichierNeuf fichier = etape(textes.creation, [&] { return FichierNeuf(dossier, nom); });
  etape(textes.ecriture, [&] { fichier.ecrireEtFermer(octets); });
  return dossier.chemin() / nom;
}

// An HTML page is written to be seen: the command fails when the opener cannot show it.
void montrer(const ReglagesFichiers& reglages, const path& chemin, std::string_view echec) {
  const IssueOuverture issue = ouvrirEtAttendre(reglages.ouvreur, chemin);
  if (issue.echecDemarrage) refuser("Navigateur indisponible : " + *issue.echecDemarrage);
  if (!issue.reussie()) refuser(std::string(echec) + issue.statut);
}

Json enregistrerPdf(const ReglagesFichiers& reglages, const Json& arguments) {
  const auto nom = texteArgument(arguments, "filename");
  const auto base64 = texteArgument(arguments, "contentB64");
  if (!nom || !noms::rapportAutorise(*nom, ".pdf") || !base64 || base64->size() > kBase64MaxPdf) {
    refuser("Nom de PDF invalide ou contenu trop volumineux");
  }
  const std::string octets = decoderPdf(*base64);
  if (octets.size() < kOctetsMinPdf || octets.size() > kOctetsMaxPdf || !octets.starts_with("%PDF-")) {
    refuser("Fichier PDF invalide");
  }
  const DossierOuvert dossier = telechargementsOuverts(reglages, "Dossier Téléchargements introuvable");
  const path chemin = ecrire(dossier, noms::rapportHorodate(*nom, ".pdf", nanosecondes(reglages)), octets,
                             {"Création du PDF : ", "Écriture du PDF : "});
  Json valeur = Json::object();
  valeur["path"] = chemin.string();
  // Saved is what counts: a viewer that does not come up only leaves the user to open the file.
  valeur["opened"] = ouvrirEtAttendre(reglages.ouvreur, chemin).reussie();
  return valeur;
}

Json enregistrerCsv(const ReglagesFichiers& reglages, const Json& arguments) {
  const auto nom = texteArgument(arguments, "filename");
  const auto contenu = texteArgument(arguments, "content");
  if (!nom || !noms::rapportAutorise(*nom, ".csv") || !contenu || contenu->size() > kOctetsMaxCsv) {
    refuser("Nom de CSV invalide ou contenu trop volumineux");
  }
  const DossierOuvert dossier = telechargementsOuverts(reglages, "Dossier Telechargements introuvable");
  const path chemin = ecrire(dossier, noms::rapportHorodate(*nom, ".csv", nanosecondes(reglages)), *contenu,
                             {"Creation du CSV : ", "Ecriture du CSV : "});
  ouvrirSansAttendre(reglages.ouvreur, chemin);
  return chemin.string();
}

Json ouvrirRapport(const ReglagesFichiers& reglages, const Json& arguments) {
  const auto html = texteArgument(arguments, "html");
  if (!htmlAcceptable(html, kOctetsMaxRapportHtml)) refuser("Rapport HTML invalide ou trop volumineux");
  // Read before the folder is reached, since that step may create it: a refused clock then leaves
  // no folder behind.
  const std::int64_t instant = nanosecondes(reglages);
  const DossierOuvert dossier = dossierTemporairePrive(reglages, kDossierRapports, "Dossier de rapports : ");
  const path chemin = ecrire(dossier, noms::pageRapport(reglages.pid, instant), *html,
                             {"Creation du rapport : ", "Ecriture du rapport : "});
  montrer(reglages, chemin, "Ouverture du rapport echouee : ");
  return nullptr;
}

// A commercial document is written to be printed: once written, the user has it, whether or not a program
// could show it, and the page offers to show it itself. `ouvrir` false (a browser tab shows it already)
// writes it without opening it, so that it is not shown twice.
Json ouvrirDocumentCommercial(const ReglagesFichiers& reglages, const Json& arguments) {
  const auto html = texteArgument(arguments, "html");
  if (!htmlAcceptable(html, kOctetsMaxDocumentHtml)) refuser("Document HTML invalide ou trop volumineux");
  const auto reference = texteArgument(arguments, "reference");
  if (!reference || !noms::referenceDocumentValide(*reference)) refuser("Reference de document invalide");
  const auto type = texteArgument(arguments, "kind");
  if (!type || !noms::typeDocumentValide(*type)) refuser("Type de document invalide");
  const bool ouvrir = booleenSaisi(arguments, "ouvrir", true);
  const std::int64_t instant = nanosecondes(reglages);
  const DossierOuvert dossier = dossierTemporairePrive(reglages, kDossierDocuments, "Dossier temporaire : ");
  const path chemin = ecrire(dossier, noms::documentCommercial(*type, *reference, reglages.pid, instant),
                             *html, {"Creation du document : ", "Ecriture du document : "});
  Json valeur = Json::object();
  valeur["path"] = chemin.string();
  valeur["opened"] = ouvrir && ouvrirEtAttendre(reglages.ouvreur, chemin).reussie();
  return valeur;
}

// Where the commercial documents are kept, shown to the user with the file manager, so that one can be
// printed again from there; the path is answered even when no program could show it.
Json ouvrirDossierDocuments(const ReglagesFichiers& reglages, const Json&) {
  const DossierOuvert dossier = dossierTemporairePrive(reglages, kDossierDocuments, "Dossier temporaire : ");
  ouvrirSansAttendre(reglages.ouvreur, dossier.chemin());
  return dossier.chemin().string();
}

}  // namespace

std::string enveloppeValeur(const Json& valeur) {
  Json reponse = Json::object();
  reponse["ok"] = true;
  reponse["valeur"] = valeur;
  // A path may hold bytes that are not UTF-8: replaced rather than failing the answer.
  return reponse.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string enveloppeRefus(const std::string& erreur) {
  Json reponse = Json::object();
  reponse["ok"] = false;
  reponse["erreur"] = erreur;
  return reponse.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// An argument of another kind gets the text its check gives a wrong value.
CommandesFichiers::CommandesFichiers(ReglagesFichiers reglages) : reglages_(std::move(reglages)) {
  constexpr const char* kPdf = "Nom de PDF invalide ou contenu trop volumineux";
  constexpr const char* kCsv = "Nom de CSV invalide ou contenu trop volumineux";
  constexpr const char* kEnvoi = "Envoi du fichier invalide";
  constexpr const char* kRapport = "Rapport HTML invalide ou trop volumineux";
  constexpr const char* kDocument = "Document HTML invalide ou trop volumineux";
  constexpr const char* kSauvegarde = "Contenu de sauvegarde invalide";
  table_.emplace("save_report_pdf",
                 Commande{{{texte("filename", kPdf), texte("contentB64", kPdf)}, kPdf}, &enregistrerPdf});
  table_.emplace("save_report_csv",
                 Commande{{{texte("filename", kCsv), texte("content", kCsv)}, kCsv}, &enregistrerCsv});
  table_.emplace("open_report_document", Commande{{{texte("html", kRapport)}, kRapport}, &ouvrirRapport});
  table_.emplace("open_commercial_document",
                 Commande{{{texte("html", kDocument), texte("reference", "Reference de document invalide"),
                            texte("kind", "Type de document invalide"), booleen("ouvrir")},
                           kDocument},
                          &ouvrirDocumentCommercial});
  table_.emplace("save_backup",
                 Commande{{{texte("contenu", kSauvegarde), texte("horodatage", "Horodatage invalide"),
                            texte("motif", "Type de sauvegarde inconnu")},
                           kSauvegarde},
                          &nivoka::enregistrerSauvegarde});
  table_.emplace("open_documents_folder", Commande{{}, &ouvrirDossierDocuments});
  table_.emplace("open_backup_folder", Commande{{}, &nivoka::ouvrirDossierSauvegardes});
  table_.emplace(
      "sauvegarde.recevoir",
      Commande{{{texte("envoi", kEnvoi), texte("morceau", kEnvoi), booleen("dernier", kEnvoi)}, kEnvoi},
               &nivoka::recevoirSauvegarde});
}

bool CommandesFichiers::connait(std::string_view commande) const { return table_.contains(commande); }

const Signature* CommandesFichiers::signature(std::string_view commande) const {
  const auto trouvee = table_.find(commande);
  return trouvee == table_.end() ? nullptr : &trouvee->second.signature;
}

std::vector<std::string> CommandesFichiers::noms() const {
  std::vector<std::string> noms;
  for (const auto& [nom, commande] : table_) noms.push_back(nom);
  return noms;
}

std::string CommandesFichiers::executer(std::string_view commande, const Json& arguments) const {
  const auto trouvee = table_.find(commande);
  if (trouvee == table_.end()) return enveloppeRefus("Commande inconnue : " + std::string(commande));
  try {
    const Resultat<Json> lus = lireArguments(trouvee->second.signature, arguments);
    if (const Refus* refuse = refusDe(lus)) return enveloppeRefus(refuse->message);
    return enveloppeValeur(trouvee->second.gestionnaire(reglages_, std::get<Json>(lus)));
  } catch (const RefusFichier& refus) {
    return enveloppeRefus(refus.texte);
  } catch (const std::exception& erreur) {
    return enveloppeRefus(std::string("Erreur inattendue : ") + erreur.what());
  } catch (...) {
    return enveloppeRefus("Erreur inattendue.");
  }
}

}  // namespace nivoka
