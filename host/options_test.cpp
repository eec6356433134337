/*
 * Tests the command-line reader through a helper that supplies the program name, covering the
 * defaults, both ways of giving the data folder, and the refusals.
 */
#include "options.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace nivoka {
namespace {

OptionsLancement lire(std::vector<const char*> arguments) {
  // lireOptions skips the first entry, so without this name the option under test would be
  // ignored.
  arguments.insert(arguments.begin(), "nivoka");
  return lireOptions(arguments);
}

TEST(Options, ParDefaut) {
  const OptionsLancement options = lire({});
  EXPECT_FALSE(options.dossierDonnees);
  EXPECT_FALSE(options.trace);
  EXPECT_FALSE(options.version);
}

TEST(Options, DossierEtTrace) {
  const OptionsLancement options = lire({"--donnees", "/tmp/données", "--trace"});
  ASSERT_TRUE(options.dossierDonnees);
  EXPECT_EQ(options.dossierDonnees->string(), "/tmp/données");
  EXPECT_TRUE(options.trace);
  EXPECT_EQ(lire({"--donnees=/x"}).dossierDonnees->string(), "/x");
  EXPECT_TRUE(lire({"--version"}).version);
}

TEST(Options, ErreursRefusees) {
  EXPECT_THROW(lire({"--donnees"}), std::invalid_argument);
  EXPECT_THROW(lire({"--donnees", ""}), std::invalid_argument);
  EXPECT_THROW(lire({"--donnees="}), std::invalid_argument);
  // "--tracer" begins with a known option, which shows that names must match in full.
  EXPECT_THROW(lire({"--tracer"}), std::invalid_argument);
  EXPECT_THROW(lire({"-v"}), std::invalid_argument);
  EXPECT_THROW(lire({"fichier"}), std::invalid_argument);
}

}  // namespace
}  // namespace nivoka
