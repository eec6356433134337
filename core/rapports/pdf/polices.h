#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nivoka {

// The fonts a report is drawn with: Helvetica and Helvetica-Bold in WinAnsi, the standard fonts every
// reader has, for the characters they hold (U+0020–U+007E and U+00A1–U+00FF); and for the letters they
// lack (ɓ ɗ ƙ ƴ ŋ ɲ ɛ ɔ ǝ of the Sahel's orthographies, and the rest of the Latin letters), Liberation Sans,
// which shares Helvetica's widths, embedded as a subset of the glyphs the report uses. A character
// neither has is drawn as "?".

enum class Graisse { Normale, Grasse };

// True for a character Helvetica draws in WinAnsi.
bool dansHelvetica(char32_t caractere);

// Width of a Helvetica character in thousandths of the font size (its standard metrics).
int largeurHelvetica(char32_t caractere, Graisse graisse);

// The Liberation Sans glyphs of one weight a document uses, ready to embed.
struct PoliceIntegree {
  std::string nomBase;                                    // "ABCDEF+LiberationSans"
  std::string fichier;                                    // the subset TrueType file
  std::vector<std::pair<std::uint16_t, double>> chasses;  // glyph, width in thousandths
  std::string versUnicode;                                // the ToUnicode CMap
  double ascendante = 0, descendante = 0, hauteurCapitales = 0;
  double cadre[4] = {0, 0, 0, 0};  // the font's bounding box, in thousandths
};

// The embedded faces of one export: what they hold, their widths, the glyphs a report used.
class Polices {
 public:
  Polices();
  ~Polices();
  Polices(const Polices&) = delete;
  Polices& operator=(const Polices&) = delete;

  // True when the embedded face of that weight has the character.
  bool aLeCaractere(char32_t caractere, Graisse graisse) const;
  // Width in thousandths of the font size: Helvetica's for its characters, the embedded face's otherwise.
  double largeur(char32_t caractere, Graisse graisse) const;

  // Marks a character drawn with the embedded face, before `figer`.
  void noter(char32_t caractere, Graisse graisse);
  // The subsets of the characters noted; from then on `glyphe` answers. Empty for a weight none used.
  void figer();
  const PoliceIntegree* integree(Graisse graisse) const;
  // The glyph of a noted character in its subset.
  std::uint16_t glyphe(char32_t caractere, Graisse graisse) const;

 private:
  struct Face;
  std::unique_ptr<Face> normale_, grasse_;
  const Face& face(Graisse graisse) const;
  Face& face(Graisse graisse);
};

}  // namespace nivoka
