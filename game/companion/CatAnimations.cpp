// Clips of the cat's moods and the setters that carry pose values to the layers.
#include "game/companion/CatAnimations.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/companion/CatAvatar.h"

namespace game {
namespace {

// Builds the animator controller that moves the cat's layers through its moods. A clip is a set of
// key tracks over the pose values listed here, and each track passes its value to setter, which
// writes it to the avatar's transforms. Values a clip does not give are held at rest, so each mood
// fully replaces the one before. Triggers lead into most states, and the one-shot moods fall back
// to idle when they end. The tracks keep a reference to the avatar, which must therefore outlive
// the controller.
enum Pose : int { ROOT_Y, ROOT_SX, ROOT_SY, HEAD_ROT, HEAD_X, HEAD_Y, EYE_SY, EYE_Y, MOUTH_S, EAR_ROT, BODY_SY, POSE_COUNT };
// Indexed by Pose, so the order must match the enum: scales rest at 1, offsets and rotations at 0.
// A new pose value without an entry here would silently rest at 0, which flattens a layer if it is
// a scale.
constexpr std::array<float, POSE_COUNT> REST = {0, 1, 1, 0, 0, 0, 1, 0, 1, 0, 1};

using Keys = std::vector<engine::AnimationTrack::Key>;
using Curves = std::vector<std::pair<Pose, Keys>>;

engine::GameObject* objectOf(engine::ui::Image* pImage) { return pImage != nullptr ? &pImage->gameObject() : nullptr; }

// Positions are offsets from a rest place, while scales and rotations are set as they come. Layers
// the avatar lacks are skipped.
void setter(CatAvatar& cat, Pose pose, float v) {
  auto scaleY = [](engine::GameObject* o, float s) {
    if (o != nullptr) o->transform().localScale.y = s;
  };
  switch (pose) {
    // Added to the avatar's initial position, so a jump lands where the cat stood.
    case ROOT_Y: cat.transform().anchoredPosition.y = cat.initialPosition.y + v; break;
    case ROOT_SX: cat.transform().localScale.x = v; break;
    case ROOT_SY: cat.transform().localScale.y = v; break;
    case HEAD_ROT:
      if (cat.headGroup != nullptr) cat.headGroup->transform().localRotation = v;
      break;
    case HEAD_X:
    case HEAD_Y:
      if (cat.headGroup != nullptr) {
        // The group's rest offset comes from its pivot (see the prefab); keep it.
        engine::RectTransform& t = cat.headGroup->transform();
        // A pivot of 0.2 on a group 300 high gives a rest offset of (0.2 - 0.5) * 300 = -90; a nod
        // of -10 then puts the group at -100. Writing v alone would make the head jump by those
        // 90.
        const engine::Vec2 rest{(t.pivot.x - 0.5f) * t.sizeDelta.x, (t.pivot.y - 0.5f) * t.sizeDelta.y};
        if (pose == HEAD_X) t.anchoredPosition.x = rest.x + v;
        else t.anchoredPosition.y = rest.y + v;
      }
      break;
    case EYE_SY:
      scaleY(objectOf(cat.eyeL), v);
      scaleY(objectOf(cat.eyeR), v);
      break;
    case EYE_Y:
      for (engine::ui::Image* eye : {cat.eyeL, cat.eyeR}) {
        if (eye == nullptr) continue;
        engine::RectTransform& t = eye->transform();
        // The same offset from the pivot as for the head, worked out per eye because their sizes
        // and pivots may differ.
        t.anchoredPosition.y = (t.pivot.y - 0.5f) * t.sizeDelta.y + v;
      }
      break;
    case MOUTH_S:
      // The width changes half as much as the height: 1.7 opens the mouth to 1.35 by 1.7, and 0.7
      // closes it to 0.85 by 0.7.
      if (engine::GameObject* m = objectOf(cat.mouth)) m->transform().localScale = {1.0f + (v - 1.0f) * 0.5f, v};
      break;
    case EAR_ROT:
      if (engine::GameObject* e = objectOf(cat.earL)) e->transform().localRotation = v;
      // The right ear turns the opposite way, so one value moves both ears as mirror images.
      if (engine::GameObject* e = objectOf(cat.earR)) e->transform().localRotation = -v;
      break;
    case BODY_SY: scaleY(objectOf(cat.body), v); break;
    case POSE_COUNT: break;
  }
}

// Turns the given curves into tracks, then fills in the pose values they left out. The curves are
// this function's own copy, so their keys can be moved out.
std::shared_ptr<const engine::AnimationClip> clip(CatAvatar& cat, const char* name, float length, bool loop, Curves curves) {
  auto c = std::make_shared<engine::AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  std::array<bool, POSE_COUNT> given{};
  for (auto& [pose, keys] : curves) {
    given[pose] = true;
    engine::AnimationTrack t;
    t.keys = std::move(keys);
    // The pose is copied into the closure because the curves are gone once this function returns;
    // the avatar is held by reference.
    t.apply = [&cat, pose = pose](float v) { setter(cat, pose, v); };
    c->tracks.push_back(std::move(t));
  }
  // Without blending, every clip writes every pose value, so nothing of an earlier mood stays.
  for (int p = 0; p < POSE_COUNT; ++p) {
    if (given[static_cast<std::size_t>(p)]) continue;
    engine::AnimationTrack t;
    // A single key at time 0 holds the rest value for the whole clip.
    t.keys = {{0.0f, REST[static_cast<std::size_t>(p)]}};
    t.apply = [&cat, pose = static_cast<Pose>(p)](float v) { setter(cat, pose, v); };
    c->tracks.push_back(std::move(t));
  }
  return c;
}

}  // namespace

// Gives at once the pose that the "stop" clip holds, without needing the animator.
void applyCatRestPose(CatAvatar& pCat) {
  for (int p = 0; p < POSE_COUNT; ++p) setter(pCat, static_cast<Pose>(p), REST[static_cast<std::size_t>(p)]);
}

std::shared_ptr<engine::AnimatorController> makeCatController(CatAvatar& cat) {
  auto g = std::make_shared<engine::AnimatorController>();
  auto state = [&](const char* name, std::shared_ptr<const engine::AnimationClip> c) {
    g->states.push_back({name, std::move(c), 1.0f});
  };
  // The eyes stay open for three seconds, shut to a tenth of their height by 3.08 and are open
  // again at 3.18. The last key matches idle's length of 4, which makes one blink per loop.
  const Keys blink = {{0, 1}, {3.0f, 1}, {3.08f, 0.1f}, {3.18f, 1}, {4, 1}};
  // In the looping clips each curve ends on the value it began with, so the loop shows no jump.
  // Keep this when changing keys.
  state("idle", clip(cat, "idle", 4.0f, true,
                     {{BODY_SY, {{0, 1}, {2, 1.025f}, {4, 1}}},
                      {HEAD_ROT, {{0, 0}, {2, 1.5f}, {4, 0}}},
                      {HEAD_Y, {{0, 0}, {2, -2}, {4, 0}}},
                      {EYE_SY, blink}}));
  // Single keys hold the eyes nearly shut, the ears turned and the mouth small, while the head and
  // body breathe in the same three seconds.
  state("sleep", clip(cat, "sleep", 3.0f, true,
                      {{EYE_SY, {{0, 0.08f}}},
                       {HEAD_ROT, {{0, 6}, {1.5f, 7.5f}, {3, 6}}},
                       {HEAD_Y, {{0, -14}, {1.5f, -18}, {3, -14}}},
                       {BODY_SY, {{0, 1}, {1.5f, 1.035f}, {3, 1}}},
                       {EAR_ROT, {{0, 7}}},
                       {MOUTH_S, {{0, 0.8f}}}}));
  // The cat flattens and widens at 0.05 before the leap, stretches at its top (46 units, at 0.2)
  // and flattens again on landing at 0.4. The height, width and jump curves share these times and
  // have to be changed together.
  state("happy", clip(cat, "happy", 0.9f, false,
                      {{ROOT_Y, {{0, 0}, {0.2f, 46}, {0.4f, 0}, {0.55f, 14}, {0.7f, 0}}},
                       {ROOT_SY, {{0, 1}, {0.05f, 0.9f}, {0.2f, 1.06f}, {0.4f, 0.92f}, {0.5f, 1}}},
                       {ROOT_SX, {{0, 1}, {0.05f, 1.08f}, {0.2f, 0.96f}, {0.4f, 1.06f}, {0.5f, 1}}},
                       {EYE_SY, {{0, 1}, {0.1f, 0.3f}, {0.7f, 0.3f}, {0.9f, 1}}},
                       {MOUTH_S, {{0, 1}, {0.1f, 1.4f}, {0.7f, 1.4f}, {0.9f, 1}}},
                       {EAR_ROT, {{0, 0}, {0.2f, -8}, {0.5f, 0}}}}));
  state("angry", clip(cat, "angry", 1.2f, false,
                      {{HEAD_ROT, {{0, 0}, {0.1f, -7}, {0.2f, 7}, {0.3f, -7}, {0.4f, 7}, {0.5f, -4}, {0.6f, 0}}},
                       {EAR_ROT, {{0, 0}, {0.15f, 24}, {1.0f, 24}, {1.2f, 0}}},
                       {EYE_SY, {{0, 1}, {0.1f, 0.5f}, {1.0f, 0.5f}, {1.2f, 1}}},
                       {MOUTH_S, {{0, 1}, {0.1f, 0.7f}, {1.0f, 0.7f}, {1.2f, 1}}},
                       {ROOT_SX, {{0, 1}, {0.1f, 1.05f}, {0.3f, 1}}}}));
  state("distract", clip(cat, "distract", 1.0f, false,
                         {{HEAD_X, {{0, 0}, {0.2f, -16}, {0.7f, -16}, {1, 0}}},
                          {HEAD_ROT, {{0, 0}, {0.2f, 8}, {0.7f, 8}, {1, 0}}},
                          {EYE_Y, {{0, 0}, {0.2f, 4}, {0.7f, 4}, {1, 0}}}}));
  // One clip serves both speaking states; they differ only in name and trigger.
  const auto speakClip = clip(cat, "speakShort", 0.9f, false,
                              {{MOUTH_S, {{0, 1}, {0.12f, 1.35f}, {0.25f, 0.9f}, {0.37f, 1.35f}, {0.5f, 0.9f}, {0.62f, 1.3f}, {0.75f, 1}}},
                               {HEAD_ROT, {{0, 0}, {0.3f, 2.5f}, {0.75f, 0}}}});
  state("speak", speakClip);
  state("speakShort", speakClip);
  state("custom0", clip(cat, "custom0", 0.6f, false,
                        {{ROOT_SY, {{0, 1}, {0.08f, 0.86f}, {0.25f, 1.08f}, {0.4f, 0.97f}, {0.55f, 1}}},
                         {ROOT_SX, {{0, 1}, {0.08f, 1.1f}, {0.25f, 0.95f}, {0.4f, 1.02f}, {0.55f, 1}}},
                         {EYE_SY, {{0, 1}, {0.05f, 0.1f}, {0.3f, 0.1f}, {0.4f, 1}}}}));
  state("custom1", clip(cat, "custom1", 0.9f, false,
                        {{EAR_ROT, {{0, 0}, {0.1f, -12}, {0.2f, 10}, {0.3f, -12}, {0.4f, 10}, {0.5f, 0}}},
                         {HEAD_ROT, {{0, 0}, {0.2f, -6}, {0.6f, -6}, {0.9f, 0}}},
                         {MOUTH_S, {{0, 1}, {0.2f, 1.3f}, {0.6f, 1.3f}, {0.9f, 1}}}}));
  // The mouth opens widest at 0.25 and 0.75, with the head lowest at the same moments. No trigger
  // below leads to this state or to CAT_ANIMATION_RANDOM; the controller only gives them their way
  // back to idle.
  state(CAT_ANIMATION_EAT, clip(cat, CAT_ANIMATION_EAT, 1.0f, false,
                                {{MOUTH_S, {{0, 1}, {0.25f, 1.7f}, {0.5f, 0.7f}, {0.75f, 1.7f}, {1, 1}}},
                                 {HEAD_Y, {{0, 0}, {0.25f, -10}, {0.5f, 0}, {0.75f, -10}, {1, 0}}},
                                 {EYE_SY, {{0, 1}, {0.2f, 0.4f}, {0.8f, 0.4f}, {1, 1}}}}));
  // The mouth is held at 0.8 to the end and returns to 1 only when idle writes its own rest value.
  state("badOnce", clip(cat, "badOnce", 1.0f, false,
                        {{HEAD_Y, {{0, 0}, {0.2f, -18}, {0.8f, -18}, {1, 0}}},
                         {HEAD_ROT, {{0, 0}, {0.3f, -5}, {0.4f, 5}, {0.5f, -5}, {0.6f, 0}}},
                         {EAR_ROT, {{0, 0}, {0.2f, 26}, {0.8f, 26}, {1, 0}}},
                         {EYE_SY, {{0, 1}, {0.2f, 0.7f}, {0.8f, 0.7f}, {1, 1}}},
                         {MOUTH_S, {{0, 0.8f}}}}));
  state("hypothese", clip(cat, "hypothese", 3.0f, true,
                          {{HEAD_ROT, {{0, 9}, {1.5f, 11}, {3, 9}}},
                           {EYE_Y, {{0, 5}}},
                           {EYE_SY, {{0, 0.9f}, {2.0f, 0.9f}, {2.08f, 0.1f}, {2.16f, 0.9f}, {3, 0.9f}}}}));
  // With no curves given, every pose value is held at rest.
  state("stop", clip(cat, "stop", 0.1f, false, {}));
  state("equip", clip(cat, "equip", 0.8f, false,
                      {{ROOT_SX, {{0, 1}, {0.1f, 1.15f}, {0.25f, 0.92f}, {0.4f, 1.05f}, {0.55f, 1}}},
                       {ROOT_SY, {{0, 1}, {0.1f, 1.12f}, {0.25f, 0.94f}, {0.4f, 1.04f}, {0.55f, 1}}},
                       {ROOT_Y, {{0, 0}, {0.1f, 20}, {0.3f, 0}}},
                       {EYE_SY, {{0, 1}, {0.1f, 0.3f}, {0.6f, 0.3f}, {0.8f, 1}}}}));
  // The cat rises from 60 below its place with its eyes almost shut, and opens them once it is in
  // the air.
  state("intro", clip(cat, "intro", 1.4f, false,
                      {{ROOT_Y, {{0, -60}, {0.35f, 40}, {0.6f, 0}, {0.8f, 10}, {1.0f, 0}}},
                       {HEAD_ROT, {{0, 0}, {0.6f, 0}, {0.8f, -6}, {1.0f, 6}, {1.2f, 0}}},
                       {EYE_SY, {{0, 0.1f}, {0.4f, 0.1f}, {0.5f, 1}}}}));
  state(CAT_ANIMATION_RANDOM, clip(cat, CAT_ANIMATION_RANDOM, 1.0f, false,
                                   {{ROOT_Y, {{0, 0}, {0.3f, 70}, {0.6f, 0}}},
                                    {ROOT_SY, {{0, 1}, {0.1f, 0.85f}, {0.3f, 1.1f}, {0.6f, 0.9f}, {0.75f, 1}}}}));
  // The cat stands still in its rest pose until a first trigger arrives.
  g->defaultState = "stop";
  // Starting at 0, the "custom" trigger plays custom0 unless another index is set first.
  g->ints["customIndex"] = 0;
  g->bools["duringCusto"] = false;

  using K = engine::AnimatorCondition::Kind;
  // Names no source state, unlike the returns to idle below, so the trigger is not tied to the
  // mood the cat is in.
  auto onTrigger = [&](const char* trigger, const char* to, bool toSelf) {
    engine::AnimatorTransition t;
    t.to = to;
    t.conditions.push_back({K::Trigger, trigger, 0});
    t.canTransitionToSelf = toSelf;
    g->transitions.push_back(std::move(t));
  };
  // Repeating the trigger of one of these does not restart it, so a sleeping cat told to sleep
  // again breathes on evenly.
  for (const char* name : {"idle", "sleep", "hypothese", "stop", "intro"}) onTrigger(name, name, false);
  // These are short reactions and start over when triggered again, even halfway through.
  for (const char* name : {"happy", "angry", "distract", "speak", "speakShort", "badOnce", "equip"}) onTrigger(name, name, true);
  for (int i = 0; i < 2; ++i) {
    engine::AnimatorTransition t;
    t.to = i == 0 ? "custom0" : "custom1";
    t.conditions.push_back({K::Trigger, "custom", 0});
    // Both conditions must hold: index 0 leads to custom0 and 1 to custom1, while any other index
    // matches neither.
    t.conditions.push_back({K::Equals, "customIndex", i});
    t.canTransitionToSelf = true;
    g->transitions.push_back(std::move(t));
  }
  // Each one-shot state returns to idle after one full play, happy after 0.9 seconds for example.
  // The states left out (idle, sleep, hypothese and stop) last until a trigger ends them. A new
  // one-shot state has to be added here, or it would stay on its last pose.
  for (const char* name : {"happy", "angry", "distract", "speak", "speakShort", "badOnce", "equip", "intro", "custom0",
                           "custom1", CAT_ANIMATION_EAT, CAT_ANIMATION_RANDOM}) {
    engine::AnimatorTransition t;
    t.from = name;
    t.to = "idle";
    t.hasExitTime = true;
    t.exitTime = 1.0f;
    g->transitions.push_back(std::move(t));
  }
  return g;
}

}  // namespace game
