/*
 * Routes each message from the page by its command name, in a fixed chain of tests where the first
 * match wins. Quick commands are answered on the spot; slower ones go to one of four serial
 * workers, so a long task delays only commands queued on the same worker. A worker's answer
 * returns through relais_ to the main thread, where repondre turns it into a script for the page.
 * The flag arrete_ has no lock: worker tasks don't read it themselves, only the events they queue
 * on relais_ do.
 */
#include "pont.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "api/noyau.h"
#include "api/table_commandes.h"
#include "sauvegardes_donnees.h"
#include "stockage/json_texte.h"

namespace nivoka {

// Members are built in the order the header declares them, so reglages_ must stay declared before
// commandesHote_, which is constructed from it.
Pont::Pont(std::shared_ptr<Noyau> noyau, std::function<void(const std::string&)> executerScript, bool trace,
           const std::filesystem::path& executable, std::function<void()> redemarrer)
    : noyau_(std::move(noyau)),
      executerScript_(std::move(executerScript)),
      trace_(trace),
      redemarrer_(std::move(redemarrer)),
      reglages_(reglagesDuSysteme()),
      commandesHote_(reglages_),
      miseAJour_(reglagesMiseAJour(executable)) {}

// Queued tasks capture this, so the workers must be joined before any member is destroyed, even if
// the owner already called arreter().
Pont::~Pont() { arreter(); }

void Pont::recevoir(const std::string& texte) {
  if (arrete_) return;
  // The size limit depends on the command, so the parser receives a function that picks it from
  // the name instead of one number.
  std::optional<MessagePage> message = lireMessagePage(texte, [this](std::string_view commande) {
    return commandesHote_.ecritDesFichiers(commande) ? CommandesFichiers::kTailleMaxArguments
                                                     : Noyau::kTailleMaxArguments;
  });
  if (!message) return;
  // A refused message still has an id, so the page gets an answer under it; the unreadable text
  // dropped above gets none.
  if (message->motifRefus) {
    repondre(message->id, message->commande, versTexteJson(refus(*message->motifRefus)));
    return;
  }

  // Tested before the general commandesHote_ case further down, which would run the command on the
  // main thread.
  if (commandesHote_.ecritDesFichiers(message->commande)) {
    confier(travailleurFichiers_, std::move(message->id), std::move(message->commande),
            [this, arguments = std::move(message->arguments)](const std::string& commande) {
              return commandesHote_.executer(commande, arguments);
            });
    return;
  }
  // Asked while the core's worker waits for the data's preparation: answered here, at once.
  if (message->commande == kCommandePreparation) {
    repondre(message->id, message->commande, noyau_->etatPreparation());
    return;
  }
  // Answered here because the report itself occupies the core's worker: a queued question would be
  // served only once the export was over. suiviExports_ is therefore used from both threads.
  if (estProgressionDeRapport(message->commande)) {
    repondre(message->id, message->commande, progressionRapport(suiviExports_, message->arguments));
    return;
  }
  if (estCommandeDeRapport(message->commande)) {
    // The report is read from the store while its file is written: on the core's worker, in turn.
    confier(travailleur_, std::move(message->id), std::move(message->commande),
            [this, noyau = noyau_, arguments = std::move(message->arguments)](const std::string& commande) {
              return executerRapport(*noyau, reglages_, suiviExports_, commande, arguments);
            });
    return;
  }
  if (estCommandeDeSauvegarde(message->commande)) {
    // The whole store is read or replaced: on the core's worker, after the commands sent before it.
    confier(travailleur_, std::move(message->id), std::move(message->commande),
            [this, noyau = noyau_, arguments = std::move(message->arguments)](const std::string& commande) {
              return executerSauvegarde(*noyau, reglages_, commande, arguments);
            });
    return;
  }
  if (reseau::estCommandeMeteo(message->commande)) {
    confier(travailleurMeteo_, std::move(message->id), std::move(message->commande),
            [this, noyau = noyau_, arguments = std::move(message->arguments)](const std::string& commande) {
              return reseau::executerMeteo(*noyau, meteo_, commande, arguments);
            });
    return;
  }
  if (CommandesMiseAJour::connait(message->commande)) {
    recevoirMiseAJour(std::move(message->id), std::move(message->commande));
    return;
  }
  // Runs inside the message handler, so the window waits until executer returns.
  if (commandesHote_.connait(message->commande)) {
    repondre(message->id, message->commande, commandesHote_.executer(message->commande, message->arguments));
    return;
  }
  // Any name not matched above ends here, unknown ones included. The task captures the shared
  // pointer rather than this, which keeps the core alive until it has run.
  confier(travailleur_, std::move(message->id), std::move(message->commande),
          [noyau = noyau_, arguments = texteArguments(*message)](const std::string& commande) {
            return noyau->executer(commande, arguments);
          });
}

// The command's name is moved into the task and passed back to executer as a parameter, so callers
// need not capture a copy. Once the worker is stopped, ajouter drops the task and the page
// receives no answer.
void Pont::confier(TravailleurSerie& travailleur, std::string id, std::string commande,
                   std::function<std::string(const std::string& commande)> executer) {
  travailleur.ajouter(
      [this, id = std::move(id), commande = std::move(commande), executer = std::move(executer)] {
        std::string reponse = executer(commande);
        // wxEvtHandler::CallAfter may be called from another thread: it queues an event for the main loop.
        relais_.CallAfter([this, id, commande, reponse = std::move(reponse)] {
          try {
            repondre(id, commande, reponse);
          } catch (const std::exception& erreur) {
            std::fprintf(stderr, "nivoka: réponse non transmise à la page : %s\n", erreur.what());
          } catch (...) {
            std::fprintf(stderr, "nivoka: réponse non transmise à la page\n");
          }
        });
      });
}

void Pont::recevoirMiseAJour(std::string id, std::string commande) {
  if (commande == CommandesMiseAJour::kRedemarrer) {
    repondre(id, commande, enveloppeValeur(nullptr));
    // After the answer has reached the page, and never from inside the message handler.
    relais_.CallAfter([this] {
      // Tested again because arreter() may have run between the queuing of this event and its
      // handling.
      if (!arrete_) redemarrer_();
    });
    return;
  }
  if (commande == CommandesMiseAJour::kGestion) {
    // A look at the folder's rights: answered at once.
    repondre(id, commande, miseAJour_.gestion());
    return;
  }
  if (commande == CommandesMiseAJour::kVerifier) {
    // The token shares its state with arretMiseAJour_, so a stop requested on the main thread is
    // seen by the check running on the worker.
    confier(travailleurMiseAJour_, std::move(id), std::move(commande),
            [this, arret = arretMiseAJour_.get_token()](const std::string&) {
              return miseAJour_.verifier(arret);
            });
    return;
  }
  // Taken now, so that a second request is refused at once instead of waiting behind the first.
  auto reservation = miseAJour_.reserver();
  // Every update command other than the three above is treated as an installation. An empty
  // reservation means another one already holds the place.
  if (!reservation) {
    repondre(id, commande, CommandesMiseAJour::refusInstallationEnCours());
    return;
  }
  // std::function needs a copyable callable, hence the shared_ptr around the reservation. The
  // optional inside lets the task give it up early, even while the callable still exists.
  confier(travailleurMiseAJour_, std::move(id), std::move(commande),
          [this, arret = arretMiseAJour_.get_token(),
           reservation = std::make_shared<std::optional<miseajour::MiseAJour::Reservation>>(
               std::move(reservation))](const std::string&) {
            // Progress scripts and the final answer both pass through relais_, so progress queued
            // during the installation is handled before the answer.
            std::string reponse = miseAJour_.installer(
                **reservation, [this](const std::string& script) { executerPlusTard(script); }, arret);
            // Released before the answer reaches the page, which may try again at once.
            reservation->reset();
            return reponse;
          });
}

void Pont::executerPlusTard(std::string script) {
  relais_.CallAfter([this, script = std::move(script)] {
    try {
      if (!arrete_) executerScript_(script);
    } catch (const std::exception& erreur) {
      std::fprintf(stderr, "nivoka: progression non transmise à la page : %s\n", erreur.what());
    } catch (...) {
      std::fprintf(stderr, "nivoka: progression non transmise à la page\n");
    }
  });
}

// The flag and the stop request come before the first join: each arreter() below waits for its
// running task, and a download can wind down while the other workers are being joined. Answers
// already queued on relais_ are not removed; they find arrete_ set and do nothing in the page.
void Pont::arreter() {
  arrete_ = true;
  arretMiseAJour_.request_stop();
  travailleur_.arreter();
  travailleurFichiers_.arreter();
  travailleurMiseAJour_.arreter();
  travailleurMeteo_.arreter();
}

void Pont::repondre(const std::string& id, const std::string& commande, const std::string& reponse) {
  // Traced before the arrete_ test, so an answer withheld from the page during shutdown still
  // appears in the output.
  if (trace_) {
    std::fprintf(stdout, "commande %s -> %s\n", commande.c_str(), reponse.c_str());
    std::fflush(stdout);
  }
  // After arreter() the page is going away with its window.
  if (arrete_) return;
  executerScript_(scriptReponse(id, reponse));
}

}  // namespace nivoka
