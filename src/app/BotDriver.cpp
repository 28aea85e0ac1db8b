/*
 * Steps the engine one fixed frame at a time, with the bot acting after each, until the bot is
 * done or the engine is asked to quit.
 */
#include "app/BotDriver.h"

#ifndef __EMSCRIPTEN__

#include "bot/Bot.h"
#include "platform/app/Engine.h"

#include <iostream>

namespace veltrane::app {

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kManagerScene = "ManagerScene";
}  // namespace

int RunBot(engine::Engine& engine, int levels) {
  engine.scenes().LoadSceneNow(kManagerScene);
  bot::Bot bot(engine, levels, &std::cout);
  do {
    engine.StepFrames(1, kFrame);
  } while (bot.AfterFrame() && !engine.quitRequested());
  return bot.exitCode();
}

}  // namespace veltrane::app

#endif
