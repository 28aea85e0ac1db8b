/*
 * Refreshes typed values from text supplied by the publisher SDK. Each GetFromRemote first puts
 * the editor value back, then fetches the text through RemoteText and parses it as its own type.
 * Only text that parses completely replaces the value, so a key that has gone or turned unreadable
 * cannot leave an earlier remote value in place.
 */
#include "services/ScriptableVariable.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/sdk/PublisherSdk.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

std::optional<std::string> ScriptableVariable::RemoteText() const {
  const std::string& key = RemoteKey();
  if (key.empty()) return std::nullopt;
  engine::Engine* current = engine::Engine::TryCurrent();
  // Both the engine and the SDK may be absent; either case ends as no text, which callers treat as
  // keeping the editor value.
  engine::PublisherSdk* sdk = current ? current->Find<engine::PublisherSdk>() : nullptr;
  return sdk ? sdk->RemoteValue(key) : std::nullopt;
}

void ScriptableVariable::WarnUnreadable(std::string_view text, const char* kind) const {
  engine::log::Warn("remote variable '" + (path().empty() ? RemoteKey() : path()) +
                    "': the value \"" + std::string(text) + "\" under '" + RemoteKey() +
                    "' is not " + kind + "; the editor value stands");
}

namespace {

// The editor value is the one first seen: loaded from data, or set in code before any refresh.
template <class T>
T EditorValue(std::optional<T>& stored, T current) {
  // Stored once and then reused: with an editor value of 5 and a remote 9, the next refresh finds
  // 9 in the variable but still gets 5 back from here.
  if (!stored) stored = current;
  return *stored;
}

}  // namespace

void BoolVariable::GetFromRemote() {
  const bool editor = EditorValue(editorValue_, value);
  value = editor;
  const std::optional<std::string> text = RemoteText();
  if (!text) return;
  // The match is exact and case-sensitive, so "True" or a padded "1" ends in the warning.
  if (*text == "true" || *text == "1")
    value = true;
  else if (*text == "false" || *text == "0")
    value = false;
  else
    WarnUnreadable(*text, "true or false");
}

void FloatVariable::GetFromRemote() {
  const float editor = EditorValue(editorValue_, value);
  value = editor;
  const std::optional<std::string> text = RemoteText();
  if (!text) return;
  char* end = nullptr;
  const float parsed = std::strtof(text->c_str(), &end);
  // strtof stops at the first character it cannot use, so the end test rejects "1.5x". Empty text
  // would pass that test and needs its own, and the finite test turns away "inf", "nan" and
  // overflow.
  if (text->empty() || end != text->c_str() + text->size() || !std::isfinite(parsed)) {
    WarnUnreadable(*text, "a finite number");
    return;
  }
  value = parsed;
}

void IntVariable::GetFromRemote() {
  const int32_t editor = EditorValue(editorValue_, value);
  value = editor;
  const std::optional<std::string> text = RemoteText();
  if (!text) return;
  int32_t parsed = 0;
  const char* first = text->data();
  const char* last = first + text->size();
  const auto [end, error] = std::from_chars(first, last, parsed);
  // "12abc" stops early and fails the end test, while 3000000000 sets the range error; from_chars
  // also refuses a leading space or plus sign.
  if (error != std::errc() || end != last) {
    WarnUnreadable(*text, "a whole number in the 32-bit range");
    return;
  }
  value = parsed;
}

ENGINE_REGISTER(BoolVariable);
ENGINE_REGISTER(FloatVariable);
ENGINE_REGISTER(IntVariable);
