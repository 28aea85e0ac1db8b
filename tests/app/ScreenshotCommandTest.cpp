// `veltrane --screenshot FILE --frames N` draws off screen and writes frame N as a PNG, at the
// --window size when one is given; a file that cannot be written is an error exit, not a silent
// success.
#include "platform/render/Texture2D.h"
#include "support/ExeRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

using testing_support::ExeRun;

ExeRun Screenshot(const std::string& file, const std::string& dataDir,
                  const std::string& more = "") {
  // The GL driver keeps a few allocations for the whole process: leak reports would fail the run.
  const std::string command =
      std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") +
      "SDL_VIDEODRIVER=offscreen " + VELTRANE_EXE +
      " --headless --scene scenes/Showcase.scene --frames 3 --screenshot '" + file +
      "' --data-dir '" + dataDir + "' " + more;
  return testing_support::RunExe(command);
}

TEST(ScreenshotCommand, WritesTheFrameAsAPngOrFailsLoudly) {
  testing_support::TempFolder dir;
  const std::string data = (dir.path() / "data").string();
  const std::string file = (dir.path() / "shot.png").string();
  const ExeRun ok = Screenshot(file, data);
  if (ok.exitCode == 2 && ok.output.find("OpenGL") != std::string::npos) GTEST_SKIP() << ok.output;
  ASSERT_EQ(ok.exitCode, 0) << ok.output;
  EXPECT_NE(ok.output.find("of frame 3"), std::string::npos) << ok.output;
  const auto png = engine::Texture2D::LoadPng(file);
  EXPECT_EQ(png->width(), 540);
  EXPECT_EQ(png->height(), 960);
  std::set<uint32_t> colours;
  for (int y = 0; y < png->height(); y += 16)
    for (int x = 0; x < png->width(); x += 16) {
      const auto p = png->GetPixel32(x, y);
      colours.insert((uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b);
    }
  EXPECT_GT(colours.size(), 30u);

  const std::string narrow = (dir.path() / "narrow.png").string();
  const ExeRun sized = Screenshot(narrow, data, "--window 390x844");
  ASSERT_EQ(sized.exitCode, 0) << sized.output;
  EXPECT_EQ(engine::Texture2D::LoadPng(narrow)->width(), 390);
  EXPECT_EQ(engine::Texture2D::LoadPng(narrow)->height(), 844);

  const ExeRun bad = Screenshot((dir.path() / "no-such-folder" / "shot.png").string(), data);
  EXPECT_EQ(bad.exitCode, 1) << bad.output;
  EXPECT_NE(bad.output.find("cannot write the screenshot"), std::string::npos) << bad.output;
}

}  // namespace
