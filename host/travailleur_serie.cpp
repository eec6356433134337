/*
 * Runs queued tasks one after another on a single thread. ajouter and arreter share the queue and
 * arrete_ with boucle under verrou_, and signal_ wakes the loop when there is work or a stop.
 * Tasks run outside the lock, so adding one does not wait for the task in progress.
 */
#include "travailleur_serie.h"

#include <cstdio>
#include <exception>

namespace nivoka {

TravailleurSerie::TravailleurSerie() : fil_([this](std::stop_token arret) { boucle(arret); }) {}

TravailleurSerie::~TravailleurSerie() { arreter(); }

bool TravailleurSerie::ajouter(std::function<void()> tache) {
  {
    std::lock_guard verrou(verrou_);
    if (arrete_) return false;
    taches_.push_back(std::move(tache));
  }
  signal_.notify_one();
  return true;
}

void TravailleurSerie::arreter() {
  // Takes the waiting tasks out, so that their captures are destroyed after the lock is released.
  std::deque<std::function<void()>> abandonnees;
  {
    std::lock_guard verrou(verrou_);
    arrete_ = true;
    abandonnees.swap(taches_);
  }
  fil_.request_stop();
  signal_.notify_all();
  if (fil_.joinable()) fil_.join();
}

void TravailleurSerie::boucle(std::stop_token arret) {
  for (;;) {
    std::function<void()> tache;
    {
      std::unique_lock verrou(verrou_);
      // Gives false when a stop is requested and the queue is empty.
      if (!signal_.wait(verrou, arret, [this] { return !taches_.empty(); })) return;
      if (arret.stop_requested()) return;
      tache = std::move(taches_.front());
      taches_.pop_front();
    }
    // A task must not take the worker down with it: the next commands still need it.
    try {
      tache();
    } catch (const std::exception& erreur) {
      std::fprintf(stderr, "nivoka: tâche interrompue : %s\n", erreur.what());
    } catch (...) {
      std::fprintf(stderr, "nivoka: tâche interrompue\n");
    }
  }
}

}  // namespace nivoka
