/*
 * Checks report names, document types and references against fixed lists, and builds file names
 * from them with a process number or a time in nanoseconds. It works on strings alone, without
 * touching the disk. The building functions do not call the checks, so a caller has to run those
 * first.
 */
#include "noms.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>

namespace nivoka::noms {

namespace {

constexpr std::array<std::string_view, 14> kRapports = {
    "rapport-general-pisciculture",
    "pisciculteurs-pisciculture",
    "fermes-pisciculture",
    "bassins-pisciculture",
    "lots-pisciculture",
    "sante-pisciculture",
    "ecloserie-pisciculture",
    "echantillonnages-pisciculture",
    "eau-pisciculture",
    "recoltes-pisciculture",
    "stocks-pisciculture",
    "finances-pisciculture",
    "ventes-pisciculture",
    "achats-pisciculture",
};

constexpr std::array<std::string_view, 3> kPrefixesReference = {"VTE-", "REC-", "ACH-"};
constexpr std::array<std::string_view, 3> kTypesDocument = {"Reçu", "Facture", "Bon d'achat"};

bool asciiAlphanumerique(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

template <std::size_t N>
bool parmi(const std::array<std::string_view, N>& liste, std::string_view valeur) {
  return std::find(liste.begin(), liste.end(), valeur) != liste.end();
}

}  // namespace

// ends_with comes first so that the subtraction cannot wrap below zero. "lots-pisciculture.pdf"
// has 21 characters, less 4 for ".pdf", which leaves the 17 of a listed name; ".pdf" alone leaves
// an empty one, which is not listed.
bool rapportAutorise(std::string_view nomFichier, std::string_view extension) {
  return nomFichier.ends_with(extension) &&
         parmi(kRapports, nomFichier.substr(0, nomFichier.size() - extension.size()));
}

std::string rapportHorodate(std::string_view nomFichier, std::string_view extension,
                            std::int64_t nanosecondes) {
  // Cuts by length without looking at the ending, hence the need for a name rapportAutorise
  // accepted with this same extension.
  std::string nom(nomFichier.substr(0, nomFichier.size() - extension.size()));
  nom += '-';
  nom += std::to_string(nanosecondes);
  nom += extension;
  return nom;
}

std::string pageRapport(long long pid, std::int64_t nanosecondes) {
  return "rapport-" + std::to_string(pid) + "-" + std::to_string(nanosecondes) + ".html";
}

// Only the type is filtered; the reference is copied unchanged, its characters being the concern
// of referenceDocumentValide.
std::string documentCommercial(std::string_view type, std::string_view reference, long long pid,
                               std::int64_t nanosecondes) {
  return lettresEtChiffres(type) + "-" + std::string(reference) + "-" + std::to_string(pid) + "-" +
         std::to_string(nanosecondes) + ".html";
}

std::string lettresEtChiffres(std::string_view texte) {
  std::string resultat;
  const auto* octets = reinterpret_cast<const utf8proc_uint8_t*>(texte.data());
  utf8proc_ssize_t reste = static_cast<utf8proc_ssize_t>(texte.size());
  while (reste > 0) {
    utf8proc_int32_t point = 0;
    const utf8proc_ssize_t lus = utf8proc_iterate(octets, reste, &point);
    // Skipping a single byte lets decoding resume at the next one: in "a\xFF\xC3z" both bad bytes
    // go and the z is kept.
    if (lus <= 0) {
      ++octets;
      --reste;
      continue;
    }
    const utf8proc_category_t categorie = utf8proc_category(point);
    // The range tests rely on utf8proc numbering its letter categories in a row, and its number
    // categories likewise. Combining marks fall between the two, so a "c" followed by a separate
    // cedilla comes out as a plain "c".
    const bool lettre = categorie >= UTF8PROC_CATEGORY_LU && categorie <= UTF8PROC_CATEGORY_LO;
    const bool chiffre = categorie >= UTF8PROC_CATEGORY_ND && categorie <= UTF8PROC_CATEGORY_NO;
    if (lettre || chiffre)
      resultat.append(reinterpret_cast<const char*>(octets), static_cast<std::size_t>(lus));
    octets += lus;
    reste -= lus;
  }
  return resultat;
}

// The prefix is case-sensitive, but the rest may be lower case: "VTE-a1" passes, while "vte-a1"
// and "VTE-a/1" do not.
bool referenceDocumentValide(std::string_view reference) {
  const bool prefixe = std::any_of(kPrefixesReference.begin(), kPrefixesReference.end(),
                                   [reference](std::string_view p) { return reference.starts_with(p); });
  return prefixe && std::all_of(reference.begin(), reference.end(),
                                [](char c) { return asciiAlphanumerique(c) || c == '-'; });
}

bool typeDocumentValide(std::string_view type) { return parmi(kTypesDocument, type); }

}  // namespace nivoka::noms
