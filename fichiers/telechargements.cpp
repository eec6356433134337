/*
 * Finds the folder where reports are written and opens it, and supplies the time used to name
 * them. The search starts from HOME, then, if the settings ask for it, reads user-dirs.dirs line
 * by line, and falls back to Downloads. The parsing helpers consume a string_view from the front,
 * and a line that does not fit gives nothing instead of an error. Refusals are raised only by the
 * last two functions, which callers use when they need a result.
 */
#include "telechargements.h"

#include "refus_fichiers.h"

#include <fstream>
#include <string>

namespace nivoka {

namespace {

// A user-dirs.dirs is a few hundred bytes; anything longer is not one.
constexpr std::streamsize kTailleMaxUserDirs = 64 * 1024;

void passerEspaces(std::string_view& texte) {
  while (!texte.empty() && (texte.front() == ' ' || texte.front() == '\t')) texte.remove_prefix(1);
}

// On a mismatch the view is left as it was, so the caller can still test it for something else.
bool enleverPrefixe(std::string_view& texte, std::string_view prefixe) {
  if (!texte.starts_with(prefixe)) return false;
  texte.remove_prefix(prefixe.size());
  return true;
}

// The value between double quotes as the shell reads it: a backslash escapes $ ` " \ only.
std::optional<std::string> valeurEntreGuillemets(std::string_view texte) {
  if (!enleverPrefixe(texte, "\"")) return std::nullopt;
  std::string valeur;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    // Whatever follows the closing quote, such as a comment, is ignored.
    if (c == '"') return valeur;
    if (c == '\\' && i + 1 < texte.size() &&
        std::string_view("$`\"\\").find(texte[i + 1]) != std::string_view::npos) {
      // The increment skips the escaped character, so \" does not end the value. Before any other
      // character the backslash is kept: \n stays two characters.
      valeur += texte[++i];
    } else {
      valeur += c;
    }
  }
  // The closing quote never came, so the partial value is dropped.
  return std::nullopt;
}

std::optional<std::filesystem::path> lireLigne(std::string_view ligne, const std::filesystem::path& home) {
  passerEspaces(ligne);
  if (!enleverPrefixe(ligne, "XDG_DOWNLOAD_DIR")) return std::nullopt;
  passerEspaces(ligne);
  // Also rejects longer names: XDG_DOWNLOAD_DIRS leaves an S where the equals sign must be.
  if (!enleverPrefixe(ligne, "=")) return std::nullopt;
  passerEspaces(ligne);
  const auto valeur = valeurEntreGuillemets(ligne);
  if (!valeur) return std::nullopt;
  // A view into valeur, so the returned paths are built from a copy of the text.
  std::string_view chemin = *valeur;
  if (enleverPrefixe(chemin, "$HOME")) {
    if (chemin.empty()) return home;
    if (!enleverPrefixe(chemin, "/")) return std::nullopt;  // "$HOMEX" names another variable
    // The slash had to go first, since joining an absolute path would replace home. "$HOME/Recus"
    // leaves "Recus", giving home/Recus.
    return home / std::filesystem::path(std::string(chemin));
  }
  if (!chemin.starts_with('/')) return std::nullopt;
  return std::filesystem::path(std::string(chemin));
}

// Unset, empty and no environment function at all count as the same absence.
std::optional<std::string> variable(const ReglagesFichiers& reglages, const char* nom) {
  auto valeur = reglages.environnement ? reglages.environnement(nom) : std::nullopt;
  if (!valeur || valeur->empty()) return std::nullopt;
  return valeur;
}

// A file that cannot be opened gives an empty text, which then names no folder. Beyond 65536 bytes
// the rest is not read.
std::string lireUserDirs(const std::filesystem::path& fichier) {
  std::ifstream flux(fichier, std::ios::binary);
  std::string texte;
  if (!flux) return texte;
  texte.resize(static_cast<std::size_t>(kTailleMaxUserDirs));
  flux.read(texte.data(), kTailleMaxUserDirs);
  // A shorter file ends the read early; gcount gives the real length and cuts off the zero
  // padding.
  texte.resize(static_cast<std::size_t>(flux.gcount()));
  return texte;
}

}  // namespace

std::optional<std::filesystem::path> telechargementsXdg(std::string_view texte,
                                                        const std::filesystem::path& home) {
  std::optional<std::filesystem::path> dossier;
  while (!texte.empty()) {
    const std::size_t fin = texte.find('\n');
    // As when the shell reads the file, the last line that sets the variable wins.
    if (auto lu = lireLigne(texte.substr(0, fin), home)) dossier = std::move(lu);
    // Without a final newline the last line takes all that remains, which ends the loop.
    texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 1);
  }
  return dossier;
}

std::optional<std::filesystem::path> dossierTelechargements(const ReglagesFichiers& reglages) {
  const auto home = variable(reglages, "HOME");
  if (!home) return std::nullopt;
  const std::filesystem::path dossierHome(*home);
  if (reglages.telechargementsXdg) {
    const auto configuration = variable(reglages, "XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules ask.
    const std::filesystem::path dossierConfiguration = configuration && configuration->starts_with('/')
                                                           ? std::filesystem::path(*configuration)
                                                           : dossierHome / ".config";
    // The text is a temporary that the parser only views; the path it returns owns its characters
    // and outlives it.
    if (auto xdg = telechargementsXdg(lireUserDirs(dossierConfiguration / "user-dirs.dirs"), dossierHome)) {
      return xdg;
    }
  }
  return dossierHome / "Downloads";
}

DossierOuvert telechargementsOuverts(const ReglagesFichiers& reglages, std::string_view introuvable) {
  const auto chemin = dossierTelechargements(reglages);
  // The dereference that follows relies on refuser not returning.
  if (!chemin) refuser("Dossier utilisateur introuvable");
  auto dossier = DossierOuvert::existant(*chemin);
  if (!dossier) refuser(std::string(introuvable));
  return std::move(*dossier);
}

std::int64_t nanosecondes(const ReglagesFichiers& reglages) {
  // The clock is called without a check, so the settings must carry one. Exactly 1970 gives 0 and
  // is accepted.
  const std::int64_t valeur = reglages.horloge().time_since_epoch().count();
  if (valeur < 0) refuser(kHorlogeAvant1970);
  return valeur;
}

}  // namespace nivoka
