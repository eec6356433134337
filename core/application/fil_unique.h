#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace nivoka {

// One thread that runs what it is handed, one task at a time in the order they come, while the caller
// waits for the answer. The server answers on tens of worker threads, and each thread kept in its own
// allocator cache what its commands had freed: run on this one thread, the commands' memory is freed
// where it was taken and the server holds the same after twenty rounds of every screen as after one.
class FilUnique {
 public:
  FilUnique();
  ~FilUnique();  // runs the tasks already handed, then ends the thread
  FilUnique(const FilUnique&) = delete;
  FilUnique& operator=(const FilUnique&) = delete;

  // What `tache()` answers, or the exception it threw, as if called here. A task that hands another
  // one runs it in place.
  template <class Tache>
  std::invoke_result_t<Tache&> executer(Tache&& tache) {
    using Resultat = std::invoke_result_t<Tache&>;
    if (surCeFil()) return tache();
    std::exception_ptr erreur;
    if constexpr (std::is_void_v<Resultat>) {
      attendre([&] {
        try {
          tache();
        } catch (...) {
          erreur = std::current_exception();
        }
      });
      if (erreur) std::rethrow_exception(erreur);
    } else {
      std::optional<Resultat> resultat;
      attendre([&] {
        try {
          resultat.emplace(tache());
        } catch (...) {
          erreur = std::current_exception();
        }
      });
      if (erreur) std::rethrow_exception(erreur);
      return std::move(*resultat);
    }
  }

  bool surCeFil() const { return std::this_thread::get_id() == fil_.get_id(); }

 private:
  struct Travail {
    const std::function<void()>* tache;
    bool fait = false;
  };
  // Hands the task to the thread and returns once it has run; the task catches its own exceptions.
  void attendre(const std::function<void()>& tache);
  void boucle();

  std::mutex verrou_;
  std::condition_variable arrivee_, fin_;
  std::deque<Travail*> travaux_;
  bool arret_ = false;
  std::thread fil_;  // last: started once the rest is ready
};

}  // namespace nivoka
