#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include <wx/event.h>

#include "commandes_hote.h"
#include "commandes_mise_a_jour.h"
#include "message_pont.h"
#include "rapports_donnees.h"
#include "meteo_reseau.h"
#include "travailleur_serie.h"

namespace nivoka {

class Noyau;

// Dispatches the page's messages: platform_name and app_restart are answered here, on the main thread;
// the file commands run one at a time on a worker of their own (they wait for the program that opens
// the file, which must hold up neither the window nor the data); the update commands on a third (a
// download may take minutes); every other name goes to the core, one command at a time on the core's
// worker. Answers and update progress go back to the page on the main thread.
class Pont {
 public:
  // executerScript runs a script in the page (main thread). With trace, one line per answered command
  // goes to the standard output. `executable` is the program whose folder an update replaces;
  // `redemarrer` ends the application so that it starts again (app_restart).
  Pont(std::shared_ptr<Noyau> noyau, std::function<void(const std::string&)> executerScript, bool trace,
       const std::filesystem::path& executable, std::function<void()> redemarrer);
  ~Pont();
  Pont(const Pont&) = delete;
  Pont& operator=(const Pont&) = delete;

  // One text posted by the page (main thread). Text that is not a message is ignored.
  void recevoir(const std::string& texte);

  // Stops the workers: waiting commands are dropped, a download in progress is interrupted, the
  // running commands finish, no answer is delivered afterwards. Called before the window goes.
  void arreter();

 private:
  void repondre(const std::string& id, const std::string& commande, const std::string& reponse);
  // Runs a script in the page from the main thread, unless the window is going.
  void executerPlusTard(std::string script);
  void recevoirMiseAJour(std::string id, std::string commande);
  // Runs `executer` on `travailleur`, then hands its answer to the page from the main thread.
  void confier(TravailleurSerie& travailleur, std::string id, std::string commande,
               std::function<std::string(const std::string& commande)> executer);

  std::shared_ptr<Noyau> noyau_;
  std::function<void(const std::string&)> executerScript_;
  bool trace_;
  bool arrete_ = false;
  std::function<void()> redemarrer_;
  ReglagesFichiers reglages_;
  SuiviExports suiviExports_;
  CommandesHote commandesHote_;
  CommandesMiseAJour miseAJour_;
  reseau::ReglagesMeteo meteo_ = reseau::reglagesMeteoDeConstruction();
  std::stop_source arretMiseAJour_;
  // Carries the worker's answers to the main thread; destroying it drops any answer still queued.
  wxEvtHandler relais_;
  // Last: stopped first, so nothing queues on relais_ after they go.
  TravailleurSerie travailleurFichiers_;
  TravailleurSerie travailleurMiseAJour_;
  // The weather requests wait up to 15 s for the service: neither the data nor the files wait for them.
  TravailleurSerie travailleurMeteo_;
  TravailleurSerie travailleur_;
};

}  // namespace nivoka
