#include "api/noyau.h"

#include <array>
#include <exception>
#include <new>
#include <optional>

#include "api/commandes.h"
#include "api/index_collections.h"
#include "api/table_commandes.h"
#include "application/fil_unique.h"
#include "application/memoire.h"
#include "commerce/ventes/encaissements.h"
#include "production/indicateurs/suivi_lots.h"
#include "production/recoltes/journal_production.h"
#include "sauvegarde/sauvegarde.h"
#include "stockage/horloge.h"
#include "stockage/json_parcours.h"
#include "stockage/longueurs.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// A client's form bounds its texts with the lengths and names its module gives them.
constexpr std::string_view kCommandeClient = "clients.enregistrer";

constexpr const char* kFichierBase = "nivoka-pisciculture.sqlite";

// Run once when the database opens, before any screen reads: each completes what an interrupted
// operation left pending and answers the sentence to show when it could not.
using TacheDemarrage = std::optional<std::string> (*)(Contexte&);
constexpr std::array<TacheDemarrage, 2> kTachesDemarrage = {&repriseProductionAuDemarrage,
                                                            &repriseEncaissementAuDemarrage};

}  // namespace

Noyau::Noyau(std::filesystem::path dossierDonnees, std::shared_ptr<const Horloge> horloge)
    : dossierDonnees_(std::move(dossierDonnees)),
      horloge_(std::move(horloge)),
      table_(std::make_unique<TableCommandes>()),
      index_(indexDesCollections()),
      fil_(std::make_unique<FilUnique>()) {
  enregistrerToutesLesCommandes(*table_);
  // What the start-up tasks could not do, for the shell to say.
  table_->enregistrer("demarrage.etat", [this](Contexte&, const Json&) {
    return reponseOk({{"messages", messagesDemarrage_}});
  });
}

Noyau::~Noyau() = default;

void Noyau::ouvrir() {
  fil_->executer([&] {
    std::lock_guard verrou(verrou_);
    assurerPret();
  });
}

void Noyau::ouvrirSansAttendre() {
  const bool prepare = fil_->executer([&] {
    std::lock_guard verrou(verrou_);
    if (!magasin_)
      magasin_ =
          std::make_unique<Magasin>(dossierDonnees_ / kFichierBase, Magasin::Mode::LectureEcriture, index_);
    return prepare_;
  });
  if (prepare) return;
  // On the core's thread, ahead of the commands that come meanwhile, which wait for it there; this thread
  // only waits for it, and asks it to stop when the core goes.
  preparation_ = std::jthread([this](std::stop_token arret) {
    fil_->executer([&] {
      std::lock_guard verrou(verrou_);
      preparer(arret);
    });
  });
}

std::string Noyau::etatPreparation() const {
  return versTexteJson(reponseOk({{"prete", prete_.load()}, {"pourcentage", pourcentage_.load()}}));
}

void Noyau::ouvrirMagasin() {
  magasin_ =
      std::make_unique<Magasin>(dossierDonnees_ / kFichierBase, Magasin::Mode::LectureEcriture, index_);
  preparer();
}

// The store open and its data prepared, for a command about to run (under the lock).
void Noyau::assurerPret() {
  if (!magasin_) {
    ouvrirMagasin();
  } else if (!prepare_) {
    preparer();
  } else {
    mettreIndexAJour();
  }
}

// Once per opening, before any command reads: what the data lacks is built, pending journals completed.
// A failure is said as a start-up message and tried again by the next command; the data is then ready.
void Noyau::preparer(std::stop_token arret) {
  if (prepare_) return;
  try {
    mettreIndexAJour(arret);
  } catch (const std::exception& erreur) {
    messagesDemarrage_.push_back(std::string("Erreur inattendue au démarrage : ") + erreur.what());
  }
  if (arret.stop_requested()) return;
  lancerTachesDemarrage();
  prepare_ = true;
  pourcentage_ = 100;
  prete_ = true;
}

// Texts changed outside this program's writes (another process, an older version, a restore) get their
// derived tables rebuilt, and the batches they mark their summaries, before a command reads them. A
// failure leaves them marked, to be tried again.
void Noyau::mettreIndexAJour(std::stop_token arret) {
  if (!magasin_->indexPerimes() && prepare_) return;
  // A rebuild writes as much as the registers hold: its pages go straight into the database, the old ones
  // kept in a rollback journal, instead of gigabytes appended to the write-ahead log that the next command
  // would then copy back into the database (as a restore does).
  struct EcritureEnBloc {
    Magasin& magasin;
    explicit EcritureEnBloc(Magasin& m) : magasin(m) {
      magasin.annulationsEnMemoire(true);
      magasin.journauxSurDisque(true);
    }
    ~EcritureEnBloc() {
      magasin.journauxSurDisque(false);
      magasin.annulationsEnMemoire(false);
    }
  };
  std::optional<EcritureEnBloc> enBloc;
  if (magasin_->indexPerimes()) enBloc.emplace(*magasin_);
  Transaction transaction(*magasin_);
  if (!transaction.commencee()) return;
  // The derived tables take the first 95 %, the batch summaries the rest.
  auto avancer = [&](long long faites, long long total) {
    if (total > 0) pourcentage_ = static_cast<int>(faites * 95 / total);
    return !arret.stop_requested();
  };
  if (!magasin_->mettreIndexAJour(avancer)) return;
  mettreSuiviAJour(*magasin_);
  transaction.valider();
}

// Each task in its own transaction: one that stops leaves nothing half-written and does not undo another.
void Noyau::lancerTachesDemarrage() {
  for (TacheDemarrage tache : kTachesDemarrage) {
    std::optional<std::string> message;
    try {
      Transaction transaction(*magasin_);
      if (!transaction.commencee()) {
        messagesDemarrage_.push_back(kDonneesOccupees);
        continue;
      }
      Contexte contexte{*magasin_, *horloge_};
      message = tache(contexte);
      if (!message && !transaction.valider()) message = kRienEnregistre;
    } catch (const std::exception& erreur) {
      message = std::string("Erreur inattendue au démarrage : ") + erreur.what();
    }
    if (message) messagesDemarrage_.push_back(std::move(*message));
  }
}

// The restored texts get their derived tables, and the journals they hold are completed, before any screen
// reads them; what could not be completed is said as at start.
void Noyau::apresRestauration() {
  mettreIndexAJour();
  messagesDemarrage_.clear();
  lancerTachesDemarrage();
}

std::optional<ResumeSauvegarde> Noyau::sauvegarder(Instant creeLe,
                                                   const std::function<bool(std::string_view)>& ecrire) {
  return fil_->executer([&]() -> std::optional<ResumeSauvegarde> {
    try {
      std::lock_guard verrou(verrou_);
      assurerPret();
      // Both passes over the store (digest, then text) see the same data.
      Transaction transaction(*magasin_);
      if (!transaction.commencee()) return std::nullopt;
      ResumeSauvegarde resume;
      if (!ecrireSauvegarde(*magasin_, creeLe, ecrire, resume)) return std::nullopt;
      return resume;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  });
}

Json Noyau::lire(const std::function<Json(Contexte&)>& lecture) {
  return fil_->executer([&] {
    const MemoireRendueEnFin rendue;
    try {
      std::lock_guard verrou(verrou_);
      assurerPret();
      Transaction transaction(*magasin_);
      if (!transaction.commencee()) return refus(kDonneesOccupees);
      Contexte contexte{*magasin_, *horloge_};
      return lecture(contexte);
    } catch (const std::bad_alloc&) {
      return refus(kMemoireInsuffisante);
    } catch (const std::exception& erreur) {
      return refus(std::string("Erreur inattendue : ") + erreur.what());
    }
  });
}

// A container or a comma outside texts counts one value.
bool Noyau::tropDeValeurs(std::string_view texte) {
  std::size_t valeurs = 0;
  return !parcourirHorsTextes(texte, [&](char c) {
    return !(c == '[' || c == '{' || c == ',') || ++valeurs <= kValeursMaxArguments;
  });
}

std::string Noyau::executer(std::string_view commande, std::string_view argumentsJson) {
  if (commande == kCommandePreparation) return etatPreparation();
  return fil_->executer([&] {
    try {
      if (argumentsJson.size() > kTailleMaxArguments || tropDeValeurs(argumentsJson))
        return versTexteJson(refus(kRequeteTropVolumineuse));
      if (argumentsJson.empty()) return executerLus(commande, Json::object());
      const std::optional<Json> arguments = lireJson(argumentsJson);
      if (arguments) return executerLus(commande, *arguments);
      if (!imbricationAcceptable(argumentsJson)) return versTexteJson(refus(kImbricationTropProfonde));
      return executerLus(commande, Json());
    } catch (const std::bad_alloc&) {
      return versTexteJson(refus(kMemoireInsuffisante));
    }
  });
}

std::string Noyau::executerLus(std::string_view commande, const Json& arguments) {
  // Asked again and again while the data is prepared, which holds the core's thread.
  if (commande == kCommandePreparation) return etatPreparation();
  return fil_->executer([&] {
    const MemoireRendueEnFin rendue;
    try {
      std::lock_guard verrou(verrou_);
      const Gestionnaire* gestionnaire = table_->trouver(commande);
      if (!gestionnaire) return versTexteJson(refus("Commande inconnue : " + std::string(commande)));
      if (!arguments.is_object()) {
        return versTexteJson(refus("Arguments illisibles pour la commande " + std::string(commande) + "."));
      }
      assurerPret();
      const bool toutLeMagasin = commande == kCommandeRestaurer;
      if (toutLeMagasin) magasin_->journauxSurDisque(true);
      struct RetourEnMemoire {
        Magasin* magasin;
        ~RetourEnMemoire() {
          if (magasin) magasin->journauxSurDisque(false);
        }
      } retour{toutLeMagasin ? magasin_.get() : nullptr};
      Transaction transaction(*magasin_);
      // Without its transaction a command's writes would each land on their own.
      if (!transaction.commencee()) return versTexteJson(refus(kDonneesOccupees));
      Contexte contexte{*magasin_, *horloge_};
      // Dates come typed the French way from the date fields; every command reads them as stored.
      const std::optional<Json> avecDatesIso = datesSaisiesEnIso(arguments);
      const Json& lus = avecDatesIso ? *avecDatesIso : arguments;
      if (commande != kCommandeClient) {
        if (auto tropLong = texteTropLongDans(lus)) return versTexteJson(refus(*tropLong));
      }
      Json reponse = (*gestionnaire)(contexte, lus);
      if (estRefus(reponse)) return versTexteJson(reponse);
      if (!transaction.valider()) return versTexteJson(refus(kRienEnregistre));
      if (commande == kCommandeRestaurer) apresRestauration();
      return versTexteJson(reponse);
    } catch (const std::bad_alloc&) {
      // The transaction is rolled back by now, and what the command held is freed.
      return versTexteJson(refus(kMemoireInsuffisante));
    } catch (const std::exception& erreur) {
      return versTexteJson(refus(std::string("Erreur inattendue : ") + erreur.what()));
    } catch (...) {
      return versTexteJson(refus("Erreur inattendue."));
    }
  });
}

}  // namespace nivoka
