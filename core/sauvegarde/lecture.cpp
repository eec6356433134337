#include "sauvegarde/lecture.h"

#include <memory>
#include <optional>

#include "application/configuration.h"
#include "sauvegarde/document.h"
#include "sauvegarde/texte_js.h"
#include "stockage/cles.h"

namespace nivoka {

namespace {

constexpr const char* kIllisible = "Ce fichier n'est pas une sauvegarde NIVOKA (format illisible).";
constexpr const char* kPasUneSauvegarde = "Ce fichier n'est pas une sauvegarde NIVOKA.";
constexpr const char* kContenuInattendu = "Sauvegarde endommagée : contenu inattendu.";
constexpr const char* kIntegrite =
    "Sauvegarde endommagée ou modifiée : le contrôle d'intégrité a échoué. Rien n'a été restauré.";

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
  if (!marque) std::rewind(fichier.get());
  return fichier;
}

// Walks the document once: what the checks need, the digest of `donnees` in file order, and each member
// of `donnees` handed to `membres` when given (lists counted otherwise).
class Lecteur : public RecepteurJson {
 public:
  explicit Lecteur(RecepteurMembres* membres) : membres_(membres) { empreinte_.ajouter("{"); }

  bool racineObjet = false;
  std::optional<std::string> format, identifiant, nom, version, creeLe, controle;
  std::optional<double> versionFormat;
  bool donneesObjet = false;
  bool contenuInattendu = false;
  long long tables = 0, enregistrements = 0;
  std::vector<std::string> listesIllisibles;

  std::string empreinte() {
    empreinte_.ajouter("}");
    return empreinte_.hexadecimal();
  }

  bool debutObjet() override {
    if (profondeur_ == 0) racineObjet = true;
    if (dansDonnees()) inattendu();
    if (profondeur_ == 1) {
      cheminRacine_ = cle_;
      if (cle_ == "donnees") donneesObjet = true;
    }
    ++profondeur_;
    return true;
  }
  bool cle(std::string&& nom) override {
    cle_ = std::move(nom);
    return true;
  }
  bool finObjet() override { return fermer(); }
  bool debutListe() override {
    if (dansDonnees()) inattendu();
    if (profondeur_ == 1) cheminRacine_ = cle_;
    ++profondeur_;
    return true;
  }
  bool finListe() override { return fermer(); }

  bool debutTexte() override {
    membre_ = dansDonnees();
    cible_ = nullptr;
    if (membre_) {
      if (tables > 0) empreinte_.ajouter(",");
      std::string debut;
      ajouterTexteJs(debut, cle_);
      debut += ":\"";
      empreinte_.ajouter(debut);
      if (membres_) {
        transmettre_ = transmettre_ && !contenuInattendu && membres_->debut(tables, cle_);
      } else {
        liste_.emplace();
      }
      ++tables;
    } else if (profondeur_ == 1) {
      if (cle_ == "format") cible_ = &format;
      if (cle_ == "creeLe") cible_ = &creeLe;
      if (cle_ == "controle") cible_ = &controle;
    } else if (profondeur_ == 2 && cheminRacine_ == "produit") {
      if (cle_ == "id") cible_ = &identifiant;
      if (cle_ == "nom") cible_ = &nom;
      if (cle_ == "version") cible_ = &version;
    }
    if (cible_) cible_->emplace();
    return true;
  }
  bool morceauTexte(std::string_view morceau) override {
    if (cible_) **cible_ += morceau;
    if (!membre_) return true;
    tampon_.clear();
    ajouterContenuJs(tampon_, morceau);
    empreinte_.ajouter(tampon_);
    if (liste_) liste_->ajouter(morceau);
    if (membres_ && transmettre_) transmettre_ = membres_->morceau(morceau);
    return true;
  }
  bool finTexte() override {
    if (!membre_) return true;
    empreinte_.ajouter("\"");
    if (liste_) {
      const ListeLue lue = liste_->terminer();
      enregistrements += lue.elements;
      const CleStockage* entree = entreeDeCle(cle_);
      if (entree && entree->valeur == ValeurCle::Liste && !lue.lisible)
        listesIllisibles.emplace_back(entree->collection);
      liste_.reset();
    }
    if (membres_ && transmettre_) transmettre_ = membres_->fin();
    membre_ = false;
    return true;
  }
  bool nombre(double valeur) override {
    if (profondeur_ == 1 && cle_ == "versionFormat") versionFormat = valeur;
    return scalaire();
  }
  bool litteral() override { return scalaire(); }

 private:
  // A member value of `donnees` (depth 2 under it); `donnees` itself being a later duplicate member that
  // is not an object does not count.
  bool dansDonnees() const { return profondeur_ == 2 && cheminRacine_ == "donnees"; }

  // Nothing more is handed over: the restore is refused whatever follows.
  void inattendu() {
    contenuInattendu = true;
    transmettre_ = false;
  }
  bool fermer() {
    --profondeur_;
    if (profondeur_ == 1) cheminRacine_.clear();
    return true;
  }
  bool scalaire() {
    if (dansDonnees()) inattendu();
    if (profondeur_ == 1 && cle_ == "donnees") donneesObjet = false;
    return true;
  }

  RecepteurMembres* membres_;
  bool transmettre_ = true;
  Empreinte empreinte_;
  int profondeur_ = 0;
  std::string cle_;
  std::string cheminRacine_;
  bool membre_ = false;
  std::optional<std::string>* cible_ = nullptr;
  std::optional<LectureListe> liste_;
  std::string tampon_;
};

std::variant<AnalyseSauvegarde, std::string> lire(const std::filesystem::path& chemin,
                                                  RecepteurMembres* membres, SuiviFichier* suivi) {
  std::error_code erreur;
  const auto taille = std::filesystem::file_size(chemin, erreur);
  if (erreur) return std::string(kIllisible);
  if (suivi) {
    suivi->lus = 0;
    suivi->total = taille;
  }
  Fichier fichier = ouvrir(chemin);
  if (!fichier) return std::string(kIllisible);
  Lecteur lecteur(membres);
  if (!lireFluxJson(fichier.get(), lecteur, suivi) || std::ferror(fichier.get()))
    return std::string(kIllisible);
  // A later format could hold what this version would lose: it is not taken for one of ours.
  if (!lecteur.racineObjet || lecteur.format != kFormatSauvegarde || !lecteur.donneesObjet ||
      (lecteur.versionFormat && *lecteur.versionFormat > 1)) {
    return std::string(kPasUneSauvegarde);
  }
  if (lecteur.identifiant != kIdentifiantProduit) {
    return "Cette sauvegarde vient de " + lecteur.nom.value_or("un autre logiciel") +
           " : elle ne peut pas être restaurée dans " + configuration::kNomProduit + ".";
  }
  if (lecteur.contenuInattendu) return std::string(kContenuInattendu);
  if (lecteur.empreinte() != lecteur.controle.value_or("")) return std::string(kIntegrite);
  return AnalyseSauvegarde{.nom = lecteur.nom.value_or(""),
                           .version = lecteur.version.value_or(""),
                           .creeLe = lecteur.creeLe.value_or(""),
                           .tables = lecteur.tables,
                           .enregistrements = lecteur.enregistrements,
                           .listesIllisibles = std::move(lecteur.listesIllisibles)};
}

}  // namespace

std::variant<AnalyseSauvegarde, std::string> analyserSauvegarde(const std::filesystem::path& chemin,
                                                                SuiviFichier* suivi) {
  return lire(chemin, nullptr, suivi);
}

std::variant<AnalyseSauvegarde, std::string> lireSauvegarde(const std::filesystem::path& chemin,
                                                            RecepteurMembres& membres, SuiviFichier* suivi) {
  return lire(chemin, &membres, suivi);
}

}  // namespace nivoka
