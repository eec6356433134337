/*
 * Reads one JSON document from a file and reports it to a RecepteurJson as it goes, without
 * holding it whole. Lecture takes bytes from a buffer through suivant and regarder; document()
 * loops over the open objects and lists, valeur() opens them and reads plain values, and texte()
 * passes string contents on in pieces. A syntax error or a false from the receiver ends the
 * reading with false, and by then the receiver may already have been given part of the document.
 */
#include "sauvegarde/flux_json.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "sauvegarde/texte_js.h"

namespace nivoka {

namespace {

// Lies outside 0 to 255, the values suivant gives for a byte.
constexpr int kFin = -1;
// A text's piece is handed over once this long, at the end of a character.
constexpr std::size_t kMorceau = 1 << 16;

class Lecture {
 public:
  Lecture(std::FILE* fichier, RecepteurJson& recepteur, SuiviFichier* suivi)
      : fichier_(fichier), recepteur_(recepteur), suivi_(suivi) {}

  bool document() {
    if (!valeur(sauterBlancs())) return false;
    // pile_ holds the opening character of each non-empty object or list still open. After a value
    // must come the closing character of the innermost one, or a comma followed by another member
    // or value, so [1,] and {"a":1,} are refused.
    while (!pile_.empty()) {
      int c = sauterBlancs();
      const bool objet = pile_.back() == '{';
      if (c == (objet ? '}' : ']')) {
        pile_.pop_back();
        if (!(objet ? recepteur_.finObjet() : recepteur_.finListe())) return false;
        continue;
      }
      if (c != ',') return false;
      c = sauterBlancs();
      if (objet && !membre(c)) return false;
      if (!objet && !valeur(c)) return false;
    }
    // Blanks may follow the document, but nothing else.
    return sauterBlancs() == kFin;
  }

 private:
  int suivant() {
    if (position_ == taille_) {
      taille_ = std::fread(tampon_.data(), 1, tampon_.size(), fichier_);
      position_ = 0;
      lus_ += taille_;
      if (suivi_) suivi_->lus.store(lus_, std::memory_order_relaxed);
      if (taille_ == 0) return kFin;
    }
    // Where char is signed, a byte 0xFF without this cast would come out as -1 and pass for kFin.
    return static_cast<unsigned char>(tampon_[position_++]);
  }
  int regarder() {
    const int c = suivant();
    // Stepping back works even right after a refill, since suivant has just moved position_ past
    // that byte.
    if (c != kFin) --position_;
    return c;
  }
  int sauterBlancs() {
    int c = suivant();
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = suivant();
    return c;
  }

  // The member starting at `c`: its name, a colon, its value.
  bool membre(int c) {
    if (c != '"') return false;
    std::string nom;
    if (!texte(&nom)) return false;
    if (!recepteur_.cle(std::move(nom))) return false;
    if (sauterBlancs() != ':') return false;
    return valeur(sauterBlancs());
  }

  // The value starting at `c`; an object or a list is opened, and closed by document().
  bool valeur(int c) {
    switch (c) {
      case '{': {
        if (!recepteur_.debutObjet()) return false;
        c = sauterBlancs();
        // An empty object is closed here and never enters pile_. Otherwise the first member is
        // read here too, as no comma comes before it.
        if (c == '}') return recepteur_.finObjet();
        pile_.push_back('{');
        return membre(c);
      }
      case '[': {
        if (!recepteur_.debutListe()) return false;
        if (regarderApresBlancs() == ']') {
          suivant();
          return recepteur_.finListe();
        }
        pile_.push_back('[');
        return valeur(sauterBlancs());
      }
      case '"':
        // An empty text gives debutTexte then finTexte, with no piece between them.
        return recepteur_.debutTexte() && texte(nullptr) && recepteur_.finTexte();
      case 't':
        return mot("rue");
      case 'f':
        return mot("alse");
      case 'n':
        return mot("ull");
      default:
        return (c == '-' || (c >= '0' && c <= '9')) && nombre(c);
    }
  }

  int regarderApresBlancs() {
    int c = regarder();
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      suivant();
      c = regarder();
    }
    return c;
  }

  bool mot(std::string_view reste) {
    for (const char attendu : reste) {
      if (suivant() != static_cast<unsigned char>(attendu)) return false;
    }
    // The receiver gets the same call for true, false and null, without being told which was read.
    return recepteur_.litteral();
  }

  static bool chiffre(int c) { return c >= '0' && c <= '9'; }

  bool nombre(int c) {
    std::string lu(1, static_cast<char>(c));
    auto chiffres = [&] {
      std::size_t n = 0;
      // Peeking leaves the character after the number unread: document() needs it as a comma or a
      // closing bracket.
      while (chiffre(regarder())) {
        lu.push_back(static_cast<char>(suivant()));
        ++n;
      }
      return n;
    };
    if (c == '-') {
      c = suivant();
      if (!chiffre(c)) return false;
      lu.push_back(static_cast<char>(c));
    }
    // A leading 0 stands alone: in 01 the number ends at 0 and document() then refuses the 1.
    if (c != '0') chiffres();
    if (regarder() == '.') {
      lu.push_back(static_cast<char>(suivant()));
      if (chiffres() == 0) return false;
    }
    if (regarder() == 'e' || regarder() == 'E') {
      lu.push_back(static_cast<char>(suivant()));
      if (regarder() == '+' || regarder() == '-') lu.push_back(static_cast<char>(suivant()));
      if (chiffres() == 0) return false;
    }
    const double valeur = std::strtod(lu.c_str(), nullptr);
    // A number too large for a double, such as 1e999, becomes infinity and is refused.
    return std::isfinite(valeur) && recepteur_.nombre(valeur);
  }

  std::optional<std::uint32_t> hexadecimal() {
    std::uint32_t point = 0;
    for (int i = 0; i < 4; ++i) {
      const int c = suivant();
      // Four digits, the most significant first: 20AC gives 0x20AC. The end of the file falls into
      // the last branch, like any other character that is not a digit.
      point <<= 4;
      if (c >= '0' && c <= '9') {
        point |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        point |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        point |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    return point;
  }

  static bool simple(std::string& sortie, int c) {
    switch (c) {
      case '"':
        sortie.push_back('"');
        return true;
      case '\\':
        sortie.push_back('\\');
        return true;
      case '/':
        sortie.push_back('/');
        return true;
      case 'b':
        sortie.push_back('\b');
        return true;
      case 'f':
        sortie.push_back('\f');
        return true;
      case 'n':
        sortie.push_back('\n');
        return true;
      case 'r':
        sortie.push_back('\r');
        return true;
      case 't':
        sortie.push_back('\t');
        return true;
      default:
        return false;
    }
  }

  // After a backslash: the escaped character into `sortie`. A high surrogate is paired with a low one
  // escaped right after it; otherwise each stands alone.
  bool echappement(std::string& sortie) {
    int c = suivant();
    if (c != 'u') return simple(sortie, c);
    auto point = hexadecimal();
    if (!point) return false;
    while (*point >= 0xD800 && *point <= 0xDBFF && regarder() == '\\') {
      suivant();
      c = suivant();
      // The high surrogate is followed by a plain escape such as \n: it is written alone, then the
      // escape is handled, its backslash being already consumed.
      if (c != 'u') {
        ajouterUtf8(sortie, *point);
        return simple(sortie, c);
      }
      const auto bas = hexadecimal();
      if (!bas) return false;
      if (*bas >= 0xDC00 && *bas <= 0xDFFF) {
        // D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        ajouterUtf8(sortie, 0x10000 + ((*point - 0xD800) << 10) + (*bas - 0xDC00));
        return true;
      }
      // The second escape is no low surrogate but may itself be a high one, so it takes the place
      // of the first and the loop tests it again: D83D, D83D, DE00 gives one alone, then a pair.
      ajouterUtf8(sortie, *point);
      point = bas;
    }
    ajouterUtf8(sortie, *point);
    return true;
  }

  // The bytes of one character starting with `c` (0x80 or above), checked as well-formed UTF-8.
  bool caractere(std::string& sortie, int c) {
    int suite = 0;
    // Bounds for the second byte, narrowed after certain first bytes: E0 and F0 exclude overlong
    // forms, ED excludes surrogates, F4 excludes anything above U+10FFFF. C0 and C1 could only
    // start overlong forms and are refused outright.
    int bas = 0x80, haut = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      suite = 1;
    } else if (c == 0xE0) {
      suite = 2, bas = 0xA0;
    } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
      suite = 2;
    } else if (c == 0xED) {
      suite = 2, haut = 0x9F;
    } else if (c == 0xF0) {
      suite = 3, bas = 0x90;
    } else if (c >= 0xF1 && c <= 0xF3) {
      suite = 3;
    } else if (c == 0xF4) {
      suite = 3, haut = 0x8F;
    } else {
      return false;
    }
    sortie.push_back(static_cast<char>(c));
    for (int i = 0; i < suite; ++i) {
      const int octet = suivant();
      // kFin is below bas, so a character cut short by the end of the file is refused here.
      if (octet < bas || octet > haut) return false;
      // The narrowed range holds for the second byte alone; later ones may be anything from 80 to
      // BF.
      bas = 0x80, haut = 0xBF;
      sortie.push_back(static_cast<char>(octet));
    }
    return true;
  }

  // A text after its opening quote: whole into `nom` when given, else in pieces to the receiver.
  bool texte(std::string* nom) {
    std::string morceau;
    std::string& sortie = nom ? *nom : morceau;
    while (true) {
      // Plain characters are taken a run at a time from the buffer.
      std::size_t fin = position_;
      while (fin < taille_) {
        const auto octet = static_cast<unsigned char>(tampon_[fin]);
        if (octet == '"' || octet == '\\' || octet < 0x20 || octet >= 0x80) break;
        ++fin;
      }
      // With the buffer used up the run is empty, and suivant below refills it and returns the
      // next byte, which is then handled on its own.
      sortie.append(tampon_.data() + position_, fin - position_);
      position_ = fin;
      const int c = suivant();
      if (c == '"') break;
      // Control characters must be escaped inside a text, so a raw line break is refused like a
      // missing closing quote.
      if (c == kFin || c < 0x20) return false;
      if (c == '\\') {
        if (!echappement(sortie)) return false;
      } else if (c < 0x80) {
        sortie.push_back(static_cast<char>(c));
      } else if (!caractere(sortie, c)) {
        return false;
      }
      // Tested between characters, so a piece never splits one. It can be longer than kMorceau,
      // because a single run may add up to a whole buffer.
      if (!nom && morceau.size() >= kMorceau) {
        if (!recepteur_.morceauTexte(morceau)) return false;
        morceau.clear();
      }
    }
    return nom || morceau.empty() || recepteur_.morceauTexte(morceau);
  }

  std::FILE* fichier_;
  RecepteurJson& recepteur_;
  SuiviFichier* suivi_;
  std::vector<char> tampon_ = std::vector<char>(1 << 20);
  std::size_t position_ = 0, taille_ = 0;
  std::uint64_t lus_ = 0;
  std::vector<char> pile_;
};

}  // namespace

// Reads from the file's current position and leaves closing it to the caller. suivi may be null;
// otherwise its lus follows the bytes taken from the file, a buffer at a time.
bool lireFluxJson(std::FILE* fichier, RecepteurJson& recepteur, SuiviFichier* suivi) {
  Lecture lecture(fichier, recepteur, suivi);
  return lecture.document();
}

}  // namespace nivoka
