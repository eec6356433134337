/*
 * Answers the commands that list, import, choose, overlay and remove map packs. An import spans
 * several calls: the first opens a transfer and returns its id, each call appends a piece to the
 * store, and the last one reads the whole content back and passes it to `importerPack`. Choosing
 * or overlaying a pack only checks that it exists and writes nothing, since the page holds that
 * state. Expected failures are answered as refusals carrying a French message.
 */
#include "terrain/carte/carte_packs.h"

#include <sodium.h>

#include <algorithm>

#include "api/table_commandes.h"
#include "stockage/saisie.h"
#include "terrain/carte/fonds_sig.h"
#include "terrain/carte/geojson.h"

namespace nivoka {

namespace {

constexpr const char* kPrincipal = "principal";
constexpr const char* kFondProtege =
    "Le fond historique est protégé. Importez un nouveau pack pour changer de fond.";
constexpr const char* kRetraitImpossible = "Retrait du pack impossible.";
constexpr const char* kSelectionImpossible = "Sélection impossible.";
constexpr const char* kCalqueIndisponible = "Calque indisponible.";

// Digits come out lowest first, hence the insertion at the front. The `do` loop runs at least
// once, so 0 gives "0"; 36 gives "10".
std::string base36(unsigned long long valeur) {
  constexpr std::string_view kChiffres = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string texte;
  do {
    texte.insert(texte.begin(), kChiffres[valeur % 36]);
    valeur /= 36;
  } while (valeur > 0);
  return texte;
}

// The time comes first so that keys sort by import time, which the choice of the newest pack
// relies on. Six random characters then separate imports made at the same instant. A negative time
// is raised to 0, because the unsigned cast would turn it into a huge number.
std::string nouvelleClePack(Instant maintenant) {
  std::string cle =
      "pack:" +
      base36(static_cast<unsigned long long>(std::max<long long>(0, maintenant.time_since_epoch().count()))) +
      ":";
  for (int i = 0; i < 6; ++i) cle += base36(randombytes_uniform(36));
  return cle;
}

Json listePacks(const FondsSig& fonds) {
  Json packs = Json::array();
  for (const FondsSig::Entree& entree : fonds.lister()) {
    packs.push_back({{"id", entree.id}, {"name", entree.name}});
  }
  return packs;
}

Json packs(Contexte& contexte, const Json&) {
  FondsSig fonds(contexte.magasin);
  return reponseOk({{"packs", listePacks(fonds)}});
}

// carte.envoyerPack {envoi, nom, taille, morceau (Base64), dernier}: the file arrives a piece at a time;
// the last piece imports it. The announced size is refused before anything is sent, and the bytes
// actually received are held to the same bound. A refused piece, or a refused file, takes every piece
// received with it.
Json envoyerPack(Contexte& contexte, const Json& arguments) {
  FondsSig fonds(contexte.magasin);
  std::string envoi = texteAffiche(arguments, "envoi");
  // An empty id marks the first piece; later calls must send back the id returned here. The
  // announced size is therefore checked once, when the transfer opens.
  if (envoi.empty()) {
    const auto taille = nombreSaisiDe(arguments, "taille");
    if (!taille || *taille > static_cast<double>(kTailleMaxPack)) return refus(kPackTropVolumineux);
    envoi = base36(randombytes_random()) + base36(randombytes_random());
    if (!fonds.commencerEnvoi(envoi)) return refus(kImportImpossible);
  }
  // Registered before the piece is examined, so that the refusals below are covered. The id is
  // captured by copy because the callback must not depend on this call's local variables.
  contexte.aEffacerSiRefus.push_back(
      [envoi](Magasin& magasin) { return FondsSig(magasin).effacerEnvoi(envoi); });
  const auto recue = fonds.tailleRecue(envoi);
  if (!recue || !arguments.contains("morceau")) return refus(kImportImpossible);
  const auto octets = octetsDeBase64(champTexte(arguments, "morceau"));
  if (!octets) return refus(kImportImpossible);
  // Adds what is already stored to this piece before writing it, so the bound holds whatever size
  // was announced.
  if (static_cast<std::size_t>(*recue) + octets->size() > kTailleMaxPack) return refus(kPackTropVolumineux);
  if (!fonds.ajouterMorceau(envoi, *octets)) return refus(kImportImpossible);
  if (!booleenSaisi(arguments, "dernier")) return reponseOk({{"envoi", envoi}});
  // The content must be in memory before the pieces are erased, as the import below works from
  // this copy.
  const std::string contenu = fonds.contenuEnvoi(envoi);
  if (!fonds.effacerEnvois()) return refus(kImportImpossible);
  auto cle = importerPack(fonds, contexte.horloge.maintenant(), texteAffiche(arguments, "nom"), contenu);
  if (const Refus* refuse = refusDe(cle)) return refus(refuse->message);
  return reponseOk({{"cle", std::get<std::string>(cle)}, {"packs", listePacks(fonds)}});
}

Json choisirPack(Contexte& contexte, const Json& arguments) {
  const std::string cle = texteAffiche(arguments, "cle");
  try {
    FondsSig fonds(contexte.magasin);
    if (!fonds.entree(cle)) return refus(kPackIntrouvable);
  } catch (const std::exception&) {
    return refus(kSelectionImpossible);
  }
  return reponseOk();
}

Json superposerPack(Contexte& contexte, const Json& arguments) {
  // Switching an overlay off needs no lookup, so it also succeeds for a pack that has since been
  // removed.
  if (!booleenSaisi(arguments, "actif")) return reponseOk();
  try {
    FondsSig fonds(contexte.magasin);
    if (!fonds.entree(texteAffiche(arguments, "cle"))) return refus(kPackIntrouvable);
  } catch (const std::exception&) {
    return refus(kCalqueIndisponible);
  }
  return reponseOk();
}

// Answers the pack that becomes active: "principal" when it exists, else the first remaining, else none.
Json retirerPack(Contexte& contexte, const Json& arguments) {
  const std::string cle = texteAffiche(arguments, "cle");
  // Refused before the store is opened, so the historical background cannot be removed by this
  // command.
  if (cle == kPrincipal) return refus(kFondProtege);
  try {
    FondsSig fonds(contexte.magasin);
    if (!fonds.entree(cle) || !fonds.retirer(cle)) return refus(kRetraitImpossible);
    // Listed after the removal, so the removed pack cannot be proposed as the next active one.
    // `actif` stays null when nothing remains.
    const auto restants = fonds.lister();
    Json actif;
    if (fonds.entree(kPrincipal)) {
      actif = kPrincipal;
    } else if (!restants.empty()) {
      actif = restants.front().id;
    }
    return reponseOk({{"actif", actif}, {"packs", listePacks(fonds)}});
  } catch (const std::exception&) {
    return refus(kRetraitImpossible);
  }
}

}  // namespace

// Checks run in order: size before parsing, parsing before validation, and storage last, so a
// refused file leaves no pack behind. The size is tested here too because this function can be
// called without going through `envoyerPack`. Returns the new key or the first refusal met.
Resultat<std::string> importerPack(FondsSig& fonds, Instant maintenant, std::string_view nom,
                                   std::string_view octets) {
  if (octets.size() > kTailleMaxPack) return Refus{kPackTropVolumineux};
  auto valeur = lireFichierGeoJson(octets);
  if (const Refus* refuse = refusDe(valeur)) return *refuse;
  auto features = validerPack(std::get<Json>(valeur));
  if (const Refus* refuse = refusDe(features)) return *refuse;
  const std::string cle = nouvelleClePack(maintenant);
  if (!fonds.ajouter(cle, nom, std::get<Json>(features))) return Refus{kImportImpossible};
  return cle;
}

void enregistrerCommandesPacks(TableCommandes& table) {
  table.enregistrer("carte.packs", packs);
  table.enregistrer("carte.envoyerPack",
                    {{texteTape("envoi", kImportImpossible), texteTape("nom", kImportImpossible),
                      nombre("taille", kPackTropVolumineux), texte("morceau", kImportImpossible),
                      booleen("dernier", kImportImpossible)}},
                    envoyerPack);
  table.enregistrer("carte.choisirPack", {{texteTape("cle", kSelectionImpossible)}}, choisirPack);
  table.enregistrer("carte.superposerPack",
                    {{texteTape("cle", kCalqueIndisponible), booleen("actif", kCalqueIndisponible)}},
                    superposerPack);
  table.enregistrer("carte.retirerPack", {{texteTape("cle", kRetraitImpossible)}}, retirerPack);
}

}  // namespace nivoka
