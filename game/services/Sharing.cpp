// The share routine, the vignette blend and the platforms' shares.
#include "game/services/Sharing.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/FileOps.h"
#include "engine/render/Images.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/OsBridge.h"
#include "game/services/PlatformHooks.h"
#include "game/services/ServiceLinks.h"

namespace game {

namespace {
// Turns captured or given screen pixels into an image file under the data folder and hands its
// path to the registered sharer. The button's routine hides the buttons, waits for a frame without
// them, reads the screen, starts the flash, writes a PNG and restores the buttons; update() then
// fades the flash. ShareScreenshot() starts from finished pixels instead, blends a vignette over
// them and writes a JPEG. The capture and sharer pointers are shared by the whole program; the
// mutex guards the pointers themselves, not the calls made through them.
std::mutex gMutex;
IScreenCapture* gCapture = nullptr;
IPictureSharer* gSharer = nullptr;

// Built on first use and kept until the program ends, so the reference current() returns stays
// valid after its lock is released.
IPictureSharer& desktopSharer() {
  static DesktopPictureSharer sharer;
  return sharer;
}

// The JPEG encoder may deliver its output in several consecutive chunks, so each one is appended
// to the vector passed as context.
void appendBytes(void* pContext, void* pData, int pSize) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(pContext);
  const auto* bytes = static_cast<const std::uint8_t*>(pData);
  out->insert(out->end(), bytes, bytes + pSize);
}

bool writeBytes(const std::filesystem::path& pPath, const std::vector<std::uint8_t>& pBytes) {
  // An empty buffer means the encoder produced nothing; it counts as a failure and leaves any
  // existing file alone.
  return !pBytes.empty() && engine::writeFileAtomic(engine::realFileOps(), pPath.string(), pBytes.data(), pBytes.size());
}
}  // namespace

IScreenCapture* IScreenCapture::current() {
  std::lock_guard lock(gMutex);
  return gCapture;
}

// The pointer is not owned: the caller keeps the object alive while it is registered and passes
// null before destroying it.
void IScreenCapture::setCurrent(IScreenCapture* pCapture) {
  std::lock_guard lock(gMutex);
  gCapture = pCapture;
}

IPictureSharer& IPictureSharer::current() {
  std::lock_guard lock(gMutex);
  return gSharer != nullptr ? *gSharer : desktopSharer();
}

void IPictureSharer::setCurrent(IPictureSharer* pSharer) {
  std::lock_guard lock(gMutex);
  gSharer = pSharer;
}

bool DesktopPictureSharer::sharePicture(const std::filesystem::path& pFile) {
  // With an error code, exists() does not throw; a path that cannot be examined is treated like a
  // missing file.
  std::error_code error;
  if (!std::filesystem::exists(pFile, error)) {
    engine::logWarning("share: no picture at " + pFile.string());
    return false;
  }
  lastShared = pFile;
  engine::logInfo("share: picture saved to " + pFile.string());
  PlatformHooks::showToast(ServiceLinks::text("share_saved_to", pFile.string()));
  return true;
}

bool AndroidPictureSharer::sharePicture(const std::filesystem::path& pFile) {
  IOsBridge* bridge = IOsBridge::current();
  if (bridge == nullptr) {
    engine::logWarning("share: no Android bridge");
    return false;
  }
  std::error_code error;
  // A missing file does not stop the share: the intent is still started, with attachStream false.
  const bool exists = std::filesystem::exists(pFile, error);
  return bridge->startShare(pictureShareIntent(pFile.string(), bridge->packageName(), exists));
}

Picture resizeBilinear(const Picture& pSource, int pWidth, int pHeight) {
  Picture out;
  if (!pSource.valid() || pWidth <= 0 || pHeight <= 0) return out;
  out.width = pWidth;
  out.height = pHeight;
  out.rgba.resize(static_cast<std::size_t>(pWidth) * pHeight * 4);
  const float sx = static_cast<float>(pSource.width) / pWidth;
  // Scales are source pixels per output pixel. Sampling goes through pixel centres: shrinking 4
  // pixels to 2 gives sx = 2, so output 0 lands at 0.5 * 2 - 0.5 = 0.5, halfway between source
  // pixels 0 and 1.
  const float sy = static_cast<float>(pSource.height) / pHeight;
  auto texel = [&](int x, int y, int c) {
    // Neighbours beyond the border repeat the edge pixel, so the loops below may ask for index -1
    // or one past the end.
    x = std::clamp(x, 0, pSource.width - 1);
    y = std::clamp(y, 0, pSource.height - 1);
    return static_cast<float>(pSource.rgba[(static_cast<std::size_t>(y) * pSource.width + x) * 4 + c]);
  };
  for (int y = 0; y < pHeight; ++y) {
    const float fy = (y + 0.5f) * sy - 0.5f;
    const int y0 = static_cast<int>(std::floor(fy));
    const float ty = fy - y0;
    for (int x = 0; x < pWidth; ++x) {
      const float fx = (x + 0.5f) * sx - 0.5f;
      // floor() rather than a plain cast, because positions can be negative: enlarging 2 pixels to
      // 4 puts output 0 at -0.25, giving x0 = -1 and tx = 0.75, while a cast would give 0 and a
      // negative weight.
      const int x0 = static_cast<int>(std::floor(fx));
      const float tx = fx - x0;
      for (int c = 0; c < 4; ++c) {
        const float top = texel(x0, y0, c) * (1 - tx) + texel(x0 + 1, y0, c) * tx;
        const float bottom = texel(x0, y0 + 1, c) * (1 - tx) + texel(x0 + 1, y0 + 1, c) * tx;
        out.rgba[(static_cast<std::size_t>(y) * pWidth + x) * 4 + c] =
            static_cast<std::uint8_t>(std::lround(std::clamp(top * (1 - ty) + bottom * ty, 0.0f, 255.0f)));
      }
    }
  }
  return out;
}

Picture CombineTextures(const Picture& pBase, const Picture& pVignette) {
  if (!pBase.valid()) return {};
  // Without a usable vignette the base passes through unchanged, so a share still goes ahead.
  if (!pVignette.valid()) return pBase;
  const Picture vignette = resizeBilinear(pVignette, pBase.width, pBase.height);
  Picture out = pBase;
  const std::size_t count = static_cast<std::size_t>(pBase.width) * pBase.height;
  for (std::size_t i = 0; i < count; ++i) {
    const float a = vignette.rgba[i * 4 + 3] / 255.0f;
    // Example: vignette alpha 128 gives a = 0.502 and keep = 0.748, so under a black vignette a
    // base value of 200 becomes 150.
    const float keep = 1.0f - a * a;
    for (int c = 0; c < 4; ++c) {
      const float base = pBase.rgba[i * 4 + c] / 255.0f;
      // Alpha adds a * a, exactly what keep removed, so an opaque base stays opaque. Colour adds v
      // * a and can exceed 1 (white on white at a = 0.5 gives 1.25), hence the clamp.
      const float add = c < 3 ? vignette.rgba[i * 4 + c] / 255.0f * a : a * a;
      out.rgba[i * 4 + c] = static_cast<std::uint8_t>(std::lround(std::clamp(base * keep + add, 0.0f, 1.0f) * 255.0f));
    }
  }
  return out;
}

bool writePicturePng(const std::filesystem::path& pPath, const Picture& pPicture) {
  if (!pPicture.valid()) {
    engine::logWarning("share: no picture to write");
    return false;
  }
  const bool ok = writeBytes(pPath, engine::render::encodePng(pPicture.rgba.data(), pPicture.width, pPicture.height));
  if (!ok) engine::logWarning("share: could not write " + pPath.string());
  return ok;
}

bool writePictureJpeg(const std::filesystem::path& pPath, const Picture& pPicture, int pQuality) {
  if (!pPicture.valid()) return false;
  std::vector<std::uint8_t> bytes;
  // The encoder takes four channels but ignores alpha, as JPEG has none. Failures return without a
  // log line here; ShareScreenshot() logs them.
  if (stbi_write_jpg_to_func(appendBytes, &bytes, pPicture.width, pPicture.height, 4, pPicture.rgba.data(), pQuality) == 0)
    return false;
  return writeBytes(pPath, bytes);
}

bool ShareScreenshot(const Picture& pScreenshot, const Picture& pVignette, const std::filesystem::path& pDataFolder) {
  const auto fail = [](const std::string& pWhy) {
    engine::logWarning("ShareScreenshot aborded => " + pWhy);
    return false;
  };
  if (!pScreenshot.valid()) return fail("no screenshot");
  const std::filesystem::path folder = pDataFolder / "Pictures";
  std::error_code error;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(folder, error);
  if (error) return fail(error.message());
  // The name is fixed, so each share replaces the previous file.
  const std::filesystem::path file = folder / "sharedScreenshot.jpg";
  if (!writePictureJpeg(file, CombineTextures(pScreenshot, pVignette))) return fail("could not write " + file.string());
  if (!IPictureSharer::current().sharePicture(file)) return fail("the platform did not take the picture");
  return true;
}

// ---------------------------------------------------------------- share button

void shareOnSocialMedia::shareTestScreenshot() {
  if (isTakingScreenshot) return;
  startRoutine(sharePicture());
}

// Runs on every exit of the routine after the buttons were hidden. Restart and rotate come back
// only if the routine itself hid them, so a button the game had already hidden stays hidden.
void shareOnSocialMedia::restoreButtons() {
  if (engine::GameObject* b = shareButton.get()) b->setActive(true);
  if (engine::GameObject* b = OkButton.get()) b->setActive(true);
  if (needToShowBackRestartButton)
    if (engine::GameObject* b = restartButton.get()) b->setActive(true);
  if (needToShowBackRotateButton)
    if (engine::GameObject* b = rotateButton.get()) b->setActive(true);
  needToShowBackRestartButton = false;
  needToShowBackRotateButton = false;
  isTakingScreenshot = false;
}

engine::Routine shareOnSocialMedia::sharePicture() {
  co_await engine::WaitForEndOfFrame();
  const std::filesystem::path folder = dataFolder / SHARE_FOLDER;
  std::error_code error;
  // Earlier pictures are dropped first. A failed removal is tolerated because create_directories()
  // overwrites the error code; leaving below needs no restoreButtons(), as nothing is hidden yet.
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder, error);
  if (error) {
    engine::logWarning("share: cannot prepare " + folder.string() + ": " + error.message());
    co_return;
  }
  if (engine::GameObject* b = shareButton.get()) b->setActive(false);
  if (engine::GameObject* b = OkButton.get()) b->setActive(false);
  if (engine::GameObject* b = restartButton.get(); b != nullptr && b->activeSelf()) {
    b->setActive(false);
    needToShowBackRestartButton = true;
  }
  if (engine::GameObject* b = rotateButton.get(); b != nullptr && b->activeSelf()) {
    b->setActive(false);
    needToShowBackRotateButton = true;
  }
  isTakingScreenshot = true;
  // The hidden buttons must be missing from a drawn frame before the read; without this wait the
  // last frame would still show them.
  co_await engine::WaitForEndOfFrame();

  int number = 0;
  if (randomNumber) {
    number = std::clamp(randomNumber(), 0, 999);
  } else {
    // Seeded once for the program; later draws continue the same sequence.
    static std::mt19937 engine{std::random_device{}()};
    number = std::uniform_int_distribution<int>(0, 999)(engine);
  }
  const std::filesystem::path file = folder / (std::to_string(number) + ".png");
  IScreenCapture* capture = IScreenCapture::current();
  if (capture == nullptr) {
    engine::logWarning("share: the screen cannot be read here");
    restoreButtons();
    co_return;
  }
  const engine::Vec2 screen = capture->screenSize();
  const int width = static_cast<int>(screen.x);
  // Special scenes keep the top four fifths, as the origin is top-left: a height of 1920 gives
  // 1920 * 4 / 5 = 1536. Multiplying first keeps the integer division from losing precision.
  const int height = isSpecialScene ? static_cast<int>(screen.y) * 4 / 5 : static_cast<int>(screen.y);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance) analytics->analyseShare(isSpecialScene ? "SpecialScene" : "InGame");
  std::optional<Picture> picture = capture->readScreen(0, 0, width, height);
  if (engine::ui::Image* filter = whiteFilter.get()) {
    filter->gameObject().setActive(true);
    filter->color = flashColour;
    isFlashing = true;
  }
  const bool written = picture.has_value() && writePicturePng(file, *picture);
  // Comes before the result is tested, so the buttons return whether or not the picture was
  // written.
  restoreButtons();
  if (!written) {
    engine::logWarning("share: no picture was taken");
    co_return;
  }
  // Counts written pictures, including those the platform then refuses.
  ++screenshotCount;
  lastPicture_ = file;
  if (!IPictureSharer::current().sharePicture(file)) engine::logWarning("share: the platform did not take the picture");
}

// The first update after a capture holds the full flash colour, and later ones lower its alpha. At
// speed 5 an alpha of 1 fades in 0.2 seconds; the filter is switched off on the update after it
// reaches zero.
void shareOnSocialMedia::update() {
  engine::ui::Image* filter = whiteFilter.get();
  if (filter != nullptr && filter->gameObject().activeSelf()) {
    if (filter->color.a <= 0.0f) {
      filter->gameObject().setActive(false);
    } else if (isFlashing) {
      filter->color = flashColour;
    } else {
      filter->color.a = std::max(0.0f, filter->color.a - flashSpeed * static_cast<float>(engine::Time::deltaTime()));
    }
  }
  isFlashing = false;
}

}  // namespace game
