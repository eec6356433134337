/*
 * Writes the backup document from the store and works out what it declares about itself: a record
 * count and a SHA-256 digest. ecrireSauvegarde lists the keys in a fixed order, counts their
 * records, walks the data once to feed Empreinte and a second time to write it. parcourirDonnees
 * serves both passes, so the digest covers the same bytes that follow donnees, braces included.
 * Counting uses the store's row counts where there are some and otherwise a parse that builds no
 * list.
 */
#include "sauvegarde/document.h"

#include <sodium.h>

#include <algorithm>
#include <array>

#include "application/configuration.h"
#include "sauvegarde/texte_js.h"
#include "stockage/calculs_en_cache.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/magasin.h"

namespace nivoka {

namespace {

// Pieces are handed to the writer about this size.
constexpr size_t kMorceau = 1 << 20;

// Counts the elements of a top-level JSON list without building it; nothing for any other text.
class CompteurListe : public nlohmann::json_sax<Json> {
 public:
  // Holds the answer once the whole text has parsed; a text that breaks off halfway leaves a
  // partial count here.
  long long elements = 0;
  bool liste = false;

  bool null() override { return valeur(); }
  bool boolean(bool) override { return valeur(); }
  bool number_integer(number_integer_t) override { return valeur(); }
  bool number_unsigned(number_unsigned_t) override { return valeur(); }
  bool number_float(number_float_t, const string_t&) override { return valeur(); }
  bool string(string_t&) override { return valeur(); }
  bool binary(binary_t&) override { return valeur(); }
  bool start_object(std::size_t) override {
    // Counted before the depth goes up, so the object is an element of the list around it while
    // its contents are not.
    valeur();
    ++profondeur_;
    return true;
  }
  bool key(string_t&) override { return true; }
  bool end_object() override {
    --profondeur_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (profondeur_ == 0) liste = true;
    valeur();
    ++profondeur_;
    return true;
  }
  bool end_array() override {
    --profondeur_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool valeur() {
    // Values directly inside the top-level list count: [1,[2,3],{"a":4}] gives 3. Testing liste
    // keeps out the members of a top-level object, which are at depth 1 too.
    if (profondeur_ == 1 && liste) ++elements;
    return true;
  }
  int profondeur_ = 0;
};

}  // namespace

long long elementsDeListe(std::string_view texte) {
  CompteurListe compteur;
  // The parse is strict and accepts no comments: text after the list makes it fail, and the answer
  // is then 0, not the elements counted so far.
  if (!Json::sax_parse(texte, &compteur, Json::input_format_t::json, true, false) || !compteur.liste)
    return 0;
  return compteur.elements;
}

namespace {

long long enregistrementsDe(const Magasin& magasin, const std::string& cle) {
  // One unreadable row makes the whole key count 0, just as a text that does not parse does.
  if (const auto lignes = magasin.nombreDeLignes(cle)) return magasin.aUneLigneIllisible(cle) ? 0 : *lignes;
  long long nombre = 0;
  magasin.parcourirTexte(cle, [&](std::string_view texte) { nombre = elementsDeListe(texte); });
  return nombre;
}

// `donnees` written as JSON.stringify writes it, a piece at a time.
bool parcourirDonnees(const Magasin& magasin, const std::vector<std::string>& cles,
                      const std::function<bool(std::string_view)>& recevoir) {
  std::string tampon = "{";
  bool suite = true;
  const auto vider = [&](bool toujours) {
    // Sends the buffer once it reaches 1 MiB, or at any size when toujours is set. After a refusal
    // suite stays false and nothing more is handed over.
    if (suite && (toujours || tampon.size() >= kMorceau)) {
      suite = recevoir(tampon);
      tampon.clear();
    }
  };
  for (size_t i = 0; i < cles.size() && suite; ++i) {
    if (i > 0) tampon.push_back(',');
    ajouterTexteJs(tampon, cles[i]);
    // The stored text is written as a JSON string, not as nested JSON, so a key holding [] gives
    // "[]" with its quotes.
    tampon += ":\"";
    // A key gone since it was listed is saved with the empty text.
    magasin.parcourirTexte(cles[i], [&](std::string_view morceau) {
      ajouterContenuJs(tampon, morceau);
      vider(false);
    });
    tampon.push_back('"');
    vider(false);
  }
  tampon.push_back('}');
  vider(true);
  return suite;
}

}  // namespace

// The state lives in the raw 128-byte etat_ of the class; a larger one would be written past its
// end.
static_assert(sizeof(crypto_hash_sha256_state) <= 128);

Empreinte::Empreinte() { crypto_hash_sha256_init(reinterpret_cast<crypto_hash_sha256_state*>(etat_)); }

void Empreinte::ajouter(std::string_view morceau) {
  crypto_hash_sha256_update(reinterpret_cast<crypto_hash_sha256_state*>(etat_),
                            reinterpret_cast<const unsigned char*>(morceau.data()), morceau.size());
}

std::string Empreinte::hexadecimal() {
  std::array<unsigned char, crypto_hash_sha256_BYTES> octets{};
  // Finalizing uses up the state, so this is called once, after the last ajouter.
  crypto_hash_sha256_final(reinterpret_cast<crypto_hash_sha256_state*>(etat_), octets.data());
  // 32 bytes give 64 digits, plus one place for the terminating zero that sodium_bin2hex writes
  // and pop_back removes.
  std::string hex(octets.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), octets.data(), octets.size());
  hex.pop_back();
  return hex;
}

bool estCleDeSuivi(std::string_view cle) {
  return cle == kCleSauvegardeDerniere || cle == kCleSauvegardeDerniereAuto ||
         cle == kCleSauvegardeAutoActive;
}

std::vector<std::string> clesSauvegardees(const Magasin& magasin) {
  std::vector<std::string> cles = magasin.cles();
  std::erase_if(cles, [](const std::string& cle) { return estCleDeSuivi(cle); });
  // This differs from byte order beyond U+FFFF: U+1F600 starts with the unit 0xD83D and sorts
  // before U+FF01, though its UTF-8 bytes sort after. The digest depends on this order.
  std::sort(cles.begin(), cles.end(),
            [](const std::string& a, const std::string& b) { return avantEnUtf16(a, b); });
  return cles;
}

long long nombreEnregistrements(const Magasin& magasin) {
  // Each key's count is kept until that key is written: the settings screen asks after every visit, and
  // counting millions of rations each time cost it up to half a second.
  long long total = 0;
  for (const std::string& cle : clesSauvegardees(magasin)) {
    const std::string_view cles[] = {cle};
    total += *calculMemorise<long long>(magasin, "sauvegarde.enregistrements:" + cle, cles,
                                        [&] { return enregistrementsDe(magasin, cle); });
  }
  return total;
}

bool contientDesEnregistrements(const Magasin& magasin) {
  for (const std::string& cle : magasin.cles()) {
    if (estCleDeSuivi(cle)) continue;
    const auto selonIndex = magasin.nombreElements(cle, false);
    // A positive count from the index is not enough, since an unreadable list counts as no
    // records. Without an index count the key is counted in full.
    if (selonIndex ? *selonIndex > 0 && !listeIllisible(magasin, cle) : enregistrementsDe(magasin, cle) > 0)
      return true;
  }
  return false;
}

bool ecrireSauvegarde(const Magasin& magasin, Instant creeLe,
                      const std::function<bool(std::string_view)>& ecrire, ResumeSauvegarde& resume) {
  const std::vector<std::string> cles = clesSauvegardees(magasin);
  resume.enregistrements = 0;
  for (const std::string& cle : cles) resume.enregistrements += enregistrementsDe(magasin, cle);

  // The digest comes before `donnees` in the document: a first pass computes it.
  Empreinte empreinte;
  parcourirDonnees(magasin, cles, [&](std::string_view morceau) {
    empreinte.ajouter(morceau);
    return true;
  });
  // The summary is complete before the first byte is written, so it is filled even when ecrire
  // then refuses.
  resume.controle = empreinte.hexadecimal();

  std::string entete =
      R"({"format":"nivoka-sauvegarde","versionFormat":1,"produit":{"id":"pisciculture","nom":)";
  ajouterTexteJs(entete, configuration::kNomProduit);
  entete += R"(,"version":)";
  ajouterTexteJs(entete, configuration::kVersion);
  entete += R"(},"creeLe":")" + horodatageIso(creeLe) + R"(","enregistrements":)" +
            std::to_string(resume.enregistrements) + R"(,"controle":")" + resume.controle + R"(","donnees":)";
  return ecrire(entete) && parcourirDonnees(magasin, cles, ecrire) && ecrire("}");
}

}  // namespace nivoka
