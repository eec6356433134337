#pragma once

#include <functional>
#include <memory>
#include <string>

#include <wx/event.h>

#include "commandes_hote.h"
#include "message_pont.h"
#include "travailleur_serie.h"

namespace nivoka {

class Noyau;

// Dispatches the page's messages: platform_name is answered here, on the main thread; the file commands
// run one at a time on a worker of their own (they wait for the program that opens the file, which
// must hold up neither the window nor the data); every other name goes to the core, one command at a
// time on the core's worker. Answers go back to the page on the main thread.
class Pont {
 public:
  // executerScript runs a script in the page (main thread). With trace, one line per answered command
  // goes to the standard output.
  Pont(std::shared_ptr<Noyau> noyau, std::function<void(const std::string&)> executerScript, bool trace);
  ~Pont();
  Pont(const Pont&) = delete;
  Pont& operator=(const Pont&) = delete;

  // One text posted by the page (main thread). Text that is not a message is ignored.
  void recevoir(const std::string& texte);

  // Stops the worker: waiting commands are dropped, the running one finishes, no answer is delivered
  // afterwards. Called before the window goes.
  void arreter();

 private:
  void repondre(const std::string& id, const std::string& commande, const std::string& reponse);
  // Runs `executer` on `travailleur`, then hands its answer to the page from the main thread.
  void confier(TravailleurSerie& travailleur, std::string id, std::string commande,
               std::function<std::string(const std::string& commande)> executer);

  std::shared_ptr<Noyau> noyau_;
  std::function<void(const std::string&)> executerScript_;
  bool trace_;
  bool arrete_ = false;
  CommandesHote commandesHote_;
  // Carries the worker's answers to the main thread; destroying it drops any answer still queued.
  wxEvtHandler relais_;
  // Last: stopped first, so nothing queues on relais_ after they go.
  TravailleurSerie travailleurFichiers_;
  TravailleurSerie travailleur_;
};

}  // namespace nivoka
