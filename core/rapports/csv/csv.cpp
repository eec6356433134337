/*
 * Writes a report's rows as quoted text, with semicolons between the cells. The rows are walked
 * twice: once to add up the size and refuse a file that is too large, then again to send the text
 * on in pieces. Both walks build each row with ligneCsv, so the size counted is the size written,
 * provided the source gives the same rows both times.
 */
#include "rapports/csv/csv.h"

#include <utf8proc.h>

namespace nivoka {

namespace {

constexpr std::string_view kMarqueOrdre = "\xEF\xBB\xBF";
constexpr std::size_t kTailleMorceau = 64 * 1024;

bool blancOuControle(utf8proc_int32_t c) {
  if (c <= 0x20) return c >= 0;
  switch (c) {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Reads code points rather than bytes, so that a blank of several bytes such as U+00A0 is skipped
// whole. Only the first character that is not blank decides: "a=b" is left alone, and a text of
// blanks only is no formula.
bool ressembleAUneFormule(std::string_view texte) {
  std::size_t i = 0;
  while (i < texte.size()) {
    utf8proc_int32_t c = 0;
    const utf8proc_ssize_t lus = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(texte.data() + i),
                                                  static_cast<utf8proc_ssize_t>(texte.size() - i), &c);
    if (lus <= 0) return false;
    if (!blancOuControle(c)) return c == '=' || c == '+' || c == '-' || c == '@';
    i += static_cast<std::size_t>(lus);
  }
  return false;
}

std::string ligneCsv(const Ligne& cellules) {
  std::string ligne;
  for (std::size_t j = 0; j < cellules.size(); ++j) {
    if (j > 0) ligne += ';';
    ligne += celluleCsv(cellules[j]);
  }
  return ligne;
}

Ligne entetes(const std::vector<std::string>& colonnes) {
  Ligne ligne;
  for (const std::string& colonne : colonnes) ligne.emplace_back(colonne);
  return ligne;
}

}  // namespace

std::string celluleCsv(const Cellule& cellule) {
  std::string texte = texteCellule(cellule);
  // The guard depends on the cell's type: the number -2.0 stays "-2", while the text " -2" becomes
  // "' -2".
  if (std::holds_alternative<std::string>(cellule) && ressembleAUneFormule(texte)) texte.insert(0, 1, '\'');
  std::string cite = "\"";
  for (char c : texte) {
    if (c == '"') cite += '"';
    cite += c;
  }
  return cite + '"';
}

Resultat<FichierEcrit> ecrireRapportCsv(const std::vector<std::string>& colonnes, const SourceLignes& lignes,
                                        const EcrireOctets& ecrire, Progression* progression,
                                        std::int64_t tailleMax, const std::string& tropVolumineux) {
  const std::string premiere = std::string(kMarqueOrdre) + ligneCsv(entetes(colonnes));
  const std::int64_t nombre = lignes.nombre();

  if (progression) progression->commencer(Progression::Etape::MiseEnPage, nombre);
  std::int64_t taille = static_cast<std::int64_t>(premiere.size());
  lignes.parcourir(kDebutLignes, [&](const Ligne& ligne, PlaceLigne) {
    // The 2 counts the CR LF that the second walk puts before each row.
    taille += 2 + static_cast<std::int64_t>(ligneCsv(ligne).size());
    if (progression) ++progression->lignes;
    return taille <= tailleMax;
  });
  // A file of exactly tailleMax bytes still passes.
  if (taille > tailleMax) return Refus{tropVolumineux};

  if (progression) progression->commencer(Progression::Etape::Ecriture, nombre);
  FichierEcrit ecrit;
  std::string morceau = premiere;
  const auto vider = [&] {
    if (!ecrit.interrompu && !morceau.empty() && !ecrire(morceau)) ecrit.interrompu = true;
    ecrit.octets += static_cast<std::int64_t>(morceau.size());
    morceau.clear();
    return !ecrit.interrompu;
  };
  lignes.parcourir(kDebutLignes, [&](const Ligne& ligne, PlaceLigne) {
    morceau += "\r\n";
    morceau += ligneCsv(ligne);
    ++ecrit.lignes;
    if (progression) ++progression->lignes;
    // A piece goes out once it reaches 64 KiB, so it can exceed that by part of a row; a refusal
    // ends the walk.
    return morceau.size() < kTailleMorceau || vider();
  });
  // Sends what is left, which is the heading line alone when there are no rows.
  vider();
  return ecrit;
}

}  // namespace nivoka
