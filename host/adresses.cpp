/*
 * Sorts addresses into the application's own, the blank page and external links, and turns the
 * first kind into embedded-file paths. The prefix tests all go through commencePar, which ignores
 * case, whereas the blank page must match exactly.
 */
#include "adresses.h"

#include <algorithm>
#include <cctype>

namespace nivoka::adresses {

namespace {

bool commencePar(std::string_view texte, std::string_view debut) {
  return texte.size() >= debut.size() &&
         std::equal(debut.begin(), debut.end(), texte.begin(), [](char a, char b) {
           // The casts matter: std::tolower is undefined for a negative char, which a UTF-8 byte
           // can be.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

int valeurHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The web view sends paths percent-encoded; the table holds them decoded.
std::string decoderPourcent(std::string_view texte) {
  std::string resultat;
  resultat.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    // "%20" gives 2 * 16 + 0 = 32, a space. In "ma%2" only one character follows the percent sign,
    // so it is copied unchanged.
    if (texte[i] == '%' && i + 2 < texte.size()) {
      const int haut = valeurHexa(texte[i + 1]);
      const int bas = valeurHexa(texte[i + 2]);
      if (haut >= 0 && bas >= 0) {
        resultat += static_cast<char>(haut * 16 + bas);
        i += 2;
        continue;
      }
    }
    resultat += texte[i];
  }
  return resultat;
}

}  // namespace

bool estDansApplication(std::string_view url) {
  return commencePar(url, kOrigine) || (url.size() == kOrigine.size() - 1 && commencePar(kOrigine, url));
}

std::optional<std::string> cheminEmbarque(std::string_view url) {
  if (!estDansApplication(url)) return std::nullopt;
  // The bare origin is one character shorter than kOrigine; without the minimum, substr() would
  // throw.
  std::string_view chemin = url.substr(std::min(url.size(), kOrigine.size()));
  // Cutting comes before decoding, so an encoded %3F stays part of the path.
  chemin = chemin.substr(0, chemin.find_first_of("?#"));
  if (chemin.empty()) return std::string("/index.html");
  return "/" + decoderPourcent(chemin);
}

bool navigationPermise(std::string_view url) { return url == kPageVide || estDansApplication(url); }

bool estLienExterne(std::string_view url) {
  return commencePar(url, "http://") || commencePar(url, "https://");
}

}  // namespace nivoka::adresses
