// The cat's object tree. Every layer is the whole 256-unit avatar canvas, so layers stack with
// no offsets; pivots sit where a part turns (ears at their base, the head at the neck).
#include "game/companion/CatAvatarPrefab.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/companion/BubbleTextUI.h"
#include "game/companion/CatAvatar.h"
#include "game/companion/CompanionArt.h"
#include "game/companion/ParticleImage.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

// Builds a cat as a tree of objects and hands every part to its CatAvatar component. Positions are
// written in canvas units with y down, and the helpers turn them into centre-based interface units
// with y up by way of this factor. makeCatAvatar creates a holder, then an inactive root carrying
// the component, then the layers, touch zones, emitters and optional bubble, and wakes the root
// last. Children are created from back to front, so moving a creation line changes what covers
// what. makePreviewCat runs the same path with fewer options.
constexpr float K = CatAvatar::CAT_SIZE / 256.0f;  // interface units per avatar canvas unit

// A canvas point (y down) as a pivot of the canvas rectangle.
Vec2 pivotAt(float x, float y) { return {x / 256.0f, 1.0f - y / 256.0f}; }

// A full-canvas rectangle under a parent of the same size, turning about pPivot.
GameObject* canvasRect(GameObject& pParent, const std::string& pName, Vec2 pPivot = {0.5f, 0.5f}) {
  // Moving a pivot would shift the rectangle, so the position is offset by the same amount and the
  // layer still covers its parent exactly. For the pivot at canvas point (86, 70) the offset is
  // (-42, 58) canvas units times K.
  GameObject* o = pParent.createChild(pName);
  engine::RectTransform& t = o->transform();
  t.anchorMin = t.anchorMax = {0.5f, 0.5f};
  t.sizeDelta = {CatAvatar::CAT_SIZE, CatAvatar::CAT_SIZE};
  t.pivot = pPivot;
  t.anchoredPosition = {(pPivot.x - 0.5f) * CatAvatar::CAT_SIZE, (pPivot.y - 0.5f) * CatAvatar::CAT_SIZE};
  return o;
}

engine::ui::Image* layer(CatAvatar& pCat, GameObject& pParent, CatLayer pLayer, Vec2 pPivot = {0.5f, 0.5f}) {
  GameObject* o = canvasRect(pParent, catLayerName(pLayer), pPivot);
  // The image starts without a picture; setLayer registers it with the cat under its layer key.
  // Touches are turned off because a layer spans the whole canvas and would otherwise catch
  // presses meant for the small zones.
  auto* image = engine::ui::addImage(*o, nullptr);
  image->raycastTarget = false;
  pCat.setLayer(pLayer, image);
  return image;
}

// An invisible touch area over a part, given in canvas units (y down).
engine::ui::Button* zone(GameObject& pParent, const char* pName, float x0, float y0, float x1, float y1) {
  GameObject* o = pParent.createChild(pName);
  engine::RectTransform& t = o->transform();
  t.anchorMin = t.anchorMax = {0.5f, 0.5f};
  // The corners become a size and a centre offset. TouchHat, from (70, 0) to (186, 56), is 116 by
  // 56 units, and its centre (128, 28) lands at (0, 100), all times K.
  t.sizeDelta = {(x1 - x0) * K, (y1 - y0) * K};
  t.anchoredPosition = {((x0 + x1) * 0.5f - 128.0f) * K, (128.0f - (y0 + y1) * 0.5f) * K};
  // The image has alpha 0 but is still needed: it is the graphic that receives the touch for the
  // button. A pressed scale of 1 keeps the zone from shrinking under the finger.
  auto* image = engine::ui::addImage(*o, nullptr, engine::Color(1, 1, 1, 0));
  auto* button = o->addComponent<engine::ui::Button>();
  button->targetGraphic = image;
  button->pressedScale = 1.0f;
  return button;
}

engine::ParticleEmitter* emitter(GameObject& pParent, const char* pName, Vec2 pAt, const char* pPicture,
                                 engine::ParticleSettings pSettings) {
  GameObject* o = pParent.createChild(pName);
  engine::RectTransform& t = o->transform();
  t.anchorMin = t.anchorMax = {0.5f, 0.5f};
  t.sizeDelta = {10, 10};
  // Only the position matters here, since particles spread from this point. The sleep emitter at
  // (176, 48) ends up at (48, 80) times K from the centre.
  t.anchoredPosition = {(pAt.x - 128.0f) * K, (128.0f - pAt.y) * K};
  // Forced off for every emitter whatever the caller's settings say, so that nothing shows until
  // the cat starts it. The settings came by value, so the caller's copy is untouched.
  pSettings.playOnAwake = false;
  auto* e = o->addComponent<engine::ParticleEmitter>(std::move(pSettings));
  auto* g = o->addComponent<ParticleImage>();
  g->sprite = CompanionArt::sprite(pPicture);
  return e;
}

}  // namespace

CatAvatar* makeCatAvatar(GameObject& pParent, const CatAvatarOptions& pOptions) {
  // The holder carries placement and overall scale while the root below it is free to squash and
  // turn. Code that moves the cat should use the holder, kept in rectTransformParent.
  GameObject* holder = pParent.createChild(pOptions.isMain ? "CatAvatarHolder" : "PreviewCatHolder");
  holder->transform().setFixedSize({CatAvatar::CAT_SIZE, CatAvatar::CAT_SIZE});

  GameObject* root = holder->createChild("CatAvatar");
  root->transform().stretchToParent();
  // Squash and stretch happen on the floor line.
  root->transform().pivot = pivotAt(128, 249);
  // The avatar must exist before its layers are named, so add it to an inactive object and wake
  // it once its parts are in place.
  root->setActive(false);
  root->addComponent<engine::Animator>();
  auto* cat = root->addComponent<CatAvatar>();
  cat->isMainCatavar = pOptions.isMain;
  cat->targetScale = pOptions.targetScale;
  cat->rectTransformParent = holder;

  cat->shadow = layer(*cat, *root, CatLayer::shadow);
  // The body is created before the box and the paws after it, so the cat sits in the box with its
  // paws over the edge. The group lets box and body be handled as one.
  GameObject* group = canvasRect(*root, "BoxAndBody");
  cat->boxAndBodyGroup = group;
  cat->body = layer(*cat, *group, CatLayer::body, pivotAt(128, 249));
  cat->box = layer(*cat, *group, CatLayer::box);
  cat->pawL = layer(*cat, *group, CatLayer::paw_l);
  cat->pawR = layer(*cat, *group, CatLayer::paw_r);
  // The collar hangs on the root, so it neither turns with the head nor belongs to the box and
  // body group.
  cat->collar = layer(*cat, *root, CatLayer::collar);
  // Everything that must follow the head is a child of this group, including its touch zones and
  // the sleep and love emitters. Its pivot makes all of them turn about the neck together.
  GameObject* head = canvasRect(*root, "Head", pivotAt(128, 150));
  cat->headGroup = head;
  cat->earL = layer(*cat, *head, CatLayer::ear_l, pivotAt(86, 70));
  cat->earR = layer(*cat, *head, CatLayer::ear_r, pivotAt(170, 70));
  cat->cat = layer(*cat, *head, CatLayer::head);
  cat->eyeL = layer(*cat, *head, CatLayer::eye_l, pivotAt(102, 104));
  cat->eyeR = layer(*cat, *head, CatLayer::eye_r, pivotAt(154, 104));
  cat->nose = layer(*cat, *head, CatLayer::nose, pivotAt(128, 122));
  cat->mouth = layer(*cat, *head, CatLayer::mouth, pivotAt(128, 131));
  cat->glasses = layer(*cat, *head, CatLayer::glasses);
  cat->hat = layer(*cat, *head, CatLayer::hat, pivotAt(128, 60));

  // The glasses and hat zones overlap the head zone (88 to 122 and 40 to 56 down the canvas) and
  // are created after it so that they lie on top. The listeners keep a plain pointer to the cat,
  // which sits on an ancestor of every zone.
  if (pOptions.withTouchZones) {
    zone(*root, "TouchBox", 52, 196, 204, 250)->onClick.addListener([cat] { cat->TouchBox(); });
    zone(*root, "TouchCollar", 88, 150, 168, 205)->onClick.addListener([cat] { cat->TouchCollar(); });
    zone(*head, "TouchHead", 60, 40, 196, 165)->onClick.addListener([cat] { cat->TouchCat(); });
    zone(*head, "TouchGlasses", 72, 88, 184, 122)->onClick.addListener([cat] { cat->TouchGlasses(); });
    zone(*head, "TouchHat", 70, 0, 186, 56)->onClick.addListener([cat] { cat->TouchHat(); });
  }

  // A single puff: with a rate of 0, all 16 particles come from the burst at time 0 and fade from
  // alpha 0.95 to 0.
  engine::ParticleSettings pouf;
  pouf.duration = 0.5f;
  pouf.looping = false;
  pouf.startLifetime = 0.45f;
  pouf.startLifetimeRandom = 0.2f;
  pouf.startSpeed = 320.0f;
  pouf.startSpeedRandom = 160.0f;
  pouf.startSize = 120.0f;
  pouf.startSizeRandom = 70.0f;
  pouf.rateOverTime = 0.0f;
  pouf.bursts = {{0.0f, 16}};
  pouf.shapeRadius = 70.0f;
  pouf.startColor = engine::Color(1, 1, 1, 0.95f);
  pouf.endColor = engine::Color(1, 1, 1, 0.0f);
  cat->poufParticleSystem = emitter(*root, "Pouf", {128, 150}, "sprites/particles/pouf.png", pouf);

  // One picture at once, then 0.9 a second; with a life of 2.4 s that leaves about two in view.
  // Gravity acts sideways here, bending the rising trail to the right.
  engine::ParticleSettings zzz;
  zzz.duration = 5.0f;
  zzz.looping = true;
  zzz.startLifetime = 2.4f;
  zzz.startSpeed = 55.0f;
  zzz.startSize = 46.0f;
  zzz.startSizeRandom = 26.0f;
  zzz.rateOverTime = 0.9f;
  zzz.bursts = {{0.0f, 1}};
  zzz.direction = {0.6f, 1.0f};
  zzz.spreadDegrees = 30.0f;
  zzz.gravity = {12.0f, 0.0f};
  cat->particuleZZZZ = emitter(*head, "Sleep", {176, 48}, "sprites/particles/sleep.png", zzz);

  // The rate is 0 and no burst is set here, so playing this emitter shows no hearts by itself;
  // they need an explicit emit or a changed rate.
  engine::ParticleSettings love;
  love.duration = 5.0f;
  love.looping = true;
  love.startLifetime = 1.8f;
  love.startSpeed = 90.0f;
  love.startSpeedRandom = 40.0f;
  love.startSize = 44.0f;
  love.startSizeRandom = 24.0f;
  love.rateOverTime = 0.0f;
  love.direction = {0.0f, 1.0f};
  love.spreadDegrees = 70.0f;
  love.shapeRadius = 50.0f;
  cat->loveParticle = emitter(*head, "Love", {128, 60}, "sprites/particles/heart.png", love);

  if (pOptions.withBubble) {
    // The bubble is a child of the holder, not the root, so it moves with the cat but its text is
    // not squashed along with the body.
    GameObject* bubble = holder->createChild("Bubble");
    engine::RectTransform& t = bubble->transform();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    // The pivot lies at the bottom near the left, by the tail, so the tail point stays beside the
    // head at canvas (190, 30) if the bubble is resized or scaled.
    t.pivot = {0.12f, 0.0f};
    t.anchoredPosition = {(190.0f - 128.0f) * K, (128.0f - 30.0f) * K};
    t.sizeDelta = {400, 220};
    // The picture's tail sits in its 200 px bottom border, on the left.
    // The bubble only speaks: touches go through it to the buttons of the popup it narrates.
    engine::ui::addImage(*bubble, CompanionArt::bordered("sprites/ui/widgets/bubble.png", {120, 200, 120, 120}, 250.0f),
                         engine::Color::white(), engine::ui::Image::Type::Sliced)
        ->raycastTarget = false;
    GameObject* textObject = bubble->createChild("Text");
    engine::ui::Text* text = engine::ui::addText(*textObject, "", 40, engine::Color::fromHex(0x4B3A3A));
    auto* b = bubble->addComponent<BubbleTextUI>();
    b->txt = text;
    b->realTxt = text;
    cat->bubbleTxt = b;
  }

  // Whatever the avatar reads while waking, such as its options, layers, emitters or bubble, has
  // to be assigned above this line.
  root->setActive(true);
  return cat;
}

// isMain stays false, so the holder gets the preview name. Box and body are built like the main
// cat's and switched off only after the avatar has woken, so their layers exist and can be shown
// again.
CatAvatar* makePreviewCat(GameObject& pParent, float pTargetScale) {
  CatAvatarOptions options;
  options.withBubble = false;
  options.withTouchZones = false;
  options.targetScale = pTargetScale;
  CatAvatar* cat = makeCatAvatar(pParent, options);
  cat->DisplayBoxAndBody(false);
  return cat;
}

}  // namespace game
