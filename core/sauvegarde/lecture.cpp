/*
 * Checks a backup file and hands over its `donnees` members, both with one parser visitor,
 * `Lecteur`, fed from a stream so that no document tree is built. Parser events keep up a depth,
 * the last key and the root member being read; these tell a root field, a `produit` field and a
 * member of `donnees` apart. Without a callback the visitor gathers facts that analyserSauvegarde
 * judges once the parse has ended. With one, lireDonnees passes each member on as it comes; it
 * looks at neither the header nor the digest, which is why the analysis has to come first.
 */
#include "sauvegarde/lecture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "application/configuration.h"
#include "sauvegarde/document.h"
#include "sauvegarde/surrogats.h"
#include "sauvegarde/texte_js.h"
#include "stockage/cles.h"
#include "stockage/json_texte.h"

namespace nivoka {

namespace {

constexpr const char* kTropVolumineux = "Fichier trop volumineux.";
constexpr const char* kIllisible = "Ce fichier n'est pas une sauvegarde NIVOKA (format illisible).";
constexpr const char* kPasUneSauvegarde = "Ce fichier n'est pas une sauvegarde NIVOKA.";
constexpr const char* kContenuInattendu = "Sauvegarde endommagée : contenu inattendu.";
constexpr const char* kIntegrite =
    "Sauvegarde endommagée ou modifiée : le contrôle d'intégrité a échoué. Rien n'a été restauré.";

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct Fermeture {
  void operator()(std::FILE* fichier) const { std::fclose(fichier); }
};
using Fichier = std::unique_ptr<std::FILE, Fermeture>;

// Opened past a byte-order mark, which an editor may have put in front.
Fichier ouvrir(const std::filesystem::path& chemin) {
  Fichier fichier(std::fopen(chemin.c_str(), "rb"));
  if (!fichier) return fichier;
  unsigned char debut[3] = {0, 0, 0};
  const size_t lus = std::fread(debut, 1, 3, fichier.get());
  const bool marque = lus == 3 && debut[0] == 0xEF && debut[1] == 0xBB && debut[2] == 0xBF;
  // A file of fewer than three bytes is rewound too, so the bytes read for the test are not lost
  // to the parser; only a full EF BB BF stays consumed.
  if (!marque) std::rewind(fichier.get());
  return fichier;
}

// Walks the document once: what the checks need, the digest of `donnees` in file order, and each member
// of `donnees` handed to `membre` when one is given.
class Lecteur : public nlohmann::json_sax<Json> {
 public:
  explicit Lecteur(std::function<bool(const std::string&, const std::string&)> membre = {})
      : membre_(std::move(membre)) {
    empreinte_.ajouter("{");
  }

  bool racineObjet = false;
  // Unset until a text arrives under the name: a missing member, or one holding a number or a
  // list, stays nullopt and so differs from any expected value.
  std::optional<std::string> format, identifiant, nom, version, creeLe, controle;
  // Absent passes the version check, as does 1; 1.5 or 2 is refused.
  std::optional<double> versionFormat;
  bool donneesObjet = false;
  bool contenuInattendu = false;
  long long tables = 0, enregistrements = 0;
  std::vector<std::string> listesIllisibles;

  // Adds the closing brace to the running digest, so it may be called only once, after the parse
  // has ended.
  std::string empreinte() {
    empreinte_.ajouter("}");
    return empreinte_.hexadecimal();
  }

  bool null() override { return scalaire(); }
  bool boolean(bool) override { return scalaire(); }
  bool number_integer(number_integer_t valeur) override { return nombre(static_cast<double>(valeur)); }
  bool number_unsigned(number_unsigned_t valeur) override { return nombre(static_cast<double>(valeur)); }
  bool number_float(number_float_t valeur, const string_t&) override { return nombre(valeur); }
  bool binary(binary_t&) override { return scalaire(); }

  bool string(string_t& lu) override {
    // Done before anything else, so that the digest, the counts and the callback work on the same
    // text.
    std::string valeur = retablirSurrogats(std::move(lu));
    if (dansDonnees()) {
      ++tables;
      // The digest is taken over a rebuilt compact object, {"a":"x","b":"y"}, not over the file's
      // own bytes: blanks between members or another escape for the same character change nothing,
      // but another member order does.
      if (tables > 1) empreinte_.ajouter(",");
      std::string morceau;
      ajouterTexteJs(morceau, cle_);
      morceau += ":\"";
      empreinte_.ajouter(morceau);
      ajouterContenuEnMorceaux(valeur);
      empreinte_.ajouter("\"");
      const ListeLue liste = lireListe(valeur);
      enregistrements += liste.elements;
      const CleStockage* entree = entreeDeCle(cle_);
      if (!membre_ && entree && entree->valeur == ValeurCle::Liste && !liste.lisible)
        listesIllisibles.emplace_back(entree->collection);
      // A false from the callback ends the parse, and sax_parse then answers false.
      return !membre_ || membre_(cle_, valeur);
    }
    if (profondeur_ == 1) {
      if (cle_ == "format") format = valeur;
      if (cle_ == "creeLe") creeLe = valeur;
      if (cle_ == "controle") controle = valeur;
    } else if (profondeur_ == 2 && cheminRacine_ == "produit") {
      if (cle_ == "id") identifiant = valeur;
      if (cle_ == "nom") nom = valeur;
      if (cle_ == "version") version = valeur;
    }
    return true;
  }

  bool start_object(std::size_t) override {
    if (profondeur_ == 0) racineObjet = true;
    if (dansDonnees()) {
      contenuInattendu = true;
      // The check reads on instead, so that broken JSON further down is still reported as
      // unreadable; the depth then passes 2, which keeps the nested texts out of the digest and
      // the counts.
      if (membre_) return false;
    }
    if (profondeur_ == 1) {
      cheminRacine_ = cle_;
      if (cle_ == "donnees") donneesObjet = true;
    }
    ++profondeur_;
    return true;
  }
  bool key(string_t& cle) override {
    cle_ = retablirSurrogats(std::move(cle));
    return true;
  }
  bool end_object() override {
    --profondeur_;
    if (profondeur_ == 1) cheminRacine_.clear();
    return true;
  }
  bool start_array(std::size_t) override {
    if (dansDonnees()) {
      contenuInattendu = true;
      if (membre_) return false;
    }
    if (profondeur_ == 1) cheminRacine_ = cle_;
    ++profondeur_;
    return true;
  }
  bool end_array() override {
    --profondeur_;
    if (profondeur_ == 1) cheminRacine_.clear();
    return true;
  }
  // Answers false without throwing, so a syntax error reaches the callers as the result of
  // sax_parse.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // A member value of `donnees` (depth 2 under it); `donnees` itself being a later duplicate member that
  // is not an object does not count.
  bool dansDonnees() const { return profondeur_ == 2 && cheminRacine_ == "donnees"; }

  bool scalaire() {
    if (dansDonnees()) {
      contenuInattendu = true;
      return !membre_;
    }
    if (profondeur_ == 1 && cle_ == "donnees") donneesObjet = false;
    return true;
  }
  // The three number events meet here as doubles, so 1 and 1.0 count as the same format version.
  bool nombre(double valeur) {
    if (profondeur_ == 1 && cle_ == "versionFormat") versionFormat = valeur;
    return scalaire();
  }

  // The escaped form of a long text goes to the digest a piece at a time, each piece of whole characters:
  // a list of a million records is never held twice.
  void ajouterContenuEnMorceaux(std::string_view texte) {
    constexpr size_t kMorceau = 1 << 20;
    std::string morceau;
    while (!texte.empty()) {
      size_t longueur = std::min(kMorceau, texte.size());
      // Bytes of the form 10xxxxxx continue a character. If the cut falls inside é (C3 A9), A9 &
      // C0 gives 80 and the piece grows by one byte to take it in.
      while (longueur < texte.size() && (static_cast<unsigned char>(texte[longueur]) & 0xC0) == 0x80)
        ++longueur;
      morceau.clear();
      ajouterContenuJs(morceau, texte.substr(0, longueur));
      empreinte_.ajouter(morceau);
      texte.remove_prefix(longueur);
    }
  }

  // Empty for a check; when set, the first member of `donnees` that is not a text stops the walk.
  std::function<bool(const std::string&, const std::string&)> membre_;
  Empreinte empreinte_;
  // 0 outside the document, 1 among the root members, 2 inside `produit` or `donnees`.
  int profondeur_ = 0;
  std::string cle_;
  std::string cheminRacine_;
};

}  // namespace

std::variant<AnalyseSauvegarde, std::string> analyserSauvegarde(const std::filesystem::path& chemin) {
  std::error_code erreur;
  const auto taille = std::filesystem::file_size(chemin, erreur);
  if (erreur) return std::string(kIllisible);
  // Judged before the file is opened, so an oversized one costs no reading.
  if (taille > kTailleMaxSauvegarde) return std::string(kTropVolumineux);
  Fichier fichier = ouvrir(chemin);
  if (!fichier) return std::string(kIllisible);
  Lecteur lecteur;
  FluxSansSurrogatsIsoles flux(fichier.get());
  // The last two arguments refuse anything but blanks after the root value, and refuse comments.
  if (!Json::sax_parse(flux.begin(), flux.end(), &lecteur, Json::input_format_t::json, true, false)) {
    return std::string(kIllisible);
  }
  // A later format could hold what this version would lose: it is not taken for one of ours.
  if (!lecteur.racineObjet || lecteur.format != kFormatSauvegarde || !lecteur.donneesObjet ||
      (lecteur.versionFormat && *lecteur.versionFormat > 1)) {
    return std::string(kPasUneSauvegarde);
  }
  if (lecteur.identifiant != kIdentifiantProduit) {
    return "Cette sauvegarde vient de " + lecteur.nom.value_or("un autre logiciel") +
           " : elle ne peut pas être restaurée dans " + configuration::kNomProduit + ".";
  }
  // Must precede the digest check: members that are not texts are left out of the digest, so such
  // a file would otherwise be reported as an integrity failure.
  if (lecteur.contenuInattendu) return std::string(kContenuInattendu);
  if (lecteur.empreinte() != lecteur.controle.value_or("")) return std::string(kIntegrite);
  return AnalyseSauvegarde{.nom = lecteur.nom.value_or(""),
                           .version = lecteur.version.value_or(""),
                           .creeLe = lecteur.creeLe.value_or(""),
                           .tables = lecteur.tables,
                           .enregistrements = lecteur.enregistrements,
                           .listesIllisibles = std::move(lecteur.listesIllisibles)};
}

// Members handed over before a failure are not taken back, so the caller needs a transaction to
// undo them, as the restore command has.
bool lireDonnees(const std::filesystem::path& chemin,
                 const std::function<bool(const std::string& cle, const std::string& texte)>& recevoir) {
  Fichier fichier = ouvrir(chemin);
  if (!fichier) return false;
  Lecteur lecteur(recevoir);
  FluxSansSurrogatsIsoles flux(fichier.get());
  return Json::sax_parse(flux.begin(), flux.end(), &lecteur, Json::input_format_t::json, true, false);
}

}  // namespace nivoka
