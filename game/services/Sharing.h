// Sharing a picture of the screen: the share button's component (hide the buttons, read the
// screen, flash, write a PNG into the data folder, hand it to the platform's share), the
// screenshot-with-vignette share, and the two faces of the platform's share (desktop and Android).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace game {

// RGBA8 pixels, rows top-down.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  bool valid() const { return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4; }
};

// Reads back what the screen shows; the app connects it to its backend.
class IScreenCapture {
 public:
  virtual ~IScreenCapture() = default;
  // Size of the screen in pixels.
  virtual engine::Vec2 screenSize() const = 0;
  // The rectangle of the last drawn frame (origin top-left), or nothing when it cannot be read.
  virtual std::optional<Picture> readScreen(int pX, int pY, int pWidth, int pHeight) = 0;

  static IScreenCapture* current();
  static void setCurrent(IScreenCapture* pCapture);
};

// The platform's share of a picture file.
class IPictureSharer {
 public:
  virtual ~IPictureSharer() = default;
  // False when the platform could not take it.
  virtual bool sharePicture(const std::filesystem::path& pFile) = 0;

  // The registered sharer; the desktop one when none is registered.
  static IPictureSharer& current();
  static void setCurrent(IPictureSharer* pSharer);
};

// Desktop: the picture stays in the data folder; a toast tells where.
class DesktopPictureSharer final : public IPictureSharer {
 public:
  bool sharePicture(const std::filesystem::path& pFile) override;
  std::filesystem::path lastShared;
};

// Android: a send intent with the file provider's address, started through the OS bridge.
class AndroidPictureSharer final : public IPictureSharer {
 public:
  bool sharePicture(const std::filesystem::path& pFile) override;
};

// The result of blending a vignette over a picture: base × (1 − a²) + (v.rgb × a, a²) with the
// vignette rescaled bilinearly to the base's size.
Picture CombineTextures(const Picture& pBase, const Picture& pVignette);
// Bilinear resize of a picture.
Picture resizeBilinear(const Picture& pSource, int pWidth, int pHeight);

// Writes the picture as PNG (or JPEG for ShareScreenshot); false with a log line on failure.
bool writePicturePng(const std::filesystem::path& pPath, const Picture& pPicture);
bool writePictureJpeg(const std::filesystem::path& pPath, const Picture& pPicture, int pQuality = 90);

// The screenshot share: the screenshot with the vignette, written as "Pictures/sharedScreenshot.jpg"
// under the data folder and handed to the platform's share. Errors are logged as
// "ShareScreenshot aborded => " followed by the reason.
bool ShareScreenshot(const Picture& pScreenshot, const Picture& pVignette, const std::filesystem::path& pDataFolder);

class shareOnSocialMedia : public engine::Component {
 public:
  static constexpr const char* SHARE_FOLDER = "myGridoraImageToShare";

  bool isTakingScreenshot = false;
  int screenshotCount = 0;
  engine::Ref<engine::GameObject> shareButton, OkButton, restartButton, rotateButton;
  bool needToShowBackRotateButton = false;
  bool needToShowBackRestartButton = false;
  bool isSpecialScene = false;
  engine::Ref<engine::ui::Image> whiteFilter;
  bool isFlashing = false;
  float flashSpeed = 5.0f;
  engine::Color flashColour = engine::Color::white();

  // Where the pictures go (the persistent data folder).
  std::filesystem::path dataFolder;
  // The draw of the file number in [0, 999]; replaceable for tests.
  std::function<int()> randomNumber;

  // The share button.
  void shareTestScreenshot();
  engine::Routine sharePicture();
  // The last picture written, for the caller and tests; empty before any.
  const std::filesystem::path& lastPicture() const { return lastPicture_; }

 protected:
  void update() override;

 private:
  void restoreButtons();
  std::filesystem::path lastPicture_;
};

}  // namespace game
