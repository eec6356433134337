#include "pont.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "api/noyau.h"
#include "api/table_commandes.h"
#include "stockage/json_texte.h"

namespace nivoka {

Pont::Pont(std::shared_ptr<Noyau> noyau, std::function<void(const std::string&)> executerScript, bool trace)
    : noyau_(std::move(noyau)),
      executerScript_(std::move(executerScript)),
      trace_(trace),
      commandesHote_(reglagesDuSysteme()) {}

Pont::~Pont() { arreter(); }

void Pont::recevoir(const std::string& texte) {
  if (arrete_) return;
  std::optional<MessagePage> message = lireMessagePage(texte, [this](std::string_view commande) {
    return commandesHote_.ecritDesFichiers(commande) ? CommandesFichiers::kTailleMaxArguments
                                                     : Noyau::kTailleMaxArguments;
  });
  if (!message) return;
  if (message->motifRefus) {
    repondre(message->id, message->commande, versTexteJson(refus(*message->motifRefus)));
    return;
  }

  if (commandesHote_.ecritDesFichiers(message->commande)) {
    confier(travailleurFichiers_, std::move(message->id), std::move(message->commande),
            [this, arguments = std::move(message->arguments)](const std::string& commande) {
              return commandesHote_.executer(commande, arguments);
            });
    return;
  }
  if (commandesHote_.connait(message->commande)) {
    repondre(message->id, message->commande, commandesHote_.executer(message->commande, message->arguments));
    return;
  }
  confier(travailleur_, std::move(message->id), std::move(message->commande),
          [noyau = noyau_, arguments = texteArguments(*message)](const std::string& commande) {
            return noyau->executer(commande, arguments);
          });
}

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

void Pont::arreter() {
  arrete_ = true;
  travailleur_.arreter();
  travailleurFichiers_.arreter();
}

void Pont::repondre(const std::string& id, const std::string& commande, const std::string& reponse) {
  if (trace_) {
    std::fprintf(stdout, "commande %s -> %s\n", commande.c_str(), reponse.c_str());
    std::fflush(stdout);
  }
  // After arreter() the page is going away with its window.
  if (arrete_) return;
  executerScript_(scriptReponse(id, reponse));
}

}  // namespace nivoka
