/*
 * Measures the characters of a report and builds the font subsets it embeds. Widths come from the
 * two Helvetica tables first and from the HarfBuzz font of the weight's `Face` otherwise, so a
 * text can be measured before any subset exists. The characters to embed gather in the `notes` of
 * each `Face`; `figer` then cuts the subset, reads back its new glyph numbers and widths, and
 * writes its ToUnicode map and name. `integree` and `glyphe` only read that result, so the order
 * to keep is `noter`, `figer`, then those two.
 */
#include "rapports/pdf/polices.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "rapports/pdf/polices_embarquees.h"

namespace nivoka {

namespace {

// Helvetica and Helvetica-Bold, in thousandths of the size: U+0020–U+007E, then U+00A1–U+00FF (the soft
// hyphen U+00AD is drawn as the hyphen).
constexpr std::array<short, 190> kHelvetica = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584,
    333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737,  333, 400, 584, 333, 333,
    333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611, 667, 667,  667, 667, 667, 667, 1000,
    722, 667, 667, 667, 667, 278, 278, 278, 278, 722, 722, 778, 778, 778,  778, 778, 584, 778, 722,
    722, 722, 722, 667, 667, 611, 556, 556, 556, 556, 556, 556, 889, 500,  556, 556, 556, 556, 278,
    278, 278, 278, 556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556,  556, 556, 500, 556, 500};
// Laid out exactly as kHelvetica, so that `largeurHelvetica` can use one index for both weights.
constexpr std::array<short, 190> kHelveticaGras = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667,
    611, 778, 722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 333, 278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556,
    278, 889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584,
    333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 333, 400, 584, 333, 333,
    333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611, 722, 722, 722, 722, 722, 722, 1000,
    722, 667, 667, 667, 667, 278, 278, 278, 278, 722, 722, 778, 778, 778, 778, 778, 584, 778, 722,
    722, 722, 722, 667, 667, 611, 556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278,
    278, 278, 278, 611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556};

// Holds one reference to a HarfBuzz blob and drops it at the end of the scope, an exception
// included. It must not be copied: each copy would drop the same reference again.
struct Blob {
  hb_blob_t* blob;
  ~Blob() { hb_blob_destroy(blob); }
};

// Reads a big-endian signed 16-bit number, the form TrueType tables use. The bytes go through
// unsigned char because a plain char may be negative and would spread its sign over the high bits.
// FE 5B gives 0xFE5B, that is -421.
std::int16_t entier16(const char* octets) {
  return static_cast<std::int16_t>((static_cast<unsigned char>(octets[0]) << 8) |
                                   static_cast<unsigned char>(octets[1]));
}

// "ABCDEF+": six capitals drawn from the glyphs of the subset, as readers expect of an embedded subset.
std::string etiquette(const std::set<char32_t>& caracteres) {
  // An FNV-style hash taken over whole code points. The set is sorted, so the same characters give
  // the same tag in whatever order they were noted.
  std::uint32_t empreinte = 2166136261u;
  for (char32_t c : caracteres) empreinte = (empreinte ^ static_cast<std::uint32_t>(c)) * 16777619u;
  std::string texte;
  // Six base-26 digits, lowest first; the loop runs six times even once the hash has reached 0,
  // which then adds "A", so the tag keeps its fixed length.
  for (int i = 0; i < 6; ++i, empreinte /= 26) texte += static_cast<char>('A' + empreinte % 26);
  return texte + "+";
}

// The mask keeps the value to four digits, which with the terminator fit in the buffer.
std::string hex4(unsigned valeur) {
  char texte[8];
  std::snprintf(texte, sizeof texte, "%04X", valeur & 0xFFFF);
  return texte;
}

// UTF-16BE in hexadecimal, a surrogate pair beyond the first plane.
std::string utf16Hex(char32_t c) {
  // For U+1F41F, v is 0xF41F: its high ten bits 0x3D give D83D, its low ten bits 0x1F give DC1F,
  // hence "D83DDC1F".
  if (c < 0x10000) return hex4(c);
  const char32_t v = c - 0x10000;
  return hex4(0xD800 + (v >> 10)) + hex4(0xDC00 + (v & 0x3FF));
}

// Maps glyph numbers back to characters, so that a reader can search and copy text whose codes are
// only the glyph numbers of a subset.
std::string cmapVersUnicode(const std::map<std::uint16_t, char32_t>& glyphes) {
  std::string texte =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // A CMap allows at most 100 entries in one bfchar block, and the count stands before the
  // entries, so each block is gathered first and written once its size is known. 250 glyphs make
  // blocks of 100, 100 and 50.
  auto it = glyphes.begin();
  while (it != glyphes.end()) {
    std::string bloc;
    int n = 0;
    for (; it != glyphes.end() && n < 100; ++it, ++n)
      bloc += "<" + hex4(it->first) + "> <" + utf16Hex(it->second) + ">\n";
    texte += std::to_string(n) + " beginbfchar\n" + bloc + "endbfchar\n";
  }
  return texte + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace

// One weight: the whole face, and after `figer` the font of its subset too. The subset's font
// reads its bytes from `integree.fichier`, so that string must not change while `sousPolice`
// lives.
struct Polices::Face {
  Face(const unsigned char* octets, std::size_t taille) {
    // The blob points at the caller's bytes without copying them, so they must outlive the face.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(octets), static_cast<unsigned>(taille),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    face = hb_face_create(blob, 0);
    // The face keeps its own reference to the blob; only the one taken here is dropped.
    hb_blob_destroy(blob);
    police = hb_font_create(face);
    unites = hb_face_get_upem(face);
  }
  // This body runs before the members are destroyed, so `sousPolice` goes while the string it
  // reads still exists.
  ~Face() {
    hb_font_destroy(police);
    hb_face_destroy(face);
    if (sousPolice) hb_font_destroy(sousPolice);
  }
  // A copy would release the same HarfBuzz objects twice, and its subset font would still read the
  // first object's string.
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  // Advances are in font units, `unites` to the em: with 2048 units, an advance of 1139 becomes
  // about 556.2 thousandths. The division also suits the subset's font, since subsetting keeps the
  // units per em.
  double chasse(hb_font_t* p, hb_codepoint_t glyphe) const {
    return hb_font_get_glyph_h_advance(p, glyphe) * 1000.0 / unites;
  }

  // Builds everything `integree` holds from the characters noted. With none noted it leaves the
  // fields empty, which spares the document an unused font.
  void figer() {
    if (notes.empty()) return;
    hb_subset_input_t* entree = hb_subset_input_create_or_fail();
    if (!entree) throw std::runtime_error("sous-ensemble de police impossible");
    // The set belongs to `entree` and goes with it, so it is not released separately.
    hb_set_t* unicodes = hb_subset_input_unicode_set(entree);
    for (char32_t c : notes) hb_set_add(unicodes, c);
    hb_face_t* sousFace = hb_subset_or_fail(face, entree);
    hb_subset_input_destroy(entree);
    if (!sousFace) throw std::runtime_error("sous-ensemble de police impossible");
    // The blob has its own reference, so the subset face can be dropped before its bytes are
    // copied into `integree.fichier`.
    const Blob fichier{hb_face_reference_blob(sousFace)};
    hb_face_destroy(sousFace);
    unsigned longueur = 0;
    const char* donnees = hb_blob_get_data(fichier.blob, &longueur);
    integree.fichier.assign(donnees, longueur);

    // The subset's own cmap says which glyph each character became.
    hb_blob_t* copie = hb_blob_create(integree.fichier.data(), static_cast<unsigned>(integree.fichier.size()),
                                      HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* faceSousEnsemble = hb_face_create(copie, 0);
    hb_blob_destroy(copie);
    sousPolice = hb_font_create(faceSousEnsemble);
    hb_face_destroy(faceSousEnsemble);
    std::map<std::uint16_t, char32_t> parGlyphe;
    for (char32_t c : notes) {
      hb_codepoint_t g = 0;
      // A character the face lacks gets no entry, and `glyphe` will answer 0 for it.
      if (!hb_font_get_nominal_glyph(sousPolice, c, &g)) continue;
      glyphes[c] = static_cast<std::uint16_t>(g);
      // Two characters may share a glyph. `glyphes` keeps both, while emplace keeps only the
      // first, the lowest code point as `notes` is sorted, so each glyph has one width and one
      // ToUnicode entry.
      parGlyphe.emplace(static_cast<std::uint16_t>(g), c);
    }
    for (const auto& [g, c] : parGlyphe) integree.chasses.emplace_back(g, chasse(sousPolice, g));
    integree.versUnicode = cmapVersUnicode(parGlyphe);

    hb_position_t position = 0;
    const double echelle = 1000.0 / unites;
    // These measures are taken from the whole face and scaled to thousandths; one the face does
    // not give stays at 0.
    if (hb_ot_metrics_get_position(police, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &position))
      integree.ascendante = position * echelle;
    if (hb_ot_metrics_get_position(police, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &position))
      integree.descendante = position * echelle;
    if (hb_ot_metrics_get_position(police, HB_OT_METRICS_TAG_CAP_HEIGHT, &position))
      integree.hauteurCapitales = position * echelle;
    const Blob tete{hb_face_reference_table(face, HB_TAG('h', 'e', 'a', 'd'))};
    unsigned tailleTete = 0;
    const char* octetsTete = hb_blob_get_data(tete.blob, &tailleTete);
    // In the "head" table the box is four 16-bit numbers, xMin, yMin, xMax and yMax, from byte 36
    // to byte 43, hence the 44 bytes needed. A shorter table leaves the box at zeros.
    if (tailleTete >= 44) {
      for (int i = 0; i < 4; ++i) integree.cadre[i] = entier16(octetsTete + 36 + 2 * i) * echelle;
    }
  }

  hb_face_t* face = nullptr;
  hb_font_t* police = nullptr;
  hb_font_t* sousPolice = nullptr;
  unsigned unites = 1000;
  std::set<char32_t> notes;
  std::map<char32_t, std::uint16_t> glyphes;
  PoliceIntegree integree;
};

// These are the ranges the width tables cover. What lies between them, U+007F to U+00A0 with the
// no-break space, is left to the embedded face.
bool dansHelvetica(char32_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFF); }

// The first range fills entries 0 to 94, so the second starts at 95: "é" (U+00E9) is entry 95 + 72
// = 167, 556 wide in both weights. A character outside both ranges gives 0.
int largeurHelvetica(char32_t c, Graisse graisse) {
  const auto& table = graisse == Graisse::Grasse ? kHelveticaGras : kHelvetica;
  if (c >= 0x20 && c <= 0x7E) return table[c - 0x20];
  if (c >= 0xA1 && c <= 0xFF) return table[95 + (c - 0xA1)];
  return 0;
}

Polices::Polices()
    : normale_(std::make_unique<Face>(polices_embarquees::kLiberationNormale,
                                      polices_embarquees::kTailleLiberationNormale)),
      grasse_(std::make_unique<Face>(polices_embarquees::kLiberationGrasse,
                                     polices_embarquees::kTailleLiberationGrasse)) {}

// Defined here because unique_ptr needs the complete `Face` to delete it, and the header only
// declares it.
Polices::~Polices() = default;

const Polices::Face& Polices::face(Graisse graisse) const {
  return graisse == Graisse::Grasse ? *grasse_ : *normale_;
}
Polices::Face& Polices::face(Graisse graisse) { return graisse == Graisse::Grasse ? *grasse_ : *normale_; }

// The space and the control characters are ruled out before the face is asked.
bool Polices::aLeCaractere(char32_t caractere, Graisse graisse) const {
  hb_codepoint_t glyphe = 0;
  return caractere > 0x20 && hb_font_get_nominal_glyph(face(graisse).police, caractere, &glyphe);
}

// A character in neither font is measured as the "?" drawn in its place, 556 in normal weight and
// 611 in bold, so that measured and drawn lines agree.
double Polices::largeur(char32_t caractere, Graisse graisse) const {
  if (dansHelvetica(caractere)) return largeurHelvetica(caractere, graisse);
  const Face& f = face(graisse);
  hb_codepoint_t glyphe = 0;
  if (!hb_font_get_nominal_glyph(f.police, caractere, &glyphe)) return largeurHelvetica('?', graisse);
  return f.chasse(f.police, glyphe);
}

// Repeated characters count once. One noted after `figer` is in no subset and has no glyph number.
void Polices::noter(char32_t caractere, Graisse graisse) { face(graisse).notes.insert(caractere); }

void Polices::figer() {
  for (Graisse graisse : {Graisse::Normale, Graisse::Grasse}) {
    Face& f = face(graisse);
    f.figer();
    if (!f.notes.empty())
      f.integree.nomBase =
          etiquette(f.notes) + "LiberationSans" + (graisse == Graisse::Grasse ? "-Bold" : "");
  }
}

// Null tells the caller there is no font to embed for this weight. The answer depends on `notes`
// alone, so the content is only filled once `figer` has run.
const PoliceIntegree* Polices::integree(Graisse graisse) const {
  const Face& f = face(graisse);
  return f.notes.empty() ? nullptr : &f.integree;
}

// 0 is the glyph .notdef, given for a character that was not noted or that the face lacks.
std::uint16_t Polices::glyphe(char32_t caractere, Graisse graisse) const {
  const Face& f = face(graisse);
  const auto it = f.glyphes.find(caractere);
  return it == f.glyphes.end() ? 0 : it->second;
}

}  // namespace nivoka
