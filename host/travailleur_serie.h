#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace nivoka {

// One thread that runs tasks one at a time, in the order they were added. Core commands run here so
// that a long report or backup never freezes the window, and never two at once.
class TravailleurSerie {
 public:
  TravailleurSerie();
  ~TravailleurSerie();
  TravailleurSerie(const TravailleurSerie&) = delete;
  TravailleurSerie& operator=(const TravailleurSerie&) = delete;

  // Queues a task; answers false (and drops it) once the worker is stopped.
  bool ajouter(std::function<void()> tache);

  // Drops the tasks not yet started, lets the running one finish and joins the thread. Idempotent;
  // never call it from a task.
  void arreter();

 private:
  void boucle(std::stop_token arret);

  std::mutex verrou_;
  std::condition_variable_any signal_;
  std::deque<std::function<void()>> taches_;
  bool arrete_ = false;
  std::jthread fil_;  // last, so that it starts after and stops before the members it uses
};

}  // namespace nivoka
