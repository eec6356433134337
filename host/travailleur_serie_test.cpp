/*
 * Checks the worker's order, its stop and its survival of a failing task, using promises rather
 * than delays to fix the moment when each thing happens.
 */
#include "travailleur_serie.h"

#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace nivoka {
namespace {

TEST(TravailleurSerie, TachesDansLOrdreSurUnSeulFil) {
  std::vector<int> ordre;  // touched only by the worker until the last promise is kept
  std::vector<std::thread::id> fils;
  std::promise<void> fini;
  {
    TravailleurSerie travailleur;
    for (int i = 0; i < 50; ++i) {
      ASSERT_TRUE(travailleur.ajouter([&, i] {
        ordre.push_back(i);
        fils.push_back(std::this_thread::get_id());
      }));
    }
    ASSERT_TRUE(travailleur.ajouter([&] { fini.set_value(); }));
    // Waits for the last task before the block ends: the destructor drops tasks not yet started,
    // and some of the 50 numbers could be missing.
    fini.get_future().wait();
  }
  ASSERT_EQ(ordre.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ordre[i], i);
  for (const auto& fil : fils) {
    EXPECT_EQ(fil, fils.front());
    EXPECT_NE(fil, std::this_thread::get_id());
  }
}

TEST(TravailleurSerie, ArretTermineLaTacheEnCoursEtAbandonneLesAutres) {
  TravailleurSerie travailleur;
  std::promise<void> commencee;
  std::promise<void> liberer;
  std::shared_future<void> liberation = liberer.get_future().share();
  bool premiereFinie = false;
  bool secondeLancee = false;
  ASSERT_TRUE(travailleur.ajouter([&] {
    commencee.set_value();
    // Holds the worker inside the first task, so the second one is certainly still queued when the
    // stop comes.
    liberation.wait();
    premiereFinie = true;
  }));
  ASSERT_TRUE(travailleur.ajouter([&] { secondeLancee = true; }));
  commencee.get_future().wait();

  // arreter blocks until the first task ends, so it needs a thread of its own while this one
  // releases that task.
  std::thread arret([&] { travailleur.arreter(); });
  // Once stopping has begun, no new task is accepted; wait for that, then let the first task end.
  while (travailleur.ajouter([] {})) std::this_thread::yield();
  // A refused ajouter means arreter has already emptied the queue, since both happen under one
  // lock; the second task can no longer start.
  liberer.set_value();
  arret.join();

  EXPECT_TRUE(premiereFinie);
  EXPECT_FALSE(secondeLancee);
  EXPECT_FALSE(travailleur.ajouter([] {}));
  travailleur.arreter();  // again: nothing happens
}

TEST(TravailleurSerie, UneTacheQuiEchoueNArretePasLeFil) {
  TravailleurSerie travailleur;
  std::promise<int> resultat;
  travailleur.ajouter([] { throw std::runtime_error("panne"); });
  travailleur.ajouter([&] { resultat.set_value(42); });
  // The value can only come if the thread outlived the exception before it.
  EXPECT_EQ(resultat.get_future().get(), 42);
}

}  // namespace
}  // namespace nivoka
