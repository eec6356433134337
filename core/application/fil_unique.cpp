/*
 * Callers queue pointers to entries on their own stacks and sleep until one thread, taking them in
 * order, marks them done.
 */
#include "application/fil_unique.h"

namespace nivoka {

FilUnique::FilUnique() : fil_([this] { boucle(); }) {}

FilUnique::~FilUnique() {
  {
    std::lock_guard verrou(verrou_);
    arret_ = true;
  }
  arrivee_.notify_one();
  fil_.join();
}

void FilUnique::attendre(const std::function<void()>& tache) {
  Travail travail{&tache};
  std::unique_lock verrou(verrou_);
  travaux_.push_back(&travail);
  arrivee_.notify_one();
  fin_.wait(verrou, [&] { return travail.fait; });
}

void FilUnique::boucle() {
  std::unique_lock verrou(verrou_);
  for (;;) {
    arrivee_.wait(verrou, [&] { return arret_ || !travaux_.empty(); });
    // Reached with an empty queue only on a stop, so queued tasks run first.
    if (travaux_.empty()) return;
    Travail* travail = travaux_.front();
    travaux_.pop_front();
    verrou.unlock();
    (*travail->tache)();
    verrou.lock();
    travail->fait = true;
    // Callers share fin_, so all wake and each checks its own fait.
    fin_.notify_all();
  }
}

}  // namespace nivoka
