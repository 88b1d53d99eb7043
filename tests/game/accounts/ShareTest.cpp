// Sharing a picture of the screen: the routine hides and restores the buttons, writes a PNG that
// decodes to what the screen showed into a fresh share folder, hands it to the platform, and
// stops cleanly when the screen cannot be read. Also the Android intent and the vignette blend.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/render/Images.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/services/OsBridge.h"
#include "game/services/PlatformHooks.h"
#include "game/services/ServiceLinks.h"
#include "game/services/Sharing.h"

namespace {

namespace fs = std::filesystem;

// A screen of a known pattern: red left half, blue right half, a green top row.
class PatternScreen final : public game::IScreenCapture {
 public:
  // The small fixed size keeps expected reads easy to work out: a full read is 40 x 60, and four
  // fifths of the height is 48 rows.
  engine::Vec2 screenSize() const override { return {40, 60}; }
  std::optional<game::Picture> readScreen(int pX, int pY, int pWidth, int pHeight) override {
    // Noted before the failure check, so an attempt that fails is counted as well.
    reads.push_back({pX, pY, pWidth, pHeight});
    if (fail) return std::nullopt;
    // The width is widened to std::size_t first, so the whole product is computed in that type and
    // not in int.
    game::Picture p{pWidth, pHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(pWidth) * pHeight * 4)};
    for (int y = 0; y < pHeight; ++y)
      for (int x = 0; x < pWidth; ++x) {
        // Rows follow one another without padding, four bytes per pixel: x = 30, y = 30 in a 40
        // wide picture starts at byte (30 * 40 + 30) * 4 = 4920.
        std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * pWidth + x) * 4];
        // Row 0 is tested before the halves, so the green row runs across the full width. The
        // pattern follows the row inside the returned picture, not pY, so a picture written upside
        // down is recognised by its first row.
        px[0] = y == 0 ? 0 : x < pWidth / 2 ? 255 : 0;
        px[1] = y == 0 ? 255 : 0;
        px[2] = y == 0 ? 0 : x < pWidth / 2 ? 0 : 255;
        px[3] = 255;
      }
    return p;
  }
  // Each entry is x, y, width and height, in the order the tests compare them.
  std::vector<std::array<int, 4>> reads;
  bool fail = false;
};

struct RecordingSharer final : game::IPictureSharer {
  std::vector<fs::path> files;
  // Reports success without touching the file, so a test can open and decode it afterwards.
  bool sharePicture(const fs::path& pFile) override {
    files.push_back(pFile);
    return true;
  }
};

class ShareTest : public ::testing::Test {
 protected:
  // Builds a win panel with three visible buttons, one hidden button and a hidden white filter,
  // then wires them into the component. The screen and the sharer are registered before any test
  // body runs, because the share routine reaches them through the current instance and not through
  // a field.
  void SetUp() override {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at the same time, and the counter separates
    // the tests within one program, so no two fixtures share a folder.
    dir = fs::temp_directory_path() / ("gridora-share-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dir);
    game::IScreenCapture::setCurrent(&screen);
    game::IPictureSharer::setCurrent(&sharer);
    engine::GameObject* root = engine.scene().createObject("WinPanel");
    share = root->createChild("Share");
    ok = root->createChild("Ok");
    restart = root->createChild("Restart");
    rotate = root->createChild("Rotate");
    // Hidden from the start, so a routine that simply showed every button at the end would be
    // caught.
    rotate->setActive(false);
    engine::GameObject* filter = root->createChild("WhiteFilter");
    filter->setActive(false);
    component = root->addComponent<game::shareOnSocialMedia>();
    component->shareButton = share;
    component->OkButton = ok;
    component->restartButton = restart;
    component->rotateButton = rotate;
    component->whiteFilter = filter->addComponent<engine::ui::Image>();
    component->dataFolder = dir;
    // A fixed number makes the file name predictable: the picture becomes 417.png.
    component->randomNumber = [] { return 417; };
  }
  void TearDown() override {
    // The registered pointers lead to members of this fixture, so they are cleared before those
    // members are destroyed.
    game::IScreenCapture::setCurrent(nullptr);
    game::IPictureSharer::setCurrent(nullptr);
    fs::remove_all(dir);
  }

  fs::path dir;
  PatternScreen screen;
  RecordingSharer sharer;
  engine::Engine engine;
  // These point at objects created in the engine's scene; the fixture does not delete them itself.
  engine::GameObject *share = nullptr, *ok = nullptr, *restart = nullptr, *rotate = nullptr;
  game::shareOnSocialMedia* component = nullptr;
};

// Follows one share through its frames: the buttons are hidden after the first step, and after two
// more the file is handed over and the buttons are back.
TEST_F(ShareTest, SharingWritesTheScreenAsAValidPngInAFreshFolder) {
  const fs::path folder = dir / game::shareOnSocialMedia::SHARE_FOLDER;
  fs::create_directories(folder);
  // A file from an earlier share, planted to prove that the folder is emptied before the new
  // picture is written.
  std::ofstream(folder / "old.png") << "left over";

  component->shareTestScreenshot();
  // One frame only: the buttons are already hidden, but the picture is still to be taken, which is
  // the moment a second request has to be ignored.
  engine.step(1);
  EXPECT_FALSE(share->activeSelf());
  EXPECT_FALSE(ok->activeSelf());
  EXPECT_FALSE(restart->activeSelf());
  EXPECT_TRUE(component->isTakingScreenshot);
  component->shareTestScreenshot();  // a second tap while the picture is being taken
  engine.step(2);

  // Two requests but a single file, so the second one neither started nor queued another share.
  // ASSERT stops here on a mismatch, because the lines below index the list.
  ASSERT_EQ(sharer.files.size(), 1u);
  EXPECT_EQ(sharer.files[0], folder / "417.png");
  EXPECT_FALSE(fs::exists(folder / "old.png")) << "the share folder starts empty";
  EXPECT_TRUE(share->activeSelf());
  EXPECT_TRUE(ok->activeSelf());
  EXPECT_TRUE(restart->activeSelf()) << "a button that was shown comes back";
  EXPECT_FALSE(rotate->activeSelf()) << "a button that was hidden stays hidden";
  EXPECT_FALSE(component->isTakingScreenshot);
  ASSERT_EQ(screen.reads.size(), 1u);
  EXPECT_EQ(screen.reads[0], (std::array<int, 4>{0, 0, 40, 60}));

  // Binary mode keeps the PNG bytes free of line ending translation.
  std::ifstream in(sharer.files[0], std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const auto picture = engine::render::decodePicture(bytes.data(), bytes.size(), "shared");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 40);
  EXPECT_EQ(picture->height(), 60);
  const std::uint8_t* topLeft = picture->pixels();
  // Index 1 is the green byte of the first pixel. With the rows upside down, this pixel would come
  // from the red left half and its green byte would be 0.
  EXPECT_EQ(topLeft[1], 255) << "the top row is the screen's top row";
  // Column 30 lies right of the middle (20) and row 30 below the green row, so the pixel must be
  // pure blue.
  const std::uint8_t* right = picture->pixels() + (static_cast<std::size_t>(30) * 40 + 30) * 4;
  EXPECT_EQ(right[2], 255);
  EXPECT_EQ(right[0], 0);
}

// The cut comes off the bottom: the read still starts at 0, 0 with the full width, and 60 * 4 / 5
// gives 48 rows.
TEST_F(ShareTest, ASpecialSceneSharesTheTopFourFifths) {
  component->isSpecialScene = true;
  component->shareTestScreenshot();
  engine.step(3);
  ASSERT_EQ(screen.reads.size(), 1u);
  EXPECT_EQ(screen.reads[0], (std::array<int, 4>{0, 0, 40, 48}));
}

TEST_F(ShareTest, TheWhiteFlashFadesOutAndHides) {
  component->shareTestScreenshot();
  engine.step(3);
  engine::ui::Image* filter = component->whiteFilter.get();
  // Checked before the fade, so that the final check cannot pass merely because the filter was
  // never shown.
  ASSERT_TRUE(filter->gameObject().activeSelf());
  // 30 frames of 0.02 s give the fade 0.6 s to finish.
  engine.step(30, 0.02);
  EXPECT_FALSE(filter->gameObject().activeSelf());
}

// Covers two ways of having no picture: a registered screen whose read fails, and no registered
// screen at all.
TEST_F(ShareTest, AnUnreadableScreenEndsTheShareWithTheButtonsBack) {
  screen.fail = true;
  component->shareTestScreenshot();
  engine.step(3);
  EXPECT_TRUE(sharer.files.empty());
  EXPECT_TRUE(share->activeSelf());
  EXPECT_TRUE(restart->activeSelf());
  // The flag has to be cleared on failure too, or the next request would be ignored like a second
  // tap.
  EXPECT_FALSE(component->isTakingScreenshot);

  game::IScreenCapture::setCurrent(nullptr);
  component->shareTestScreenshot();
  engine.step(3);
  EXPECT_TRUE(sharer.files.empty());
  EXPECT_TRUE(ok->activeSelf());
}

TEST_F(ShareTest, TheDesktopShareLeavesThePictureAndTellsWhere) {
  struct Toasts final : game::IToastService {
    std::vector<std::string> shown;
    void Show(const std::string& pMessage) override { shown.push_back(pMessage); }
  } toasts;
  game::PlatformHooks::setToasts(&toasts);
  game::ServiceLinks::setTextLookup([](const std::string& pKey, const std::string& pParameter) { return pKey + ":" + pParameter; });
  game::DesktopPictureSharer desktop;
  game::IPictureSharer::setCurrent(&desktop);
  component->shareTestScreenshot();
  engine.step(3);
  // The lookup and the toast service are global, so both are reset before the local toasts object
  // goes out of scope.
  game::ServiceLinks::setTextLookup({});
  game::PlatformHooks::setToasts(nullptr);
  const fs::path expected = dir / game::shareOnSocialMedia::SHARE_FOLDER / "417.png";
  EXPECT_EQ(desktop.lastShared, expected);
  EXPECT_TRUE(fs::exists(desktop.lastShared));
  EXPECT_EQ(toasts.shown, std::vector<std::string>{"share_saved_to:" + expected.string()});
}

// The authority is the package name with ".fileprovider" added. The last argument decides whether
// the picture is attached, as the final check shows by changing it alone.
TEST(ShareIntent, ThePictureGoesThroughTheFileProviderWithReadPermission) {
  const game::ShareIntent intent = game::pictureShareIntent("/data/x/417.png", "org.gridora.game", true);
  EXPECT_EQ(intent.action, "android.intent.action.SEND");
  EXPECT_EQ(intent.type, "image/*");
  EXPECT_EQ(intent.fileProviderAuthority, "org.gridora.game.fileprovider");
  EXPECT_TRUE(intent.attachStream);
  EXPECT_TRUE(intent.grantReadPermission);
  EXPECT_EQ(intent.chooserTitle, "");
  EXPECT_TRUE(intent.intentAsInitialIntent);
  EXPECT_FALSE(game::pictureShareIntent("/data/x/417.png", "org.gridora.game", false).attachStream);
}

TEST(ShareIntent, TheAndroidShareStartsTheChooserThroughTheBridge) {
  struct Bridge final : game::IOsBridge {
    std::vector<game::ShareIntent> started;
    std::string packageName() const override { return "org.gridora.game"; }
    bool startShare(const game::ShareIntent& pIntent) override {
      started.push_back(pIntent);
      return true;
    }
    void makeToast(const std::string&) override {}
  } bridge;
  game::AndroidPictureSharer android;
  // Without a bridge there is nothing to start, and the caller learns this from the false result.
  EXPECT_FALSE(android.sharePicture("/nowhere.png")) << "no bridge registered";
  game::IOsBridge::setCurrent(&bridge);
  EXPECT_TRUE(android.sharePicture("/nowhere.png"));
  // Cleared before the checks, because an ASSERT that fails returns at once and would leave the
  // pointer to a local object registered.
  game::IOsBridge::setCurrent(nullptr);
  ASSERT_EQ(bridge.started.size(), 1u);
  EXPECT_FALSE(bridge.started[0].attachStream) << "a missing file is not attached";
}

// The vignette's weight is its alpha squared. Here a = 128 / 255, about 0.502, so the weight is
// about 0.252 and the red value 200 becomes about 149.6.
TEST(Vignette, CombiningFollowsTheAlphaSquaredBlend) {
  game::Picture base{2, 1, {200, 100, 50, 255, 10, 20, 30, 255}};
  // A 1 x 1 vignette stretched over the base: half-transparent black.
  game::Picture vignette{1, 1, {0, 0, 0, 128}};
  const game::Picture out = game::CombineTextures(base, vignette);
  ASSERT_TRUE(out.valid());
  const float a = 128 / 255.0f;
  // The tolerance of 1 leaves room for turning the result back into a whole byte.
  EXPECT_NEAR(out.rgba[0], 200 * (1 - a * a), 1.0);
  EXPECT_NEAR(out.rgba[3], 255 * (1 - a * a) + 255 * a * a, 1.0);
  game::Picture white{1, 1, {255, 255, 255, 255}};
  const game::Picture covered = game::CombineTextures(base, white);
  // Byte 4 is the red of the second pixel, 10 in the base. Alpha 255 gives weight 1, so it becomes
  // 255, which also shows that the single vignette pixel reaches the whole base.
  EXPECT_EQ(covered.rgba[4], 255) << "an opaque vignette replaces the picture";
  // 3 * 2 pixels of four bytes make 24.
  EXPECT_EQ(game::resizeBilinear(vignette, 3, 2).rgba.size(), 24u);
}

TEST_F(ShareTest, TheScreenshotShareWritesAJpegUnderPictures) {
  game::Picture shot{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)};
  // All 16 bytes are 0, so the vignette is fully transparent and has weight 0 in the blend.
  game::Picture vignette{2, 2, std::vector<std::uint8_t>(16, 0)};
  ASSERT_TRUE(game::ShareScreenshot(shot, vignette, dir));
  ASSERT_EQ(sharer.files.size(), 1u);
  EXPECT_EQ(sharer.files[0], dir / "Pictures" / "sharedScreenshot.jpg");
  std::ifstream in(sharer.files[0], std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GE(bytes.size(), 3u);
  // FF D8 is the marker that starts every JPEG stream, so the content is checked and not only the
  // file extension.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  // An empty picture is refused with false and not written out.
  EXPECT_FALSE(game::ShareScreenshot(game::Picture{}, vignette, dir));
}

}  // namespace
