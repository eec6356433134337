#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace nivoka {

// How far a file is read or written, for a progress asked from another thread meanwhile: the step
// (0 when none runs) and the bytes done of the total (0 when not known).
struct SuiviFichier {
  std::atomic<int> etape{0};
  std::atomic<std::uint64_t> lus{0};
  std::atomic<std::uint64_t> total{0};
};

// The steps of a restore, as the progress gives them.
enum EtapeFichier : int {
  kEtapeAucune = 0,
  kEtapeControle = 1,         // the file checked
  kEtapeCopieDeSecurite = 2,  // the current data saved first
  kEtapeRestauration = 3,     // the file's data written into the store
  kEtapePreparation = 4,      // what the screens read derived again
};

// What a JSON document holds, in the order it stands. A text comes in pieces of whole characters, so
// that a stored list of a gigabyte is never held whole; a member name comes whole. Each answers false
// to stop the reading.
class RecepteurJson {
 public:
  virtual ~RecepteurJson() = default;
  virtual bool debutObjet() = 0;
  virtual bool cle(std::string&& nom) = 0;
  virtual bool finObjet() = 0;
  virtual bool debutListe() = 0;
  virtual bool finListe() = 0;
  virtual bool debutTexte() = 0;
  virtual bool morceauTexte(std::string_view morceau) = 0;
  virtual bool finTexte() = 0;
  virtual bool nombre(double valeur) = 0;
  virtual bool litteral() = 0;  // true, false or null
};

// Reads the one JSON value the file holds (blanks around it allowed), as strictly as the library's
// reader: UTF-8 checked, no control character in a text, a number no double holds refused. The page's
// engine kept texts as UTF-16, so an escaped surrogate standing alone (\udc00) is read into its
// three-byte form, which the store keeps and writes back as the same escape. False when the file is not
// such a document or a receiver stopped.
bool lireFluxJson(std::FILE* fichier, RecepteurJson& recepteur, SuiviFichier* suivi = nullptr);

}  // namespace nivoka
