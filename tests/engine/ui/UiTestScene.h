// A fixture for interface tests: an engine with a 540 × 960 screen and a canvas whose
// reference is 1080 × 1920 (so one canvas unit is half a pixel), plus helpers that press,
// move and release the pointer in device pixels and run a frame.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace uitest {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui = &engine.service<engine::ui::UiSystem>();
    ui->setScreenSize({540, 960});
    canvas = engine::ui::createCanvas(engine.scene(), "Canvas", {1080, 1920});
    root = &canvas->gameObject();
  }

  // A child of `parent` at canvas position `pos` (from the parent's centre) with a size.
  engine::GameObject* box(engine::GameObject& parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                          bool withImage = true) {
    engine::GameObject* o = engine::ui::createRect(parent, name, {0.5f, 0.5f}, pos, size);
    if (withImage) engine::ui::addImage(*o, nullptr);
    return o;
  }

  void send(engine::render::InputKind kind, engine::Vec2 device) {
    engine::render::InputEvent e;
    e.kind = kind;
    e.position = device;
    ui->queueInput(e);
  }
  void frame() { engine.frame(1.0 / 60.0); }
  void press(engine::Vec2 d) {
    send(engine::render::InputKind::PointerMove, d);
    send(engine::render::InputKind::PointerDown, d);
    frame();
  }
  void moveTo(engine::Vec2 d) {
    send(engine::render::InputKind::PointerMove, d);
    frame();
  }
  void release(engine::Vec2 d) {
    send(engine::render::InputKind::PointerUp, d);
    frame();
  }
  void tap(engine::Vec2 d) {
    press(d);
    release(d);
  }
  // Device pixel at the centre of an object.
  engine::Vec2 centreOf(const engine::GameObject& o) const {
    return engine::ui::screenToDevice(engine::ui::screenCenter(o));
  }

  engine::Engine engine;
  engine::ui::UiSystem* ui = nullptr;
  engine::ui::Canvas* canvas = nullptr;
  engine::GameObject* root = nullptr;
};

}  // namespace uitest
