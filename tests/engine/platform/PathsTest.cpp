#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "engine/platform/Paths.h"

namespace {

namespace fs = std::filesystem;

// The user's data folder is pointed at a fresh folder of the test's own.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* was = std::getenv("XDG_DATA_HOME")) saved = was, hadSaved = true;
    home = fs::temp_directory_path() / ("tumbra-paths-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  }
  void TearDown() override {
    if (hadSaved) {
      ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    fs::remove_all(home);
  }
  static void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path home;
  std::string saved;
  bool hadSaved = false;
};

TEST_F(PathsTest, TheDataFolderIsNamedOnceAndItsCacheBelowIt) {
  fs::path dir = engine::Paths::DefaultDataDir();
  EXPECT_EQ(dir, home / "tumbra");
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_FALSE(fs::exists(home / "Tumbra"));
}

// A player's store from the builds that named the folder twice comes along, whole.
TEST_F(PathsTest, AnOldDoubledFolderMovesToTheNewPlace) {
  Write(home / "Tumbra" / "tumbra" / "prefs.db", "the store");
  Write(home / "Tumbra" / "tumbra" / "cache" / "demo.png", "a picture");
  fs::path dir = engine::Paths::DefaultDataDir();
  EXPECT_EQ(dir, home / "tumbra");
  EXPECT_EQ(Read(dir / "prefs.db"), "the store");
  EXPECT_EQ(Read(dir / "cache" / "demo.png"), "a picture");
  EXPECT_FALSE(fs::exists(home / "Tumbra"));
}

// With data in both places, the new one is used and the old one is left alone.
TEST_F(PathsTest, AnOldFolderNeverOverwritesTheNewOne) {
  Write(home / "Tumbra" / "tumbra" / "prefs.db", "old store");
  Write(home / "tumbra" / "prefs.db", "new store");
  fs::path dir = engine::Paths::DefaultDataDir();
  EXPECT_EQ(dir, home / "tumbra");
  EXPECT_EQ(Read(dir / "prefs.db"), "new store");
  EXPECT_EQ(Read(home / "Tumbra" / "tumbra" / "prefs.db"), "old store");
}

}  // namespace
