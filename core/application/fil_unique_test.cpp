#include "application/fil_unique.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace nivoka {
namespace {

// Tasks handed from many threads all run on the one thread, none on a caller's; each caller gets its own
// answer or its own exception, and a task that hands another one runs it in place instead of waiting for
// itself.
TEST(FilUnique, ToutTourneSurLeMemeFilEtChacunRecoitSaReponse) {
  FilUnique fil;
  std::mutex verrou;
  std::set<std::thread::id> fils;
  std::vector<std::string> reponses(16);
  std::vector<std::thread> appelants;
  for (int i = 0; i < 16; ++i) {
    appelants.emplace_back([&, i] {
      reponses[static_cast<size_t>(i)] = fil.executer([&] {
        std::lock_guard garde(verrou);
        fils.insert(std::this_thread::get_id());
        return std::to_string(i) + (fil.executer([] { return 1; }) == 1 ? " en place" : "");
      });
    });
  }
  std::vector<std::thread::id> ids;
  for (std::thread& appelant : appelants) {
    ids.push_back(appelant.get_id());
    appelant.join();
  }
  for (const std::thread::id& id : ids) EXPECT_EQ(fils.count(id), 0u);
  EXPECT_EQ(fils.size(), 1u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(reponses[static_cast<size_t>(i)], std::to_string(i) + " en place");
  EXPECT_THROW(fil.executer([]() -> int { throw std::runtime_error("refus"); }), std::runtime_error);
  int compte = 0;
  fil.executer([&] { ++compte; });
  EXPECT_EQ(compte, 1);
}

}  // namespace
}  // namespace nivoka
