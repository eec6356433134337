#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "stockage/horloge.h"

namespace nivoka {

class Magasin;

// The backup document: one compact JSON object holding every storage key's text as it is stored, with
// a digest that lets a restore tell a complete, unmodified file from any other. Written a piece at a
// time from the store, so that a decade of records is never held whole in memory.

inline constexpr std::string_view kFormatSauvegarde = "nivoka-sauvegarde";
inline constexpr std::string_view kIdentifiantProduit = "pisciculture";

// Keys of this computer's backup bookkeeping: never saved, never restored.
bool estCleDeSuivi(std::string_view cle);

// The keys a backup holds, in the order of their UTF-16 code units.
std::vector<std::string> clesSauvegardees(const Magasin& magasin);

// The number of elements of a text that reads as a JSON list (0 for any other text), counted without
// building the list.
long long elementsDeListe(std::string_view texte);

// The same, and whether a stored list's text reads as every screen reads it: empty, or a JSON list
// nesting no deeper than kProfondeurMaxJson, its numbers all held by a double.
struct ListeLue {
  long long elements = 0;
  bool lisible = true;
};
ListeLue lireListe(std::string_view texte);

// The sum of the lengths of the stored texts that read as JSON lists; other texts count 0.
long long nombreEnregistrements(const Magasin& magasin);
// Whether that sum is above 0, known from the lists' derived counts without counting every list.
bool contientDesEnregistrements(const Magasin& magasin);

// The digest of everything given to it, as 64 lower-case hexadecimal digits.
class Empreinte {
 public:
  Empreinte();
  void ajouter(std::string_view morceau);
  std::string hexadecimal();

 private:
  alignas(16) unsigned char etat_[128];
};

struct ResumeSauvegarde {
  long long enregistrements = 0;
  std::string controle;  // 64 lower-case hexadecimal digits
};

// Writes the document into `ecrire` (called once per piece; false stops the writing) and answers what
// it holds. Must run inside one transaction, so that both passes over the store see the same data.
// False when the store or the writer stopped.
bool ecrireSauvegarde(const Magasin& magasin, Instant creeLe,
                      const std::function<bool(std::string_view)>& ecrire, ResumeSauvegarde& resume);

}  // namespace nivoka
