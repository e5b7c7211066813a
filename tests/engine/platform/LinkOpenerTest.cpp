#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/LinkOpener.h"

namespace {

// What reaches the opener must be one URL naming exactly the file: a space, '#', '?', '%' or a
// quote in a folder name would otherwise cut the path short or be read as part of a command.
TEST(LinkOpenerTest, AFileUrlEncodesEveryByteThatIsNotPlainPath) {
  struct Case {
    const char* path;
    const char* url;
  };
  const Case cases[] = {
      {"/home/player/cache/shared img.png", "file:///home/player/cache/shared%20img.png"},
      {"/a/#b/?c/100%/d", "file:///a/%23b/%3Fc/100%25/d"},
      {"/a/'; rm -rf ~ '/x", "file:///a/%27%3B%20rm%20-rf%20~%20%27/x"},
      {"/a/caf\xC3\xA9", "file:///a/caf%C3%A9"},
      {"/a-b_c.d~e", "file:///a-b_c.d~e"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::LinkOpener::FileUrl(c.path), c.url);
}

TEST(LinkOpenerTest, ARelativePathBecomesTheAbsoluteOne) {
  std::string url = engine::LinkOpener::FileUrl("shared img.png");
  std::string cwd = std::filesystem::current_path().generic_string();
  EXPECT_EQ(url.rfind("file:///", 0), 0u);
  EXPECT_NE(url.find("/shared%20img.png"), std::string::npos);
  EXPECT_EQ(url.find(' '), std::string::npos);
  EXPECT_GT(url.size(), cwd.size());
}

}  // namespace
