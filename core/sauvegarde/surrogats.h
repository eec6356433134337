#pragma once

#include <cstdio>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

namespace nivoka {

// The page's engine kept texts as UTF-16, where a surrogate may stand alone; its backups then hold
// escapes such as \udc00 that a strict JSON reader refuses. This reads a backup file for the JSON reader
// with each lone surrogate escape replaced by a pair of characters no text uses that way (U+FDD0 and a
// private-use character), and U+FDD0 itself doubled; retablirSurrogats turns the texts the reader gives
// back into the stored form (a lone surrogate in its three-byte form), which writes back as \udxxx.
class FluxSansSurrogatsIsoles {
 public:
  explicit FluxSansSurrogatsIsoles(std::FILE* fichier) : fichier_(fichier) {}

  // The next byte for the reader, or EOF.
  int suivant();

  // A single-pass iterator over the bytes, for the reader's iterator input.
  class Iterateur {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    Iterateur() = default;
    explicit Iterateur(FluxSansSurrogatsIsoles* flux) : flux_(flux) { avancer(); }
    const char& operator*() const { return octet_; }
    Iterateur& operator++() {
      avancer();
      return *this;
    }
    bool operator==(const Iterateur& autre) const { return fin() == autre.fin(); }
    bool operator!=(const Iterateur& autre) const { return !(*this == autre); }

   private:
    bool fin() const { return flux_ == nullptr; }
    void avancer() {
      const int c = flux_ ? flux_->suivant() : EOF;
      if (c == EOF) {
        flux_ = nullptr;
      } else {
        octet_ = static_cast<char>(c);
      }
    }
    FluxSansSurrogatsIsoles* flux_ = nullptr;
    char octet_ = 0;
  };

  Iterateur begin() { return Iterateur(this); }
  Iterateur end() { return Iterateur(); }

 private:
  int lire();  // the next byte of the file, after those put back
  void traiterEchappement();
  void emettre(const std::string& texte) { sortie_.insert(sortie_.end(), texte.begin(), texte.end()); }

  std::FILE* fichier_;
  // Read a block at a time: a backup of hundreds of megabytes is read byte by byte by the JSON reader.
  std::vector<char> tampon_ = std::vector<char>(1 << 16);
  size_t position_ = 0, taille_ = 0;
  std::deque<char> remis_;  // read ahead, not yet looked at
  std::deque<char> sortie_;
  bool dansTexte_ = false;
};

// A text given by the reader, with the lone surrogates of the file in their stored three-byte form.
std::string retablirSurrogats(std::string texte);

}  // namespace nivoka
