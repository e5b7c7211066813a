#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/DataFile.h"
#include "engine/platform/DataRoot.h"

namespace fs = std::filesystem;
using engine::DataFile;
using engine::DataRoot;

namespace {

class DataRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tumbra_data_root_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
  }
  fs::path dir;
};

// The game run from its build tree reads the data beside it; installed in <prefix>/bin, it reads
// <prefix>/share/tumbra; the variable replaces both.
TEST_F(DataRootTest, FindsTheDataOfABuildTreeAnInstallAndTheOverride) {
  const fs::path marker = "content/match.json";
  const fs::path build = dir / "build", prefix = dir / "prefix", own = dir / "own";
  Touch(build / marker);
  Touch(prefix / "share/tumbra" / marker);
  Touch(own / marker);
  fs::create_directories(prefix / "bin");
  struct Case {
    fs::path executableDir;
    std::string overrideDir;
    fs::path found;
  };
  for (const Case& c : {Case{build, "", build}, Case{prefix / "bin", "", prefix / "share/tumbra"},
                        Case{prefix / "bin", own.string(), own}, Case{build, own.string(), own}}) {
    std::string error;
    auto found = DataRoot::Find(DataRoot::Candidates(c.executableDir, c.overrideDir), marker, error);
    ASSERT_TRUE(found) << c.executableDir << ": " << error;
    EXPECT_EQ(found->lexically_normal(), c.found.lexically_normal());
  }
}

// Nothing found is one message naming every folder tried; an override that lacks the data is
// not quietly passed over for another folder.
TEST_F(DataRootTest, MissingDataSaysWhereItLooked) {
  const fs::path marker = "content/match.json";
  Touch(dir / "prefix/share/tumbra" / marker);
  std::string error;
  EXPECT_FALSE(DataRoot::Find(DataRoot::Candidates(dir / "prefix/bin", (dir / "empty").string()), marker, error));
  EXPECT_NE(error.find((dir / "empty").string()), std::string::npos) << error;
  EXPECT_NE(error.find("TUMBRA_DATA"), std::string::npos) << error;

  EXPECT_FALSE(DataRoot::Find(DataRoot::Candidates(dir / "moved/bin", ""), marker, error));
  EXPECT_NE(error.find((dir / "moved/bin").string()), std::string::npos) << error;
  EXPECT_NE(error.find((dir / "moved/share/tumbra").string()), std::string::npos) << error;
  EXPECT_NE(error.find("content/match.json"), std::string::npos) << error;
}

// The file layer gives back every byte, zeros included, and names a file it cannot read.
TEST_F(DataRootTest, DataFilesReadWholeOrNameTheFile) {
  std::string bytes(70000, 'x');
  bytes[10] = '\0';
  bytes[69999] = '\n';
  std::ofstream(dir / "blob.bin", std::ios::binary) << bytes;
  std::string read, error;
  ASSERT_TRUE(DataFile::Read(dir / "blob.bin", read, error)) << error;
  EXPECT_EQ(read, bytes);
  EXPECT_TRUE(DataFile::Exists(dir / "blob.bin"));

  std::ofstream(dir / "empty.json");
  ASSERT_TRUE(DataFile::Read(dir / "empty.json", read, error)) << error;
  EXPECT_TRUE(read.empty());

  EXPECT_FALSE(DataFile::Exists(dir / "gone.json"));
  EXPECT_FALSE(DataFile::Read(dir / "gone.json", read, error));
  EXPECT_NE(error.find("gone.json"), std::string::npos) << error;
}

}  // namespace
