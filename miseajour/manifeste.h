#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "version.h"

namespace nivoka::miseajour {

// One platform's archive in a manifest.
struct Paquet {
  std::string url;        // https only
  std::string signature;  // the archive's .minisig file, in Base64 (or as its text)
};

// What an update endpoint publishes:
//   {"version": "1.0.5", "notes": "…", "pub_date": "…",
//    "platforms": {"linux-x86_64": {"url": "https://…", "signature": "…"}, …}}
// or, for a single platform, "url" and "signature" at the top level.
struct Manifeste {
  std::string version;
  VersionSemantique versionLue;
  std::string notes;
  std::string datePublication;
  // Nothing when the manifest has no archive for the platform asked for.
  std::optional<Paquet> paquet;
};

// Throws ErreurMiseAJour ("manifeste illisible : …") when the text is not such a manifest.
Manifeste lireManifeste(std::string_view texte, std::string_view plateforme);

// The manifest's key for a platform: the system's name ("linux", "darwin" for macOS, "windows") and
// the architecture ("x86_64", "aarch64"…), joined by a dash.
std::string clePlateforme(std::string_view systeme, std::string_view architecture);

}  // namespace nivoka::miseajour
