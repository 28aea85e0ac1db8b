// The page around the game in the browser build: its safe area, the saved-data folder kept in the
// browser's own storage, and the page's forms of the services a desktop gets from its system.
#pragma once

#include "platform/math/Rect.h"

namespace engine::web {

// The part of the canvas no notch or rounded corner covers, in drawable pixels (origin
// bottom-left); the whole drawable when the page reports nothing.
Rect SafeArea(int drawableWidth, int drawableHeight);

// Starts writing the data folder back to the browser's storage (IndexedDB) and returns at once;
// a request during a write runs once that write is done.
void SaveDataFolder();

// Installs the page's forms of the desktop-only services: web addresses open through
// window.open, haptic impulses through navigator.vibrate (or "not available here", once).
void InstallBrowserServices();

}  // namespace engine::web
