// Runs `gridora --headless --demo ui` with and without an input script and checks pixels of the
// screenshots at places the gallery's layout fixes (540 × 960 window): colours of widgets,
// the state the taps left behind, the mask of the scroll view and the ink of the texts.
#include "engine/core/Log.h"
#include "engine/render/Images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using engine::render::Texture;

namespace {

struct Rgb {
  int r, g, b;
};

constexpr Rgb CREAM{251, 243, 233}, CORAL{242, 118, 107}, TEAL{59, 179, 166}, SUN{245, 192, 74},
    BLUE{74, 144, 217}, TRACK{233, 225, 216}, INK{58, 48, 64}, GREEN_ON{108, 194, 74};

class Shot {
 public:
  explicit Shot(std::shared_ptr<Texture> t) : t_(std::move(t)) {}
  bool valid() const { return t_ != nullptr; }
  Rgb at(int x, int y) const {
    const std::uint8_t* p = t_->pixels() + (static_cast<size_t>(y) * t_->width() + x) * 4;
    return {p[0], p[1], p[2]};
  }
  int width() const { return t_->width(); }
  int height() const { return t_->height(); }
  // Pixels of a region within a distance of a colour.
  int count(int x0, int y0, int x1, int y1, Rgb c, int tolerance) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += distance(at(x, y), c) <= tolerance;
    }
    return n;
  }
  static int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

 private:
  std::shared_ptr<Texture> t_;
};

#define EXPECT_COLOUR(shot, x, y, colour, tolerance)                                                   \
  do {                                                                                                  \
    Rgb got_ = (shot).at(x, y);                                                                         \
    EXPECT_LE(Shot::distance(got_, colour), tolerance)                                                  \
        << "pixel (" << (x) << "," << (y) << ") is " << got_.r << "," << got_.g << "," << got_.b;       \
  } while (0)

class DemoScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("gridora-shot-" + std::to_string(::getpid()) + "-" + info->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  Shot run(const std::string& name, const std::string& extra) {
    fs::path out = dir_ / (name + ".png");
    std::string cmd = std::string("\"") + GRIDORA_BINARY_DIR + "/app/gridora\" --headless --demo ui --assets \"" +
                      GRIDORA_SOURCE_DIR + "/assets\" --screenshot \"" + out.string() + "\" " + extra +
                      " > \"" + (dir_ / (name + ".log")).string() + "\" 2>&1";
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << cmd;
    std::ifstream f(out, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return Shot(engine::render::decodePicture(bytes.data(), bytes.size(), out.string()));
  }

  fs::path dir_;
};

}  // namespace

TEST_F(DemoScreenshotTest, GalleryAtRestAndAfterAWalkThrough) {
  Shot rest = run("rest", "--frames 10");
  Shot walked = run("walk", std::string("--script \"") + GRIDORA_SOURCE_DIR + "/tests/platform/screenshot/walk.script\"");
  ASSERT_TRUE(rest.valid());
  ASSERT_TRUE(walked.valid());
  ASSERT_EQ(rest.width(), 540);
  ASSERT_EQ(rest.height(), 960);

  // Page, buttons, fills.
  EXPECT_COLOUR(rest, 5, 5, CREAM, 3);
  EXPECT_COLOUR(rest, 45, 130, CORAL, 6);
  EXPECT_COLOUR(rest, 50, 433, SUN, 6);          // progress bar filled to 65 %...
  EXPECT_COLOUR(rest, 200, 433, (Rgb{209, 205, 205}), 30);  // ...not beyond
  EXPECT_COLOUR(rest, 90, 510, CORAL, 6);        // radial fill, swept part
  EXPECT_COLOUR(rest, 60, 470, TRACK, 6);        // and the part left out
  EXPECT_COLOUR(rest, 140, 515, BLUE, 6);        // vertical fill 40 % from the bottom
  EXPECT_COLOUR(rest, 140, 465, TRACK, 6);

  // Titles and texts are drawn sharp: plenty of full-strength ink, and the tagged colour.
  EXPECT_GT(rest.count(70, 20, 470, 72, INK, 24), 900);
  EXPECT_GT(rest.count(70, 20, 470, 72, CORAL, 24), 250);
  EXPECT_GT(rest.count(36, 575, 505, 660, INK, 24), 800);

  // Toggles: the first pencil is chosen at rest, sound on.
  EXPECT_GT(Shot::distance(rest.at(322, 252), CORAL), 60) << "check mark on the first pencil";
  EXPECT_COLOUR(rest, 428, 252, TEAL, 6);
  EXPECT_COLOUR(rest, 60, 252, GREEN_ON, 12);

  // After the walk: the third pencil is chosen, sound is off, the slider went down.
  EXPECT_COLOUR(walked, 322, 252, CORAL, 6);
  EXPECT_GT(Shot::distance(walked.at(428, 252), TEAL), 60);
  EXPECT_GT(Shot::distance(walked.at(60, 252), GREEN_ON), 60);
  EXPECT_COLOUR(rest, 200, 349, TEAL, 8);
  EXPECT_GT(Shot::distance(walked.at(200, 349), TEAL), 60);

  // The click counter changed (two clicks on Play), the title did not.
  int counterDiff = 0, titleDiff = 0;
  for (int y = 128; y < 162; ++y) {
    for (int x = 400; x < 506; ++x) counterDiff += Shot::distance(rest.at(x, y), walked.at(x, y)) > 30;
  }
  for (int y = 20; y < 72; ++y) {
    for (int x = 70; x < 470; ++x) titleDiff += Shot::distance(rest.at(x, y), walked.at(x, y)) > 0;
  }
  EXPECT_GT(counterDiff, 20);
  EXPECT_EQ(titleDiff, 0);

  // The list scrolled, and its mask cuts the tiles at the viewport's lower edge.
  int changedInList = 0;
  for (int y = 770; y < 930; y += 4) changedInList += Shot::distance(rest.at(84, y), walked.at(84, y)) > 30;
  EXPECT_GT(changedInList, 5);
  for (const Shot* s : {&rest, &walked}) {
    int tileColoured = 0;
    for (int x = 40; x < 500; ++x) {
      for (Rgb c : {CORAL, SUN, TEAL, BLUE}) tileColoured += Shot::distance(s->at(x, 937), c) < 20;
    }
    EXPECT_EQ(tileColoured, 0) << "tiles show below the scroll view";
  }
}

TEST_F(DemoScreenshotTest, TheSizeOptionSetsTheSurfaceAndTheLayoutScales) {
  Shot big = run("big", "--frames 3 --size 1080x1920");
  ASSERT_TRUE(big.valid());
  EXPECT_EQ(big.width(), 1080);
  EXPECT_EQ(big.height(), 1920);
  EXPECT_COLOUR(big, 90, 260, CORAL, 6);  // the Play button, twice as far from the corner
  EXPECT_COLOUR(big, 100, 866, SUN, 6);
}
