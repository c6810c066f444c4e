/*
 * Finds the services through an installed function pointer, asked again on each call; before
 * SetLocator runs, Get returns null.
 */
#include "game/base/game_services.h"

namespace lk::game {
namespace {
GameServices* (*locator)() = nullptr;
}  // namespace

GameServices* GameServices::Get() {
  return locator ? locator() : nullptr;
}

void ShowSceneBlocker(bool shown) {
  if (GameServices* services = GameServices::Get()) services->SetSceneBlocker(shown);
}

void GameServices::SetLocator(GameServices* (*locate)()) {
  locator = locate;
}

}  // namespace lk::game
