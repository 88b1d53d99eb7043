// Pointer routing: down/up/click to the object under the pointer or its nearest ancestor that
// handles it, drags with their threshold, a drag that takes the press from a button, the
// pointer state game code reads, and the back key.
#include "UiTestScene.h"

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollRect.h"

#include <string>
#include <vector>

using engine::GameObject;
using engine::Vec2;
using namespace engine::ui;

namespace {
// Writes "name:event" for each of the six pointer events, so one comparison checks receiver, kind
// and order together. The log must be set before the first event arrives, because the handlers use
// it without a check.
struct Recorder : engine::Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  BeginDragHandler,
                  DragHandler,
                  EndDragHandler {
  std::vector<std::string>* log = nullptr;
  void onPointerDown(PointerEventData&) override { log->push_back(gameObject().name() + ":down"); }
  void onPointerUp(PointerEventData&) override { log->push_back(gameObject().name() + ":up"); }
  void onPointerClick(PointerEventData&) override { log->push_back(gameObject().name() + ":click"); }
  void onBeginDrag(PointerEventData&) override { log->push_back(gameObject().name() + ":begin"); }
  void onDrag(PointerEventData&) override { log->push_back(gameObject().name() + ":drag"); }
  void onEndDrag(PointerEventData&) override { log->push_back(gameObject().name() + ":end"); }
};
// Like Recorder but without the drag interfaces, so moving the pointer adds no entries of its own
// to the log.
struct Presses : engine::Component, PointerDownHandler, PointerUpHandler, PointerClickHandler {
  std::vector<std::string>* log = nullptr;
  void onPointerDown(PointerEventData&) override { log->push_back(gameObject().name() + ":down"); }
  void onPointerUp(PointerEventData&) override { log->push_back(gameObject().name() + ":up"); }
  void onPointerClick(PointerEventData&) override { log->push_back(gameObject().name() + ":click"); }
};
// Handles no press or release, which leaves the click handler as the sole reason for this object
// to be picked as a target.
struct ClickOnly : engine::Component, PointerClickHandler {
  int clicks = 0;
  void onPointerClick(PointerEventData&) override { ++clicks; }
};
}  // namespace

class PointerEventsTest : public uitest::UiTest {
 protected:
  std::vector<std::string> log;
  // All recorders of a test share the fixture's log, so the order of events between different
  // objects shows as well.
  Recorder* recorder(GameObject* o) {
    auto* r = o->addComponent<Recorder>();
    r->log = &log;
    return r;
  }
};

TEST_F(PointerEventsTest, PressAndReleaseOnTheSameObjectClicks) {
  GameObject* panel = box(*root, "Panel", {0, 0}, {400, 400});
  recorder(panel);
  box(*panel, "Icon", {0, 0}, {100, 100});  // no handler: its parent gets the events
  // The pointer is over Icon, which lies at the centre of Panel. The log must name Panel alone,
  // with the release reported before the click.
  tap({270, 480});
  EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(PointerEventsTest, ReleasingElsewhereDoesNotClick) {
  // In pixels, A spans x 95 to 245 and B 295 to 445, so the press at 170 is inside A and the
  // release at 370 inside B. A still gets its up, as the object that took the press, while B hears
  // nothing.
  box(*root, "A", {-200, 0}, {300, 300})->addComponent<Presses>()->log = &log;
  box(*root, "B", {200, 0}, {300, 300})->addComponent<Presses>()->log = &log;
  press({170, 480});
  moveTo({172, 480});
  release({370, 480});
  EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up"}));
}

TEST_F(PointerEventsTest, ClickOnlyHandlersStillGetTheirClick) {
  auto* c = box(*root, "Link", {0, 0}, {200, 200})->addComponent<ClickOnly>();
  // The press finds no down handler on Link, so the click must not depend on some object having
  // accepted the down.
  tap({270, 480});
  EXPECT_EQ(c->clicks, 1);
}

TEST_F(PointerEventsTest, DragStartsPastTheThresholdAndTakesThePressAway) {
  GameObject* list = box(*root, "List", {0, 0}, {800, 800});
  recorder(list);  // handles drags
  GameObject* item = box(*list, "Item", {0, 0}, {200, 200});
  recorder(item);
  log.clear();
  press({270, 480});
  // Distances are taken from dragThreshold() itself, so the test holds for whatever value the
  // system uses: half of it must not start a drag, three times must.
  moveTo({270, 480 + ui->dragThreshold() * 0.5f});
  EXPECT_EQ(log, (std::vector<std::string>{"Item:down"})) << "below the threshold nothing moves";
  // This single move yields both a begin and a drag. The release then reports up before end, and
  // no click, since the press had become a drag. List also handles these events but gets none,
  // because Item is nearer to the pointer.
  moveTo({270, 480 + ui->dragThreshold() * 3});
  release({270, 480 + ui->dragThreshold() * 3});
  // The item is the drag receiver itself here (it handles drags too), so it keeps the press.
  EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:begin", "Item:drag", "Item:up", "Item:end"}));
}

TEST_F(PointerEventsTest, AButtonInAScrollViewLosesItsClickWhenTheListIsDragged) {
  GameObject* view = box(*root, "View", {0, 0}, {800, 800});
  auto* scroll = view->addComponent<ScrollRect>();
  // The content is 2000 units high in a view of 800, so there is something to scroll when the drag
  // comes.
  GameObject* content = box(*view, "Content", {0, 0}, {800, 2000});
  scroll->content = content;
  auto* button = createButton(*content, "Button", {0.5f, 0.5f}, {0, 0}, {300, 100}, nullptr, engine::Color::white(),
                              "Go", 30);
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  // The plain tap first proves that the button works. The unchanged count at the end then means
  // the drag cancelled the click.
  tap(centreOf(button->gameObject()));
  EXPECT_EQ(clicks, 1);

  Vec2 start = centreOf(button->gameObject());
  press(start);
  EXPECT_TRUE(button->isPressed());
  // The 40 pixels must be more than dragThreshold(), or the press would stay with the button. The
  // drag goes up to the ScrollRect on View, the ancestor that scrolls.
  moveTo(start + Vec2{0, 40});
  EXPECT_FALSE(button->isPressed()) << "the drag took the press";
  EXPECT_TRUE(scroll->isDragging());
  release(start + Vec2{0, 40});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, GameCodeReadsThePointerState) {
  box(*root, "Any", {0, 0}, {100, 100});
  // Both events wait in the queue until the one frame() below, so a press has to read as held and
  // as just pressed within the same frame.
  send(engine::render::InputKind::PointerMove, {100, 200});
  send(engine::render::InputKind::PointerDown, {100, 200});
  frame();
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  // Events carry y down from the top, while game code reads y up: 960 - 200 = 760.
  EXPECT_EQ(Input::mousePosition(), Vec2(100, 760)) << "screen pixels, y up";
  // Canvas coordinates are units from the centre: (100 - 270) / 0.5 = -340 and (760 - 480) / 0.5 =
  // 560.
  Vec2 c = Input::pointerInCanvas(*canvas);
  EXPECT_NEAR(c.x, -340, 1e-3);
  EXPECT_NEAR(c.y, 560, 1e-3);
  frame();
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_FALSE(Input::getMouseButtonDown(0)) << "only in the frame it happened";
  // The state is read right after release, with no frame() between. Adding one here would put the
  // one-frame up flag at risk, just as the second frame above ended the down flag.
  release({100, 200});
  EXPECT_FALSE(Input::getMouseButton(0));
  EXPECT_TRUE(Input::getMouseButtonUp(0));
}

TEST_F(PointerEventsTest, BackKeyRaisesTheEventAndReadsAsPressedForOneFrame) {
  int backs = 0;
  ui->onBack.addListener([&] { ++backs; });
  engine::render::InputEvent e;
  e.kind = engine::render::InputKind::KeyDown;
  e.key = engine::render::Key::Back;
  // The event waits for the next frame, which both raises onBack and sets the pressed state. No
  // key-up is ever sent, so after the second frame backPressed() has ended while getKey() must
  // still report the key as held.
  ui->queueInput(e);
  frame();
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(Input::backPressed());
  frame();
  EXPECT_FALSE(Input::backPressed());
  EXPECT_TRUE(Input::getKey(engine::render::Key::Back)) << "held until released";
}

TEST_F(PointerEventsTest, HiddenObjectsGetNoEventsAndPressesSurviveDestruction) {
  GameObject* a = box(*root, "A", {0, 0}, {300, 300});
  recorder(a);
  // The recorder stays attached while the object is inactive, so an empty log means the object was
  // passed over and not that nobody was listening.
  a->setActive(false);
  tap({270, 480});
  EXPECT_TRUE(log.empty());
  a->setActive(true);
  press({270, 480});
  a->destroy();
  // This frame separates the destruction from the release, so the system has to carry a press
  // without its object through an update. Neither an up nor a click may follow the logged down.
  frame();
  release({270, 480});  // the pressed object is gone: nothing to call, nothing crashes
  EXPECT_EQ(log, (std::vector<std::string>{"A:down"}));
}
