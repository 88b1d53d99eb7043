// What play asks of the cat avatar: its moods and its place beside the board. The avatar sets
// the instance when it is created; without one the calls do nothing.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class ICatReactions {
 public:
  virtual ~ICatReactions() = default;
  virtual void beAngry() = 0;
  virtual void BeHappyOnce() = 0;
  virtual void distract() = 0;
  // Puts the cat in its in-game corner, in front of the board's cat background.
  virtual void moveToGameCorner(engine::GameObject* pCatBackground) = 0;

  inline static ICatReactions* instance = nullptr;
};

}  // namespace game
