// The operating system's services as the engine's bridge reaches them on a phone: system toasts
// and the share sheet for a picture through the app's file provider. The Android app registers
// its implementation at start-up; elsewhere there is none.
#pragma once

#include <string>

namespace game {

// What a picture share asks of Android, as plain data.
struct ShareIntent {
  static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
  static constexpr const char* EXTRA_INITIAL_INTENTS = "android.intent.extra.EXTRA_INITIAL_INTENTS";

  std::string action = ACTION_SEND;
  std::string type = "image/*";
  // The file to share; its content address comes from the file provider of this authority.
  std::string filePath;
  std::string fileProviderAuthority;
  // The stream extra is attached only when the file exists.
  bool attachStream = false;
  bool grantReadPermission = true;
  std::string chooserTitle;
  // The chooser also gets the intent under EXTRA_INITIAL_INTENTS.
  bool intentAsInitialIntent = true;
};

class IOsBridge {
 public:
  virtual ~IOsBridge() = default;
  // The app's package name ("org.gridora.game").
  virtual std::string packageName() const = 0;
  // Starts the chooser from the current activity; false when it could not.
  virtual bool startShare(const ShareIntent& pIntent) = 0;
  // A long system toast, shown on the activity's interface thread.
  virtual void makeToast(const std::string& pMessage) = 0;

  // The registered bridge, or null (desktop, headless).
  static IOsBridge* current();
  static void setCurrent(IOsBridge* pBridge);
};

// The intent for sharing one picture file.
ShareIntent pictureShareIntent(const std::string& pFilePath, const std::string& pPackageName, bool pFileExists);

}  // namespace game
