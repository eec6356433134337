#include "sauvegarde/sauvegarde.h"

#include <map>
#include <optional>
#include <set>
#include <variant>

#include "api/table_commandes.h"
#include "sauvegarde/document.h"
#include "sauvegarde/lecture.h"
#include "stockage/cles.h"
#include "stockage/dates.h"
#include "stockage/elements_liste.h"
#include "stockage/formats_fr.h"
#include "stockage/listes_en_lignes.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

bool estCleDeListe(std::string_view cle) {
  for (const CleStockage& entree : clesStockage) {
    if (entree.cle == cle) return entree.valeur == ValeurCle::Liste;
  }
  return false;
}

constexpr const char* kRestaurationImpossible =
    "Restauration impossible (espace de stockage insuffisant). Les données précédentes ont été remises en "
    "place.";
// A backup older than this many whole days is shown as a warning.
constexpr long kJoursAvantAlerte = 7;

bool sauvegardeAutoActive(const Magasin& magasin) { return magasin.lire(kCleSauvegardeAutoActive) != "non"; }

std::string dateLongue(const std::string& horodatage) {
  const auto instant = instantIso(horodatage);
  return instant ? formatDateHeureFr(*instant) : horodatage;
}

// The automatic backup that failed last, as the settings screen says it; null when none did.
Json echecAuto(const Magasin& magasin) {
  const auto echec = echecSauvegardeAuto(magasin);
  if (!echec) return Json();
  return Json{{"jour", echec->jour},
              {"texte",
               "La sauvegarde automatique du " + formatDateFr(echec->jour) + " a échoué : " + echec->erreur}};
}

Json etat(Contexte& contexte, const Json&) {
  const Magasin& magasin = contexte.magasin;
  const auto derniere = magasin.lire(kCleSauvegardeDerniere);
  bool ancienne = true;
  if (derniere) {
    if (const auto instant = instantIso(*derniere)) {
      const auto ecart =
          std::chrono::floor<std::chrono::days>(contexte.horloge.maintenant() - *instant).count();
      ancienne = ecart > kJoursAvantAlerte;
    }
  }
  return reponseOk({{"derniere", derniere ? Json(*derniere) : Json()},
                    {"derniereTexte", derniere ? dateLongue(*derniere) : "Aucune sauvegarde"},
                    {"ancienne", ancienne},
                    {"enregistrements", nombreEnregistrements(magasin)},
                    {"cles", clesSauvegardees(magasin).size()},
                    {"auto", sauvegardeAutoActive(magasin)},
                    {"derniereAuto", magasin.lire(kCleSauvegardeDerniereAuto).value_or("")},
                    {"echecAuto", echecAuto(magasin)}});
}

Json changerAuto(Contexte& contexte, const Json& arguments) {
  const bool active = booleenSaisi(arguments, "active", true);
  if (!contexte.magasin.ecrire(kCleSauvegardeAutoActive, active ? "oui" : "non"))
    return refus(kRienEnregistre);
  return reponseOk({{"auto", active}});
}

// Bookkeeping of a written backup; a refusal here never undoes the backup, which is on disk already.
Json noter(Contexte& contexte, const Json& arguments) {
  const std::string creeLe = champTexte(arguments, "creeLe");
  const bool automatique = champTexte(arguments, "motif") == "auto";
  const std::string jour = champTexte(arguments, "jour");
  if (!instantIso(creeLe) || (automatique && !estDateValide(jour))) return refus(kRequeteInvalide);
  Magasin& magasin = contexte.magasin;
  if (!magasin.ecrire(kCleSauvegardeDerniere, creeLe)) return refus(kRienEnregistre);
  if (automatique && !magasin.ecrire(kCleSauvegardeDerniereAuto, jour)) return refus(kRienEnregistre);
  if (automatique && magasin.lire(kCleSauvegardeEchecAuto) && !magasin.effacer(kCleSauvegardeEchecAuto))
    return refus(kRienEnregistre);
  return reponseOk();
}

// The day's automatic backup could not be written: said in the settings screen and the backup alert
// until one succeeds.
Json noterEchec(Contexte& contexte, const Json& arguments) {
  const std::string jour = champTexte(arguments, "jour");
  const std::string erreur = champTexte(arguments, "erreur");
  if (!estDateValide(jour) || erreur.empty()) return refus(kRequeteInvalide);
  if (!contexte.magasin.ecrire(kCleSauvegardeEchecAuto,
                               versTexteJson(Json{{"jour", jour}, {"erreur", erreur}})))
    return refus(kRienEnregistre);
  return reponseOk();
}

Json analyser(Contexte& contexte, const Json& arguments) {
  const auto analyse = analyserSauvegarde(champTexte(arguments, "chemin"), contexte.suiviFichier);
  if (const auto* message = std::get_if<std::string>(&analyse)) return refus(*message);
  const auto& resultat = std::get<AnalyseSauvegarde>(analyse);
  // Said before the user confirms: the restore keeps these texts, and their registers stay blocked.
  std::string illisibles;
  for (const std::string& collection : resultat.listesIllisibles)
    illisibles += (illisibles.empty() ? "" : ", ") + collection;
  return reponseOk(
      {{"nom", resultat.nom},
       {"version", resultat.version},
       {"creeLe", resultat.creeLe},
       {"creeLeTexte", dateLongue(resultat.creeLe)},
       {"tables", resultat.tables},
       {"enregistrements", resultat.enregistrements},
       {"actuels", nombreEnregistrements(contexte.magasin)},
       {"listesIllisibles", resultat.listesIllisibles},
       {"avertissement",
        illisibles.empty() ? Json() : Json("Listes illisibles dans ce fichier : " + illisibles)}});
}

// The file's members written into the store as they are read: a list as rows, each element with its
// exact bytes, 10 000 at a time, so that a journal of millions of records is never one stored value
// (SQLite holds at most 1 GB in one) nor held whole; any other text as it stands. A list whose text does
// not read back exactly from rows is written as its text on a second reading of that member alone.
class MembresRestaures : public RecepteurMembres {
 public:
  explicit MembresRestaures(Magasin& magasin) : magasin_(magasin) {}

  bool ecrit = true;
  // Rank of each member to write as its text, by key (a later member of the same key replaces it).
  std::map<std::string, long long, std::less<>> aRelire;

  bool debut(long long rang, const std::string& cle) override {
    rang_ = rang;
    cle_ = cle;
    aRelire.erase(cle);
    octets_ = 0;
    texte_.clear();
    mode_ = estCleDeSuivi(cle) ? Mode::Ignore : estCleDeListe(cle) ? Mode::Liste : Mode::Texte;
    if (mode_ == Mode::Liste) {
      lignes_.emplace(magasin_, cle, nullptr, true);
      decoupe_.emplace([this](std::string_view element) { return lignes_->ajouter(element); });
      enLignes_ = true;
    }
    return true;
  }
  bool morceau(std::string_view morceau) override {
    octets_ += morceau.size();
    if (mode_ == Mode::Texte) texte_ += morceau;
    if (mode_ == Mode::Liste && enLignes_) enLignes_ = decoupe_->ajouter(morceau);
    return true;
  }
  bool fin() override {
    if (mode_ == Mode::Texte || (mode_ == Mode::Liste && octets_ == 0)) {
      ecrit = magasin_.ecrire(cle_, texte_);
    } else if (mode_ == Mode::Liste) {
      if (!lignes_->ecrit()) {
        ecrit = false;
      } else if (enLignes_ && decoupe_->terminer() && decoupe_->compacte()) {
        ecrit = lignes_->terminer();
      } else {
        aRelire[cle_] = rang_;
      }
      decoupe_.reset();
      lignes_.reset();
    }
    return ecrit;
  }

 private:
  enum class Mode { Ignore, Liste, Texte };
  Magasin& magasin_;
  long long rang_ = 0;
  std::string cle_;
  Mode mode_ = Mode::Ignore;
  std::size_t octets_ = 0;
  std::string texte_;
  std::optional<EcrivainEnLignes> lignes_;
  std::optional<DecoupeurListe> decoupe_;
  bool enLignes_ = true;
};

// The members kept aside by MembresRestaures, read again and written as their texts.
class MembresRelus : public RecepteurMembres {
 public:
  MembresRelus(Magasin& magasin, const std::map<std::string, long long, std::less<>>& aRelire)
      : magasin_(magasin) {
    for (const auto& [cle, rang] : aRelire) rangs_.insert(rang);
  }
  bool ecrit = true;

  bool debut(long long rang, const std::string& cle) override {
    garde_ = rangs_.contains(rang);
    cle_ = cle;
    texte_.clear();
    return true;
  }
  bool morceau(std::string_view morceau) override {
    if (garde_) texte_ += morceau;
    return true;
  }
  bool fin() override {
    if (garde_) ecrit = ecrit && magasin_.ecrire(cle_, texte_);
    return ecrit;
  }

 private:
  Magasin& magasin_;
  std::set<long long> rangs_;
  bool garde_ = false;
  std::string cle_, texte_;
};

// Inside the command's transaction: a refused write, or a file found damaged once read to its end, rolls
// the whole restore back, the previous keys and texts with it. The file is read once (its checks with
// it), and a second time only for a list that is not written compactly.
Json restaurer(Contexte& contexte, const Json& arguments) {
  const std::string chemin = champTexte(arguments, "chemin");
  Magasin& magasin = contexte.magasin;
  for (const std::string& cle : clesSauvegardees(magasin)) {
    if (!magasin.effacer(cle)) return refus(kRestaurationImpossible);
  }
  MembresRestaures membres(magasin);
  const auto lue = lireSauvegarde(chemin, membres, contexte.suiviFichier);
  if (const auto* message = std::get_if<std::string>(&lue)) return refus(*message);
  if (!membres.ecrit) return refus(kRestaurationImpossible);
  if (contexte.suiviFichier) contexte.suiviFichier->etape = kEtapePreparation;
  if (!membres.aRelire.empty()) {
    MembresRelus relus(magasin, membres.aRelire);
    if (!std::holds_alternative<AnalyseSauvegarde>(lireSauvegarde(chemin, relus)) || !relus.ecrit)
      return refus(kRestaurationImpossible);
  }
  return reponseOk(
      {{"message", "Restauration terminée. Le logiciel redémarre avec les données de la sauvegarde…"}});
}

}  // namespace

std::optional<EchecSauvegardeAuto> echecSauvegardeAuto(const Magasin& magasin) {
  const auto texte = magasin.lire(kCleSauvegardeEchecAuto);
  const auto echec = texte ? lireJson(*texte) : std::nullopt;
  if (!echec || !echec->is_object()) return std::nullopt;
  const std::string jour = champTexte(*echec, "jour");
  const std::string erreur = champTexte(*echec, "erreur");
  if (!estDateValide(jour) || erreur.empty()) return std::nullopt;
  return EchecSauvegardeAuto{jour, erreur};
}

void enregistrerCommandesSauvegarde(TableCommandes& table) {
  table.enregistrer("sauvegarde.etat", etat);
  table.enregistrer("sauvegarde.auto", {{booleen("active")}}, changerAuto);
}

void enregistrerOperationsSauvegarde(TableCommandes& operations) {
  operations.enregistrer("sauvegarde.noter", {{texte("creeLe"), texte("motif"), texte("jour")}}, noter);
  operations.enregistrer("sauvegarde.noterEchec", {{texte("jour"), texte("erreur")}}, noterEchec);
  operations.enregistrer("sauvegarde.analyser", {{texte("chemin")}}, analyser);
  operations.enregistrer(std::string(kCommandeRestaurer), {{texte("chemin")}}, restaurer);
}

}  // namespace nivoka
