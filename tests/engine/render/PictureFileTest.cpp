#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentError.h"
#include "engine/render/Texture.h"

// Pictures opened from a file: checked at start, decoded when first drawn.
namespace {

using Bytes = std::vector<unsigned char>;

class PictureFileTest : public testing_support::RenderFixture {
 protected:
  // A 40 x 30 picture, left half red and right half blue, saved as a PNG.
  std::filesystem::path WritePicture(const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 20, 30}, right{20, 0, 20, 30};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    std::filesystem::path file = dir / name;
    EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return file;
  }

  static Bytes Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  void Write(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  }

  // Where the first chunk of this type starts (its length field).
  static size_t Chunk(const Bytes& png, const std::string& type) {
    for (size_t at = 8; at + 8 <= png.size();) {
      uint32_t length = (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) | (uint32_t{png[at + 2]} << 8) | png[at + 3];
      if (std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8) == type) return at;
      at += 12 + length;
    }
    ADD_FAILURE() << "no " << type << " chunk";
    return 0;
  }

  std::string OpenError(const std::filesystem::path& file) {
    std::string error;
    auto picture = engine::Texture::Open(file, error);
    EXPECT_EQ(picture, nullptr) << file;
    return error;
  }

  engine::CapturedImage DrawPicture(engine::Texture& picture) {
    render->SetBackground(&picture);
    render->DrawFrame();
    std::string error;
    auto image = engine::ScreenCapture::Capture(*backend, error);
    EXPECT_TRUE(image) << error;
    render->SetBackground(nullptr);
    return image ? *image : engine::CapturedImage{};
  }

  static std::string Rgb(const engine::CapturedImage& img, int x, int y) {
    size_t i = (static_cast<size_t>(y) * img.width + x) * 3;
    return std::to_string(img.rgb[i]) + "," + std::to_string(img.rgb[i + 1]) + "," + std::to_string(img.rgb[i + 2]);
  }
};

// A picture larger than the game takes for it is refused from its header, naming the file and
// both sizes, before a byte of it is decoded.
TEST_F(PictureFileTest, APictureLargerThanItsLimitIsRefusedBeforeDecoding) {
  std::filesystem::path file = WritePicture("big.png");
  const struct {
    engine::Texture::Limit limit;
    bool opens;
  } rows[] = {{{40, 30}, true}, {{39, 30}, false}, {{40, 29}, false}, {{}, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.limit.width) + "x" + std::to_string(row.limit.height));
    std::string error;
    auto picture = engine::Texture::Open(file, error, row.limit);
    EXPECT_EQ(picture != nullptr, row.opens) << error;
    if (!row.opens)
      EXPECT_EQ(error, file.string() + ": the picture is 40x30, larger than the " + std::to_string(row.limit.width) + "x" +
                           std::to_string(row.limit.height) + " the game takes for it");
  }
}

TEST_F(PictureFileTest, OpenedPictureKnowsItsSizeAndDecodesOnlyWhenDrawn) {
  std::string error;
  auto picture = engine::Texture::Open(WritePicture("bg.png"), error);
  ASSERT_NE(picture, nullptr) << error;
  EXPECT_EQ(picture->Width(), 40);
  EXPECT_EQ(picture->Height(), 30);
  EXPECT_FALSE(picture->Decoded());

  // Covering 1280 x 720 from 40 x 30, cropped: each half of the screen shows its colour.
  engine::CapturedImage img = DrawPicture(*picture);
  EXPECT_TRUE(picture->Decoded());
  EXPECT_EQ(Rgb(img, 100, 360), "255,0,0");
  EXPECT_EQ(Rgb(img, 1180, 360), "0,0,255");
  EXPECT_TRUE(picture->Opaque());
  // Drawn again from what was decoded, the same.
  EXPECT_EQ(Rgb(DrawPicture(*picture), 1180, 360), "0,0,255");
}

// Whatever is wrong with the file, the start fails with one message naming it and the fault.
TEST_F(PictureFileTest, BrokenFilesFailAtOpenNamingTheFile) {
  Bytes good = Read(WritePicture("good.png"));
  ASSERT_GT(good.size(), 60u);
  struct Case {
    const char* name;
    Bytes bytes;
    const char* why;
  };
  Bytes flipped = good;
  flipped[Chunk(good, "IDAT") + 10] ^= 0x40;
  Bytes trailing = good;
  trailing.push_back('x');
  Bytes wide = good;
  wide[16] = 0x7F;  // a huge width: the header no longer matches its checksum
  std::vector<Case> cases = {
      {"empty.png", {}, "not a PNG"},
      {"text.png", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!', '!'}, "not a PNG"},
      {"half.png", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "cut short"},
      {"noend.png", Bytes(good.begin(), good.end() - 12), "cut short"},
      {"flipped.png", flipped, "checksum"},
      {"trailing.png", trailing, "follows its end"},
      {"wide.png", wide, "checksum"},
  };
  for (const Case& c : cases) {
    Write(dir / c.name, c.bytes);
    std::string error = OpenError(dir / c.name);
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
  }
  std::string missing = OpenError(dir / "missing.png");
  EXPECT_NE(missing.find("missing.png"), std::string::npos) << missing;
}

// A file written wrongly but consistently (every checksum right, the compressed pixels not)
// passes the start; drawing it says so once, naming the file, and shows nothing in its place.
TEST_F(PictureFileTest, PixelsThatFailToDecodeAreLoggedOnceAndDrawNothing) {
  Bytes png = Read(WritePicture("bad.png"));
  size_t idat = Chunk(png, "IDAT");
  uint32_t length = (uint32_t{png[idat]} << 24) | (uint32_t{png[idat + 1]} << 16) | (uint32_t{png[idat + 2]} << 8) | png[idat + 3];
  for (size_t i = 2; i < length; ++i) png[idat + 8 + i] = 0xFF;  // keeps the zlib header, wrecks the stream
  // The chunk's checksum (CRC-32 over type and data) made right again.
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = idat + 4; i < idat + 8 + length; ++i) {
    crc ^= png[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  crc ^= 0xFFFFFFFFu;
  for (int k = 0; k < 4; ++k) png[idat + 8 + length + static_cast<size_t>(k)] = static_cast<unsigned char>(crc >> (24 - 8 * k));
  Write(dir / "bad.png", png);

  std::string error;
  auto picture = engine::Texture::Open(dir / "bad.png", error);
  ASSERT_NE(picture, nullptr) << error;
  engine::Log::ClearLines();
  EXPECT_EQ(Rgb(DrawPicture(*picture), 640, 360), "0,0,0");
  EXPECT_EQ(Rgb(DrawPicture(*picture), 640, 360), "0,0,0");
  EXPECT_EQ(engine::Log::Count("bad.png"), 1);
  EXPECT_EQ(picture->Surface(), nullptr);
}

// The atlas checks its picture at load like any other; the game's start fails on a broken one.
TEST_F(PictureFileTest, AtlasWithBrokenPictureFailsAtLoad) {
  Bytes png = Read(dir / "atlas.png");
  Write(dir / "cut.png", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
  try {
    engine::Atlas::Load(dir / "cut.png", dir / "atlas.json");
    FAIL() << "loaded a cut picture";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("cut.png"), std::string::npos) << e.what();
  }
}

}  // namespace
