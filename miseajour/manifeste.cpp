/*
 * Turns the JSON text of an update endpoint into a checked manifest for one platform.
 * lireManifeste parses first, then requires a version, reads the optional texts and finally picks
 * the archive, either under the platform's key or at the top level. A malformed text ends in one
 * exception type with a common prefix, so a caller handles a single failure path. A well-formed
 * manifest without this platform is returned with an empty paquet.
 */
#include "manifeste.h"

#include <nlohmann/json.hpp>

#include "erreur.h"

namespace nivoka::miseajour {

namespace {

using Json = nlohmann::json;

[[noreturn]] void illisible(const std::string& raison) {
  throw ErreurMiseAJour("manifeste illisible : " + raison);
}

// An optional text field: absent or null reads as empty.
std::string texteFacultatif(const Json& objet, const char* cle) {
  const auto champ = objet.find(cle);
  if (champ == objet.end() || champ->is_null()) return {};
  if (!champ->is_string()) illisible(std::string("« ") + cle + " » n'est pas un texte");
  return champ->get<std::string>();
}

Paquet lirePaquet(const Json& objet, const std::string& ou) {
  const auto url = objet.find("url");
  const auto signature = objet.find("signature");
  if (url == objet.end() || !url->is_string() || signature == objet.end() || !signature->is_string()) {
    illisible(ou + " : « url » et « signature » sont attendus");
  }
  Paquet paquet{url->get<std::string>(), signature->get<std::string>()};
  if (!paquet.url.starts_with("https://") || paquet.url.size() <= 8)
    illisible(ou + " : l'adresse n'est pas en https");
  if (paquet.signature.empty()) illisible(ou + " : la signature est vide");
  return paquet;
}

}  // namespace

Manifeste lireManifeste(std::string_view texte, std::string_view plateforme) {
  // With exceptions turned off, bad JSON gives a discarded value, which must be tested before any
  // lookup in racine.
  const Json racine = Json::parse(texte, nullptr, false);
  if (racine.is_discarded()) illisible("ce n'est pas du JSON");
  if (!racine.is_object()) illisible("un objet JSON est attendu");

  Manifeste manifeste;
  const auto version = racine.find("version");
  if (version == racine.end() || !version->is_string()) illisible("« version » manque");
  manifeste.version = version->get<std::string>();
  const auto lue = lireVersion(manifeste.version);
  if (!lue) illisible("« " + manifeste.version + " » n'est pas un numéro de version");
  manifeste.versionLue = *lue;
  manifeste.notes = texteFacultatif(racine, "notes");
  manifeste.datePublication = texteFacultatif(racine, "pub_date");

  if (const auto plateformes = racine.find("platforms"); plateformes != racine.end()) {
    if (!plateformes->is_object()) illisible("« platforms » n'est pas un objet");
    // A missing key is not an error: paquet stays empty. Once "platforms" exists, a top-level
    // "url" is not consulted.
    if (const auto entree = plateformes->find(std::string(plateforme)); entree != plateformes->end()) {
      if (!entree->is_object()) illisible("« " + std::string(plateforme) + " » n'est pas un objet");
      manifeste.paquet = lirePaquet(*entree, std::string(plateforme));
    }
  } else if (racine.contains("url") || racine.contains("signature")) {
    // Either field alone leads here, so a manifest with "url" but no "signature" is told that both
    // are expected.
    manifeste.paquet = lirePaquet(racine, "paquet");
  } else {
    illisible("ni « platforms » ni « url »");
  }
  return manifeste;
}

std::string clePlateforme(std::string_view systeme, std::string_view architecture) {
  const std::string_view nom = systeme == "macos" ? std::string_view("darwin") : systeme;
  return std::string(nom) + "-" + std::string(architecture);
}

}  // namespace nivoka::miseajour
