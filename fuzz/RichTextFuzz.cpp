// Fuzz target: any label text parses into runs that cover the plain text in order, with no empty
// run and none past its end; never a crash.
#include "platform/ui/RichText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static engine::RichTextLayout layout;  // reused, as labels reuse theirs
  for (bool rich : {true, false}) {
    engine::ParseRichText(text, rich, engine::Color(1, 1, 1, 1), 32, engine::FontStyle::Normal,
                          layout);
    size_t at = 0;
    for (const engine::TextRun& run : layout.runs) {
      if (run.begin != at || run.length == 0) std::abort();
      at += run.length;
    }
    if (at != layout.plain.size()) std::abort();
    if (!rich && layout.plain != text) std::abort();
  }
  return 0;
}
