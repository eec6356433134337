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

// Dispatches the page's messages: host commands are answered here, on the main thread; every other
// name goes to the core, one command at a time on the worker thread. Answers go back to the page on
// the main thread.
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

  std::shared_ptr<Noyau> noyau_;
  std::function<void(const std::string&)> executerScript_;
  bool trace_;
  bool arrete_ = false;
  CommandesHote commandesHote_;
  // Carries the worker's answers to the main thread; destroying it drops any answer still queued.
  wxEvtHandler relais_;
  TravailleurSerie travailleur_;  // last: stopped first, so nothing queues on relais_ after it goes
};

}  // namespace nivoka
