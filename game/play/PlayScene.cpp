// The play screen's objects and their wiring (what an editor scene would hold for level play).
#include "game/play/PlayScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/Images.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/catalogue/LanguageManager.h"
#include "game/play/Game.h"
#include "game/play/PaintThumbnail.h"
#include "game/play/PlayWidgets.h"
#include "game/play/RandomScreen.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/BoardScene.h"
#include "game/puzzle/BonusTimer.h"
#include "game/puzzle/HypothesisMode.h"
#include "game/puzzle/MagicBrush.h"
#include "game/puzzle/MagicCoin.h"
#include "game/screens/IScreensManager.h"
#include "game/screens/PlayPopupsHooks.h"
#include "game/screens/PlayScreensHooks.h"
#include "game/sound/SoundElement.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Image;
using SpritePtr = std::shared_ptr<engine::render::Sprite>;

// The same bars as the board's scene: together they leave the board its tallest shape's room.
constexpr float TOP_BAR_HEIGHT = 96.0f;
// Space left at the bottom of the screen for the pencils. The tool bar's position is worked out
// from it: 150 + 80 / 2 = 190 units above the bottom anchor.
constexpr float PENCIL_BANNER_HEIGHT = 150.0f;
// Lower than the buttons it carries: a 100 unit tool centred on the 80 unit bar sticks out 10
// units above and below, and the 116 unit magic brush 18.
constexpr float TOOL_BAR_HEIGHT = 80.0f;
// Tool buttons stay 44 px targets on a 540 px wide screen.
constexpr float TOOL_SIZE = 100.0f;

const engine::Color INK{0.18f, 0.18f, 0.22f, 1.0f};
const engine::Color PAPER{1.0f, 0.98f, 0.94f, 1.0f};

// Adds a picture that ignores touches unless hits is set, so decorations don't take presses meant
// for the control beneath them. A null sprite leaves a plain coloured rectangle with no aspect to
// keep. Callers adjust the returned image when they need another fit.
Image* image(GameObject& o, const SpritePtr& sprite, engine::Color color = engine::Color::white(), bool hits = false) {
  auto* img = o.addComponent<Image>();
  img->sprite = sprite;
  img->color = color;
  img->raycastTarget = hits;
  img->preserveAspect = sprite != nullptr;
  return img;
}

GameObject* rect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  return engine::ui::createRect(parent, name, anchor, position, size);
}

// The lookup happens while the screen is being built, so a label keeps that language's words until
// something writes to it again.
std::string text(std::string_view key) { return LanguageManager::Instance().getString(key); }

// A pressable icon on a round backing.
GameObject* iconControl(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, float size,
                        const SpritePtr& backing, const SpritePtr& icon) {
  GameObject* o = rect(parent, name, anchor, position, {size, size});
  // The backing takes the touches for the whole control; the icon above it is created without
  // hits.
  image(*o, backing, PAPER, true);
  // The inset grows with the control so that the icon keeps its proportions: a size of 100 gives
  // 18 on each side.
  GameObject* picture = engine::ui::createStretched(*o, "Icon", size * 0.18f);
  image(*picture, icon);
  return o;
}

// Effects on a cell: a picture that pops and fades; the emitter carries the particle settings.
engine::Prefab effect(const SpritePtr& sprite, float size, engine::Color color, bool pulse) {
  // Everything is captured by value because the prefab runs later, when the building function's
  // locals are gone. The shared pointer keeps the sprite alive as long as the prefab exists.
  return [sprite, size, color, pulse](GameObject& o) {
    o.transform().sizeDelta = {size, size};
    image(o, sprite, color);
    engine::ParticleSettings settings;
    settings.duration = 1.0f;
    // A pulsing effect is a lasting hint, so its particles loop; the others are set for a single
    // one second run.
    settings.looping = pulse;
    settings.playOnAwake = false;
    o.addComponent<engine::ParticleEmitter>(settings);
  };
}

// Spawned effects animate themselves when they come out of their pool.
class EffectAnimation : public engine::Component, public engine::PoolListener {
 public:
  bool pulse = false;
  void onSpawnFromPool() override { animate(); }

 protected:
  void onEnable() override { animate(); }

 private:
  // Reached both when the object is enabled and when it comes out of the pool, so it has to be
  // harmless when run twice in a row.
  void animate() {
    GameObject* o = &gameObject();
    // Ends a tween still running from the previous use; otherwise two tweens would fight over the
    // same scale.
    engine::tween::kill(o);
    // A reused object still has the scale its last animation ended on, so the start value is set
    // again each time.
    o->transform().localScale = {0.2f, 0.2f};
    if (pulse) {
      // OutBack overshoots a little and then settles at full size, where the hint stays.
      engine::tween::scale(o, Vec2{1.0f, 1.0f}, 0.3).setEase(engine::Ease::OutBack);
    } else {
      // Grows past its nominal size: a 110 unit effect goes from 22 to 154 units in 0.6 seconds.
      engine::tween::scale(o, Vec2{1.4f, 1.4f}, 0.6).setEase(engine::Ease::OutQuad);
    }
  }
};

// Runs the plain effect first and then adds the animation, so the picture and the emitter are
// already on the object when the animation component arrives.
engine::Prefab animatedEffect(const SpritePtr& sprite, float size, engine::Color color, bool pulse) {
  engine::Prefab base = effect(sprite, size, color, pulse);
  return [base, pulse](GameObject& o) {
    base(o);
    o.addComponent<EffectAnimation>()->pulse = pulse;
  };
}

engine::Prefab bonusTimerPrefab(const SpritePtr& face, const SpritePtr& hand) {
  return [face, hand](GameObject& o) {
    o.transform().sizeDelta = {70.0f, 70.0f};
    image(o, face);
    auto* timer = o.addComponent<MagicTimer>();
    // The hand and the label are created inside the prefab, so each spawned timer turns and writes
    // its own children and not those of another instance.
    GameObject* handObject = engine::ui::createStretched(o, "Hand", 8.0f);
    image(*handObject, hand);
    timer->rotationIndicator = handObject;
    GameObject* label = engine::ui::createStretched(o, "Text");
    timer->timerText = engine::ui::addText(*label, "", 30.0f, INK);
  };
}

engine::Prefab paintDropPrefab(const SpritePtr& sprite) {
  return [sprite](GameObject& o) {
    o.transform().sizeDelta = {90.0f, 90.0f};
    image(o, sprite);
    engine::ParticleSettings settings;
    settings.playOnAwake = false;
    settings.looping = false;
    o.addComponent<engine::ParticleEmitter>(settings);
    // Added last: paintdrop looks up the Image when it wakes and the emitter when it is
    // initialised, so both must already be on the object.
    o.addComponent<paintdrop>();
  };
}

// Runs the play screen without the screen manager and the popup manager: the canvas size and
// group for the board, a hypothesis question with two buttons, the pause resumed by a tap, and
// leaving a level replays it.
class StandalonePlay : public engine::Component, public IScreensManager, public IPlayScreens, public IPlayPopups {
 public:
  engine::ui::Canvas* canvas = nullptr;
  GameObject* question = nullptr;
  GameObject* pausePanel = nullptr;
  // The level most recently launched, kept so that leaving it can start it again.
  LevelStructClass lastLevel;

  std::int32_t currentPaintingGroup() const override {
    // The interface makes this method const while the catalogue getter needs a non-const object,
    // hence the cast. Without a catalogue the group is 0.
    PaintingsSO* c = const_cast<StandalonePlay*>(this)->IPlayScreens::currentCatalogue();
    return c != nullptr ? static_cast<std::int32_t>(c->paintingGroup) : 0;
  }
  // Without a canvas the reference size is returned, so layout code still gets usable dimensions.
  Vec2 canvasSize() const override { return canvas != nullptr ? canvas->size() : Vec2{1080.0f, 1920.0f}; }

  void LaunchLevel(int pPaintingId, const LevelStructClass& pLevel, float pDelay, bool pIsRandom) override {
    // Remembered before the launch is handed to the base class. On a replay pLevel refers to
    // lastLevel itself, so this assigns the object to itself.
    lastLevel = pLevel;
    IPlayScreens::LaunchLevel(pPaintingId, pLevel, pDelay, pIsRandom);
  }
  void showLevelSelection(PaintingsSO*, int pPaintingId, int) override {
    // The column count tells whether there is a level to replay; with zero columns the call does
    // nothing. A replay starts after 0.5 and is never marked as random.
    if (lastLevel.numberOfColumns > 0) LaunchLevel(pPaintingId, lastLevel, 0.5f, false);
  }

  bool displayPopupHypothese(const std::string&) override { return show(question); }
  bool displayPause(const std::string&) override { return show(pausePanel); }
  // Hides whichever panel is up, and may be called when neither is open or before the panels have
  // been attached.
  void closePopup() override {
    if (question != nullptr) question->setActive(false);
    if (pausePanel != nullptr) pausePanel->setActive(false);
  }
  bool isPopupOpen() override {
    return (question != nullptr && question->activeSelf()) || (pausePanel != nullptr && pausePanel->activeSelf());
  }

 protected:
  void awake() override {
    // Registered on waking, and buildPlayScreen adds this component first, so the hooks are in
    // place before the controller and the board are created.
    IScreensManager::instance = this;
    IPlayScreens::set(this);
    IPlayPopups::set(this);
  }
  void onDestroy() override {
    // Each hook is cleared only if it still points here, so destroying this object doesn't remove
    // a replacement that registered itself in the meantime.
    if (IScreensManager::instance == this) IScreensManager::instance = nullptr;
    if (&IPlayScreens::get() == this) IPlayScreens::set(nullptr);
    if (&IPlayPopups::get() == this) IPlayPopups::set(nullptr);
  }

 private:
  bool show(GameObject* pPanel) {
    // One panel at a time: a request made while either is open is refused, and false tells the
    // caller that nothing was shown.
    if (pPanel == nullptr || isPopupOpen()) return false;
    pPanel->setActive(true);
    return true;
  }
};

// Returns the full-screen cover, which is what callers switch on and off; the contents go into its
// child named Panel, which they fetch with find.
GameObject* dimmedPanel(GameObject& parent, const std::string& name, Vec2 size, const SpritePtr& panel) {
  GameObject* cover = engine::ui::createStretched(parent, name);
  // The cover takes touches, so the controls behind an open panel can't be pressed. It has no
  // sprite and draws as half-transparent black.
  image(*cover, nullptr, engine::Color{0.0f, 0.0f, 0.0f, 0.5f}, true);
  GameObject* box = rect(*cover, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  auto* img = image(*box, panel, PAPER);
  img->type = Image::Type::Sliced;
  // The image helper turned this on because there is a sprite; a sliced frame has to stretch to
  // the requested size instead.
  img->preserveAspect = false;
  return cover;
}

}  // namespace

Game* buildPlayScreen(GameObject& pCanvas, engine::render::PictureLibrary& pPictures, const PlayScreenOptions& pOptions) {
  auto ui = [&](const std::string& name) { return pPictures.sprite("sprites/ui/" + name + ".png"); };
  auto boardArt = [&](const std::string& name) { return pPictures.sprite("sprites/board/" + name + ".png"); };
  const SpritePtr round = ui("widgets/button_round");

  StandalonePlay* standalone = nullptr;
  if (pOptions.standalone) {
    // Created before everything else so that its hooks are registered by the time the other pieces
    // wake.
    GameObject* holder = pCanvas.createChild("StandalonePlay");
    standalone = holder->addComponent<StandalonePlay>();
    standalone->canvas = pCanvas.getComponent<engine::ui::Canvas>();
  }

  // The controller exists before the board so that the board's pieces find it when they wake.
  GameObject* gameObject = pCanvas.createChild("Game");
  // Kept inactive while its fields are filled in below; the matching activation is the last step
  // of this function.
  gameObject->setActive(false);
  Game* game = gameObject->addComponent<Game>();

  const BoardArt art = BoardArt::load(pPictures);
  game->numberSpritesList = art.digits;
  Board* board = buildBoardScene(pCanvas, art);
  game->board = board;
  // The board scene must already exist, as it supplies the PlayScreen object that the bars, the
  // drops and the panels are attached to.
  GameObject* screen = pCanvas.find("PlayScreen");
  GameObject& boardObject = board->gameObject();

  auto* coins = boardObject.addComponent<MagicCoins>();
  coins->board = board;
  const SpritePtr coinSprite = boardArt("magic_coin");
  // The hint is the one effect here with pulse set: it stays at full size with looping particles,
  // while the hit, miss and coin effects play once.
  coins->goldCoinHint = animatedEffect(coinSprite, 60.0f, engine::Color::white(), true);
  coins->goldCoinOK = animatedEffect(pPictures.sprite("sprites/particles/sparkle.png"), 110.0f, engine::Color::white(), false);
  coins->goldCoinMissed = animatedEffect(pPictures.sprite("sprites/particles/pouf.png"), 110.0f, engine::Color::white(), false);
  coins->coinGFX = animatedEffect(pPictures.sprite("sprites/particles/coin.png"), 80.0f, engine::Color::white(), false);
  coins->bonusTimerTemplate = bonusTimerPrefab(boardArt("timer"), boardArt("timer_hand"));
  game->coins = coins;

  auto* hypothesis = boardObject.addComponent<BoardHypothesis>();
  hypothesis->board = board;
  // Shared with the controller now; the two buttons this mode works with are handed over further
  // down, once they exist.
  game->hypothesis = hypothesis;

  // Top bar: the clock on the left, the coin counter and the pause button on the right.
  GameObject* top = engine::ui::createRect(*screen, "TopUI", {0.5f, 1.0f}, {0.0f, -TOP_BAR_HEIGHT / 2.0f},
                                           {1080.0f, TOP_BAR_HEIGHT});
  game->topUI = top;
  GameObject* clockIcon = rect(*top, "ClockIcon", {0.0f, 0.5f}, {60.0f, 0.0f}, {70.0f, 70.0f});
  image(*clockIcon, ui("icons/timer"));
  // The bar takes the selected pencil's colour, so its numbers sit on pills of their own.
  const SpritePtr pill = ui("widgets/button_pill");
  GameObject* clockPill = rect(*top, "ClockPill", {0.0f, 0.5f}, {210.0f, 0.0f}, {190.0f, 76.0f});
  // The pill is stretched to its box, so the helper's aspect setting is undone.
  image(*clockPill, pill, PAPER)->preserveAspect = false;
  GameObject* clockText = engine::ui::createStretched(*clockPill, "Clock");
  game->timerTxt = engine::ui::addText(*clockText, "00:00", 46.0f, INK);
  // Offsets on this side count from the right edge to the centre. The icon covers 292 to 368, the
  // coin pill 145 to 285, the pause button 19 to 111 and the palette button 424 to 516, so none
  // overlap. Recheck these spans when changing a size.
  GameObject* coinIcon = rect(*top, "CoinIcon", {1.0f, 0.5f}, {-330.0f, 0.0f}, {76.0f, 76.0f});
  image(*coinIcon, ui("icons/coin"));
  GameObject* coinPill = rect(*top, "CoinsPillBack", {1.0f, 0.5f}, {-215.0f, 0.0f}, {140.0f, 76.0f});
  image(*coinPill, pill, PAPER)->preserveAspect = false;
  GameObject* coinText = engine::ui::createStretched(*coinPill, "CoinsPill");
  engine::ui::addText(*coinText, "0", 44.0f, INK);
  // The board is given the object that holds the text, not the text component or the pill behind
  // it.
  board->coinsPill = coinText;
  GameObject* pauseButton = iconControl(*top, "Pause_Bt", {1.0f, 0.5f}, {-65.0f, 0.0f}, 92.0f, round, ui("icons/pause"));
  // The listener holds a plain pointer, so the controller must live as long as the button. Both
  // sit under the same canvas.
  pauseButton->addComponent<engine::ui::Button>()->onClick.addListener([game] { game->Pause(); });
  // The board's background colour cycle.
  GameObject* backgroundButton =
      iconControl(*top, "Background_Bt", {1.0f, 0.5f}, {-470.0f, 0.0f}, 92.0f, round, ui("icons/palette"));
  backgroundButton->addComponent<engine::ui::Button>()->onClick.addListener([board] { board->SwitchBackgroundColor(); });

  // Tool bar above the pencils: undo, hypothesis, magic brush.
  GameObject* tools = engine::ui::createRect(*screen, "ToolBar", {0.5f, 0.0f},
                                             {0.0f, PENCIL_BANNER_HEIGHT + TOOL_BAR_HEIGHT / 2.0f}, {1080.0f, TOOL_BAR_HEIGHT});
  game->buttonsBg = tools;
  GameObject* undo = iconControl(*tools, "Undo_Bt", {0.5f, 0.5f}, {-260.0f, 0.0f}, TOOL_SIZE, round, ui("icons/undo"));
  undo->addComponent<engine::ui::Button>()->onClick.addListener([game] { game->Undo(); });
  game->btUndo = undo;

  GameObject* hypo = iconControl(*tools, "Hypothese_Bt", {0.5f, 0.5f}, {0.0f, 0.0f}, TOOL_SIZE, round, ui("icons/hypothesis"));
  auto* hypoToggle = hypo->addComponent<engine::ui::Toggle>();
  addClickSound(*hypo);
  auto* btHypothese = hypo->addComponent<BtHypothese>();
  btHypothese->image = hypo->getComponent<Image>();
  btHypothese->toggle = hypoToggle;
  // The same sprite the control was built with, so the off state looks just like the freshly built
  // button.
  btHypothese->spriteOff = round;
  btHypothese->spriteOn = ui("widgets/button_square");
  // The toggle's new value is passed on, so the controller can tell entering the mode from leaving
  // it.
  hypoToggle->onValueChanged.addListener([game](bool on) { game->Hypothese(on); });
  game->buttonHypothese = btHypothese;
  // The controller and the hypothesis mode refer to the same button component, so a change made
  // through one is seen by the other.
  hypothesis->buttonHypothese = btHypothese;

  GameObject* magic = rect(*tools, "Magic_Bt", {0.5f, 0.5f}, {260.0f, 0.0f}, {TOOL_SIZE + 16.0f, TOOL_SIZE + 16.0f});
  // Unlike the other tools there is no separate backing: this one image is both the touch target
  // and the picture that BtMagic is given to work with.
  auto* magicImage = image(*magic, boardArt("magic_brush_off"), engine::Color::white(), true);
  auto* magicToggle = magic->addComponent<engine::ui::Toggle>();
  addClickSound(*magic);
  GameObject* countObject = rect(*magic, "Count", {1.0f, 0.0f}, {-10.0f, 20.0f}, {70.0f, 50.0f});
  auto* count = engine::ui::addText(*countObject, "0", 36.0f, INK);
  // Placed on the same corner spot as the count, so showing both at once would draw one over the
  // other.
  GameObject* plus = rect(*magic, "Plus", {1.0f, 0.0f}, {-10.0f, 20.0f}, {50.0f, 50.0f});
  image(*plus, boardArt("plus_sign"));
  // Switched off so that BtMagic doesn't wake until all its references below are set.
  magic->setActive(false);
  auto* btMagic = magic->addComponent<BtMagic>();
  btMagic->image = magicImage;
  btMagic->toggle = magicToggle;
  btMagic->label = count;
  btMagic->plusSprite = plus;
  btMagic->spriteON = boardArt("magic_brush_on");
  btMagic->spriteOFF = boardArt("magic_brush_off");
  btMagic->spriteUnactiv = boardArt("magic_brush_disabled");
  magic->setActive(true);
  // The toggle's value is dropped: the controller gets the same call whether the toggle goes on or
  // off and has to decide from its own state.
  magicToggle->onValueChanged.addListener([game](bool) { game->HandleMagicButton(); });
  game->buttonMagic = btMagic;
  hypothesis->buttonMagic = btMagic;

  // Paint drops fly over everything but take no touches.
  GameObject* drops = engine::ui::createStretched(*screen, "PaintDrops");
  game->paintDropParent = drops;
  game->paintDropTemplate = paintDropPrefab(pPictures.sprite("sprites/particles/paint_drop.png"));

  // The victory panel.
  GameObject* win = dimmedPanel(*screen, "WinInfoPanel", {900.0f, 1200.0f}, ui("widgets/popup"));
  GameObject* winBox = win->find("Panel");
  // The level won: its name in the title band, the stars it earned under the picture.
  GameObject* title = rect(*winBox, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 110.0f});
  game->winNameTxt = engine::ui::addText(*title, text("congratulation"), 56.0f, INK);
  // Level names vary in length, so the text may shrink from 56 down to 32 to stay inside the 800
  // by 110 band.
  game->winNameTxt->bestFit = true;
  game->winNameTxt->bestFitMinSize = 32.0f;
  game->winNameTxt->bestFitMaxSize = 56.0f;
  GameObject* stars = rect(*winBox, "Stars", {0.5f, 0.5f}, {0.0f, -330.0f}, {300.0f, 100.0f});
  game->winStars = image(*stars, nullptr);
  // The helper left this off because there is no sprite yet; it is needed once a star picture is
  // assigned.
  game->winStars->preserveAspect = true;
  // File numbers start at 1 and array slots at 0: stars_1 goes into slot 0 and stars_3 into slot
  // 2. No slot stands for zero stars.
  for (int s = 1; s <= 3; ++s)
    game->winStarSprites[static_cast<std::size_t>(s - 1)] = pPictures.sprite("sprites/ui/stars/stars_" + std::to_string(s) + ".png");
  GameObject* thumb = rect(*winBox, "WinThumbnail", {0.5f, 0.5f}, {0.0f, 170.0f}, {620.0f, 620.0f});
  auto* thumbnail = thumb->addComponent<PaintThumbnail>();
  thumbnail->paintedImage = engine::Ref<Image>(image(*thumb, nullptr));
  game->winPaintThumbnail = thumb;
  // Gives the controller a way to draw a level without knowing the thumbnail class. The thumbnail
  // is held by plain pointer and must outlive this callback.
  game->drawLevelPicture = [thumbnail](const LevelStructClass& pLevel) { thumbnail->drawTexture(pLevel); };
  // Measured from the panel's centre, the picture ends at -140, this row covers -260 to -180 and
  // the stars -380 to -280. Moving one of them means checking the other two.
  GameObject* timeIcon = rect(*winBox, "TimeIcon", {0.5f, 0.5f}, {-300.0f, -220.0f}, {70.0f, 70.0f});
  image(*timeIcon, ui("icons/timer"));
  GameObject* finalTime = rect(*winBox, "FinalTime", {0.5f, 0.5f}, {-150.0f, -220.0f}, {220.0f, 80.0f});
  game->finalTimeTxt = engine::ui::addText(*finalTime, "", 52.0f, INK);
  GameObject* winCoinIcon = rect(*winBox, "CoinIcon", {0.5f, 0.5f}, {110.0f, -220.0f}, {70.0f, 70.0f});
  image(*winCoinIcon, ui("icons/coin"));
  GameObject* winCoins = rect(*winBox, "WinCoins", {0.5f, 0.5f}, {240.0f, -220.0f}, {200.0f, 80.0f});
  game->winCoinsTxt = engine::ui::addText(*winCoins, "", 52.0f, INK);
  GameObject* reward = iconControl(*winBox, "Reward_Bt", {0.5f, 0.0f}, {-160.0f, 130.0f}, 150.0f, round, ui("icons/video"));
  GameObject* next = iconControl(*winBox, "Continue_Bt", {0.5f, 0.0f}, {160.0f, 130.0f}, 150.0f, round, ui("icons/play"));
  // Must come before the panel component is added: enabling that component requests adverts and
  // hides the Continue button, which may only happen at a real victory.
  win->setActive(false);
  auto* panel = win->addComponent<WinInfoPanel>();
  // Only the references are set here; WinInfoPanel attaches its own click handlers when it starts.
  panel->BtnReward = reward->addComponent<engine::ui::Button>();
  panel->BtnContinue = next->addComponent<engine::ui::Button>();
  game->winInfoPanel = panel;

  if (standalone != nullptr) {
    GameObject* question = dimmedPanel(*screen, "HypothesisPopup", {800.0f, 500.0f}, ui("widgets/popup"));
    GameObject* box = question->find("Panel");
    GameObject* label = rect(*box, "Text", {0.5f, 1.0f}, {0.0f, -150.0f}, {700.0f, 200.0f});
    engine::ui::addText(*label, text("apply_hypo"), 44.0f, INK);
    GameObject* ok = iconControl(*box, "OK_Bt", {0.5f, 0.0f}, {-150.0f, 110.0f}, 130.0f, round, ui("icons/hypothesis_accept"));
    GameObject* no = iconControl(*box, "No_Bt", {0.5f, 0.0f}, {150.0f, 110.0f}, 130.0f, round, ui("icons/hypothesis_cancel"));
    // The answer is applied to the board before play resumes, so the player never draws on a board
    // whose hypothesis is still undecided.
    ok->addComponent<engine::ui::Button>()->onClick.addListener([game, hypothesis] {
      hypothesis->acceptHypothese();
      game->resume();
    });
    no->addComponent<engine::ui::Button>()->onClick.addListener([game, hypothesis] {
      hypothesis->cancelHypothese();
      game->resume();
    });
    // Hidden until displayPopupHypothese asks for it. If it stayed active, isPopupOpen would
    // report a popup from the start and the pause panel could not open.
    question->setActive(false);
    standalone->question = question;

    GameObject* pausePanel = dimmedPanel(*screen, "PausePopup", {700.0f, 420.0f}, ui("widgets/popup"));
    GameObject* pauseBox = pausePanel->find("Panel");
    GameObject* pauseTitle = rect(*pauseBox, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {600.0f, 110.0f});
    engine::ui::addText(*pauseTitle, text("pause_title"), 56.0f, INK);
    GameObject* play = iconControl(*pauseBox, "Resume_Bt", {0.5f, 0.0f}, {0.0f, 120.0f}, 130.0f, round, ui("icons/play"));
    play->addComponent<engine::ui::Button>()->onClick.addListener([game, standalone] {
      // Closed first, so isPopupOpen already answers false when the controller resumes.
      standalone->closePopup();
      game->resume();
    });
    pausePanel->setActive(false);
    standalone->pausePanel = pausePanel;
  }

  // Created in both modes, beside the play screen and not inside it.
  GameObject* randomHolder = pCanvas.createChild("RandomScreen");
  auto* random = randomHolder->addComponent<RandomScreen>();
  random->randomColors = {Color{0.91f, 0.30f, 0.24f, 1.0f}, Color{0.20f, 0.60f, 0.86f, 1.0f},
                          Color{0.18f, 0.80f, 0.44f, 1.0f}, Color{0.95f, 0.77f, 0.06f, 1.0f}};

  // Everything the controller refers to is now in place, so it can wake. Activating it any earlier
  // would let it run with empty fields.
  gameObject->setActive(true);
  return game;
}

}  // namespace game
