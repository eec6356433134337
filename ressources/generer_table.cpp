// Build tool: packs every file of the built page folder into a C++ source holding the table of
// Brotli-compressed files that both executables serve.
#include <brotli/encode.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string typeMime(const fs::path& chemin) {
  static const std::map<std::string, std::string> types = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ico", "image/x-icon"},
      {".txt", "text/plain; charset=utf-8"},
  };
  auto it = types.find(chemin.extension().string());
  return it == types.end() ? "application/octet-stream" : it->second;
}

std::string lire(const fs::path& chemin) {
  std::ifstream fichier(chemin, std::ios::binary);
  std::stringstream contenu;
  contenu << fichier.rdbuf();
  return contenu.str();
}

std::string compresser(const std::string& donnees) {
  size_t taille = BrotliEncoderMaxCompressedSize(donnees.size());
  std::string sortie(taille ? taille : 64, '\0');
  taille = sortie.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, donnees.size(),
                             reinterpret_cast<const uint8_t*>(donnees.data()), &taille,
                             reinterpret_cast<uint8_t*>(sortie.data()))) {
    throw std::runtime_error("compression impossible");
  }
  sortie.resize(taille);
  return sortie;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage : generer_table DOSSIER_PAGE SORTIE.cpp\n";
    return 2;
  }
  const fs::path dossier = argv[1];
  std::vector<fs::path> fichiers;
  for (const auto& entree : fs::recursive_directory_iterator(dossier)) {
    if (entree.is_regular_file()) fichiers.push_back(entree.path());
  }
  std::sort(fichiers.begin(), fichiers.end());
  if (std::none_of(fichiers.begin(), fichiers.end(),
                   [](const fs::path& p) { return p.filename() == "index.html"; })) {
    std::cerr << "generer_table : index.html absent de " << dossier << "\n";
    return 1;
  }
  std::ostringstream code;
  code << "// Generated at build time from the built page. Do not edit.\n"
       << "#include \"table_embarquee.h\"\n\nnamespace nivoka {\nnamespace {\n";
  std::ostringstream entrees;
  for (size_t i = 0; i < fichiers.size(); ++i) {
    const std::string brut = lire(fichiers[i]);
    const std::string compresse = compresser(brut);
    code << "const unsigned char f" << i << "[] = {";
    for (size_t j = 0; j < compresse.size(); ++j) {
      if (j % 24 == 0) code << "\n";
      code << static_cast<unsigned>(static_cast<unsigned char>(compresse[j])) << ",";
    }
    code << "};\n";
    const std::string chemin = "/" + fs::relative(fichiers[i], dossier).generic_string();
    entrees << "    {\"" << chemin << "\", \"" << typeMime(fichiers[i]) << "\", f" << i << ", "
            << compresse.size() << ", " << brut.size() << "},\n";
  }
  code << "const EntreeEmbarquee kTable[] = {\n"
       << entrees.str() << "};\n}  // namespace\n\n"
       << "std::span<const EntreeEmbarquee> tableEmbarquee() { return kTable; }\n\n}  // namespace nivoka\n";
  std::ofstream sortie(argv[2], std::ios::binary);
  sortie << code.str();
  return sortie ? 0 : 1;
}
