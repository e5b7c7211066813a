/*
 * Presses share and rate on a GOSO component whose share sheet and link opener are replaced by
 * recorders, then checks the picture on disk, the recorded calls and the log. Share() is finished
 * by a following frame, so the tests run Frames between the press and their checks, while Rate()
 * is checked straight after the call. The data folder is process-wide state that the fixture sets
 * before a test and clears after it. The last test swaps the recorder for the real desktop share
 * layer and reads its labels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UIRoot.h"
#include "services/DesktopShareSheet.h"
#include "services/GOSO.h"
#include "support/RenderFixture.h"

namespace {

// Records the attempt before deciding the result, so a refused share is in the list too. The three
// arguments are joined with " | " to let a test compare a whole call as one string.
struct RecordingShareSheet : engine::ShareSheet {
  bool Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
             std::string& error) override {
    shared.push_back(file.string() + " | " + subject + " | " + text);
    if (refuse) error = "no share sheet today";
    return !refuse;
  }
  std::vector<std::string> shared;
  bool refuse = false;
};

// As with the share recorder, refused calls are kept, which is why the rating test counts two
// openings although the second one failed.
struct RecordingOpener : engine::LinkOpener {
  bool Open(const std::string& url, std::string& error) override {
    opened.push_back(url);
    if (refuse) error = "no handler for " + url;
    return !refuse;
  }
  std::vector<std::string> opened;
  bool refuse = false;
};

// Sharing and rating over the offscreen backend, with the cache folder in a folder of the test's.
class GOSOTest : public testing_support::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // Set before the component exists, so that nothing it does can reach the real data folder.
    engine::Paths::SetDataDir(dir / "data");
    goso = scene->CreateObject("GOSO")->AddComponent<GOSO>();
    goso->url = "https://example.org/store";
    goso->shareSheet = &sheet;
    goso->linkOpener = &opener;
  }
  void TearDown() override {
    // The folder is static and would otherwise carry over into tests that run later in the same
    // process.
    engine::Paths::SetDataDir({});
    RenderFixture::TearDown();
  }
  // The top-left pixel of the shared picture as "r,g,b".
  std::string PixelOfSharedFile() {
    std::string error;
    auto picture = engine::Texture::Load(GOSO::SharedFile(), error);
    EXPECT_NE(picture, nullptr) << error;
    // EXPECT_NE reports a failed load but does not stop the function, so this return keeps the
    // null picture from being dereferenced.
    if (!picture) return "";
    // A loaded picture may have another pixel layout. RGBA32 puts the bytes in the order red,
    // green, blue, alpha on either endianness, so px[0] to px[2] can be read directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture->Surface(), SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels);
    std::string rgb = std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]);
    // The converted surface belongs to this function. The text is built first because px points
    // into the surface's memory.
    SDL_FreeSurface(rgba);
    return rgb;
  }
  std::vector<std::string> CacheFiles() {
    std::vector<std::string> names;
    // The iterator gives no fixed order, so comparing the result with a list is dependable just
    // for a single file, as the test below expects.
    for (const auto& e : std::filesystem::directory_iterator(engine::Paths::CacheDir())) names.push_back(e.path().filename().string());
    return names;
  }

  GOSO* goso = nullptr;
  RecordingShareSheet sheet;
  RecordingOpener opener;
};

TEST_F(GOSOTest, SharingTwiceOverwritesTheOneSharedPictureWithTheLatestFrame) {
  camera->backgroundColor = engine::Color(1, 0, 0, 1);
  goso->Share();
  Frames(1);
  EXPECT_EQ(PixelOfSharedFile(), "255,0,0");

  goso->Share();
  // The colour changes after the press and blue is still expected, so the picture comes from the
  // next frame drawn and not from the one on screen at the press.
  camera->backgroundColor = engine::Color(0, 0, 1, 1);  // what the frame after the press shows
  Frames(1);
  EXPECT_EQ(PixelOfSharedFile(), "0,0,255");
  // Compares the whole folder listing, so a numbered second picture or a leftover temporary file
  // would fail here.
  EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"shared img.png"})) << "one file, nothing left beside it";

  std::string expected = GOSO::SharedFile().string() + " | I'm playing this awesome game! | https://example.org/store";
  // Both entries are equal because the path is the same each time. The recorder's order shows the
  // sentence going out as the subject and the url from SetUp as the text.
  EXPECT_EQ(sheet.shared, (std::vector<std::string>{expected, expected}));
  EXPECT_EQ(engine::Log::Count("The picture to share is in " + GOSO::SharedFile().string()), 2);
}

TEST_F(GOSOTest, TheWholeScreenIsShared) {
  goso->Share();
  Frames(1);
  std::string error;
  auto picture = engine::Texture::Load(GOSO::SharedFile(), error);
  ASSERT_NE(picture, nullptr) << error;
  EXPECT_EQ(picture->Width(), kWidth);
  EXPECT_EQ(picture->Height(), kHeight);
}

TEST_F(GOSOTest, ASharePressedTwiceInOneFrameSharesOnce) {
  goso->Share();
  goso->Share();
  // Three frames give a wrongly queued second share time to turn up before the count is taken.
  Frames(3);
  EXPECT_EQ(sheet.shared.size(), 1u);
}

TEST_F(GOSOTest, NeitherARefusingShareLayerNorAMissingFrameStopsTheGame) {
  sheet.refuse = true;
  goso->Share();
  Frames(1);
  // The picture is kept even though the sheet refused it, so a refusal does not undo the capture.
  EXPECT_TRUE(std::filesystem::exists(GOSO::SharedFile()));
  EXPECT_TRUE(engine::Log::Contains("no share sheet today"));

  // Headless without a picture being drawn: there is nothing to take.
  std::filesystem::remove(GOSO::SharedFile());
  render->SetTarget(nullptr);
  // The refused attempt above was recorded as well. Without clearing it, the emptiness check below
  // would fail for the wrong reason.
  sheet.shared.clear();
  goso->Share();
  Frames(2);
  EXPECT_FALSE(std::filesystem::exists(GOSO::SharedFile()));
  EXPECT_TRUE(sheet.shared.empty());
  EXPECT_TRUE(engine::Log::Contains("The picture to share could not be taken"));
  // Puts back the fixture's own target before teardown.
  render->SetTarget(backend.get());
}

TEST_F(GOSOTest, RatingOpensTheStorePageAndAFailureIsOnlyLogged) {
  goso->Rate();
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.org/store"}));
  opener.refuse = true;
  goso->Rate();
  EXPECT_EQ(opener.opened.size(), 2u);
  EXPECT_TRUE(engine::Log::Contains("The store page could not be opened"));
  // With no opener set, the test passes simply if Rate() returns without crashing.
  goso->linkOpener = nullptr;
  goso->Rate();
}

TEST_F(GOSOTest, TheDesktopShareLayerSaysWhereThePictureIsAndOpensItsFolderOnRequest) {
  engine::GameObject* ui = scene->CreateObject("UI");
  ui->AddComponent<engine::UIRoot>();
  engine::UILayout layout(*scene);
  DesktopShareSheet* desktop = DesktopShareSheet::Create(layout, &ui->transform, &opener);
  goso->shareSheet = desktop;
  goso->Share();
  Frames(1);
  ASSERT_TRUE(desktop->Showing());
  std::vector<std::string> texts;
  for (engine::Label* l : ui->GetComponentsInChildren<engine::Label>()) texts.push_back(l->text);
  // Looks for an exact label text anywhere under the UI object, so the checks do not depend on how
  // the dialog is laid out.
  auto shows = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_TRUE(shows("I'm playing this awesome game!"));
  EXPECT_TRUE(shows("https://example.org/store"));
  EXPECT_TRUE(shows("Saved as " + GOSO::SharedFile().string()));
  EXPECT_TRUE(opener.opened.empty()) << "no window opens unasked";

  desktop->OpenFolder();
  EXPECT_FALSE(desktop->Showing());
  ASSERT_EQ(opener.opened.size(), 1u);
  // OpenFolder() closes the dialog and makes a single call to the opener, with the folder's file
  // URL and a slash at its end.
  EXPECT_EQ(opener.opened[0], engine::LinkOpener::FileUrl(engine::Paths::CacheDir()) + "/");

  desktop->showDialog = false;  // headless: the log line is all
  goso->Share();
  Frames(1);
  EXPECT_FALSE(desktop->Showing());
  // One line comes from the share with the dialog and one from the share without it, so the log is
  // written in both modes.
  EXPECT_EQ(engine::Log::Count("The picture to share is in "), 2);
}

}  // namespace
