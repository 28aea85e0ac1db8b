// The veltrane executable: parses the command line and runs the game headless or in a window.
#include "app/Options.h"

#include "platform/log/Log.h"
#include "platform/prefs/DataFolderClaim.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <exception>
#include <iostream>
#include <limits>
#include <string>
#include <system_error>

namespace {

// A count of frames or levels: a whole number from 0 to the largest int, said in words when not.
std::string CheckCount(std::string& text) {
  // Parsed as a long long so that a number just past int still gets the "too large" answer:
  // 3000000000 parses here and is then compared with 2147483647.
  long long value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and takes no plus sign, and it stops at the first character that
  // does not fit. The whole text was a number only if stop reached end, so "12x" and "1.5" fail
  // below, as does an empty text, which gives an error code.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error == std::errc::result_out_of_range ||
      (error == std::errc() && stop == end && value > std::numeric_limits<int>::max()))
    return "'" + text + "' is too large (at most " +
           std::to_string(std::numeric_limits<int>::max()) + ")";
  if (error != std::errc() || stop != end) return "'" + text + "' is not a whole number";
  if (value < 0) return "'" + text + "' is below 0: give 0 or more";
  // An empty string is how a CLI11 validator says the value is accepted; any other text becomes
  // the error shown to the user.
  return {};
}

// Printed as the footer of --help. It is plain text, so it has to be edited by hand when an exit
// status changes here or in one of the run modes.
constexpr const char* kExitStatuses =
    "Exit status: 0 done; 1 an error (logged); 2 no window could be opened; 3 another copy is "
    "running on the data folder; 100 or more: the command line was not understood.";

}  // namespace

// Works in three stages: declare the options, each bound to a field of `options`; parse and reject
// combinations that cannot run together; then hand over to CheckWindow or Run. Rules about two
// options merely being present are declared with excludes and needs, while rules that depend on a
// value are tested by hand after the parse.
int main(int argc, char** argv) {
  veltrane::app::Options options;
  // Put into the help texts from the constant, so that they cannot drift from the number of frames
  // a headless run really gets.
  const std::string frames = std::to_string(veltrane::app::kHeadlessFrames);
  const CLI::Validator count(CheckCount, "NONNEGATIVE");
  CLI::App cli{"Veltrane: car-escape and hex-tile puzzles"};
  cli.footer(kExitStatuses);
  cli.set_version_flag("--version", std::string("veltrane ") + VELTRANE_VERSION);
  const std::string headless =
      "Run without a window (tests, bots, benchmarks); without --frames "
      "or --levels or --bot it runs " +
      frames + " frames, then exits";
  cli.add_flag("--headless", options.headless, headless);
  // The option pointer is kept because the checks after the parse ask whether --scene was given at
  // all, which the bound string alone would not tell for certain.
  auto* scene = cli.add_option(
      "--scene", options.scene,
      "Scene to load: a .scene file of the assets folder, as scenes/Showcase.scene (or, from the "
      "repository, assets/scenes/Showcase.scene); default: the game, scenes/ManagerScene.scene");
  cli.add_option("--frames", options.frames,
                 "Frames to run, then exit (0: until quit in a window, " + frames + " headless)")
      ->check(count);
  auto* levels = cli.add_option("--levels", options.levels,
                                "Cycle N levels through the game's level loop, skipping play: "
                                "each is declared won and the next one loaded (one line per "
                                "level), then exit; to play them, use --bot; not with --scene")
                     ->check(count);
  auto* bot = cli.add_option("--bot", options.bot,
                             "Let the bot play N levels through the game's input: it taps the "
                             "cars in the solver's order, or each hex tile the solver's number "
                             "of times, and presses the panels' buttons, then "
                             "prints per level won or failed, taps, par and game seconds, and the "
                             "levels per wall-clock second (headless: fixed 1/60 s frames); exit "
                             "status 1 when a level is lost or plays otherwise than the solver "
                             "said; not with --scene or --levels")
                  ->check(count);
  // CLI11 applies an exclusion in both directions, so one call is enough. It goes by presence, not
  // value: --levels 0 together with --bot 3 is refused too.
  levels->excludes(bot);
  cli.add_option("--data-dir", options.dataDir, "Folder for saved data (default: XDG data folder)");
  cli.add_option("--assets", options.assetsDir, "Assets folder (default: beside the executable)");
  // The field is an optional, so leaving the seed out stays distinct from --seed 0; the soak
  // treats the two alike.
  cli.add_option("--seed", options.seed, "Seed of the global random generator");
  cli.add_option("--screenshot", options.screenshot,
                 "Write a PNG of the last frame (frame N of --frames N, default 1) and exit");
  cli.add_flag("--debug", options.debug,
               "Start with the debug overlay open (frame rate, level, clock); F3 in the window "
               "opens and closes it");
  // Only gives CLI11 somewhere to store the raw text. The validator does the real work: it writes
  // the parsed width and height straight into `options`, and nothing reads this string afterwards.
  std::string window;
  cli.add_option("--window", window,
                 "Window size in window units, as 390x844 (a headless run gets a screen of that "
                 "many pixels); default 540x960")
      ->check(CLI::Validator(
          [&options](std::string& text) {
            return veltrane::app::ParseWindowSize(text, options.windowWidth, options.windowHeight);
          },
          "WxH"));
  auto* shots = cli.add_option("--shots", options.shots,
                               "Write a PNG of each screen a player sees (boot, a car level, a car "
                               "driving, a crash, the win and fail panels, the settings, a hex "
                               "level and its win) into the folder DIR, drawn off screen at "
                               "540x960 (or --window) from a fresh temporary data folder with "
                               "fixed frames and seed, so the same command writes the same files; "
                               "then exit")
                    ->option_text("DIR");
  // needs works one way: --thumbnails without --shots is a command line error, while --shots alone
  // gives full-size pictures.
  cli.add_flag("--thumbnails", options.thumbnails,
               "With --shots: half-size pictures (270x480), as the README's gallery shows them")
      ->needs(shots);
  // Developer aids, left out of --help: the reliability suite's soak (scripts/soak) and the known
  // leak its memory check must catch.
  auto* soak =
      cli.add_option("--soak", options.soak,
                     "Random taps, drags, pinches, keys and window resizes for SECONDS of "
                     "wall-clock time on fixed 1/60 s frames (--frames caps them), the game's "
                     "invariants checked after every frame; reports the first violation with its "
                     "frame, the input before it and the command that replays it (exit 1)")
          ->check(CLI::PositiveNumber)
          ->option_text("SECONDS")
          ->group("");
  // excludes returns the option it is called on, so all three exclusions belong to --soak.
  soak->excludes(levels)->excludes(bot)->excludes(shots);
  cli.add_option("--soak-trace", options.soakTrace,
                 "With --soak: from frame FRAME on, print the game's state, its log and the input "
                 "every frame (to follow a replayed violation)")
      ->option_text("FRAME")
      ->needs(soak)
      ->group("");
  cli.add_flag("--record-sdk", options.recordSdk,
               "The SDK stand-in keeps every notification it is sent in memory, as the tests' "
               "recorder does: a leak of a few dozen bytes a level, for the memory check to catch")
      ->group("");
  cli.add_flag("--heap-in-use", options.heapInUse,
               "With --levels: each level's line ends with the bytes the process holds from its "
               "allocator (\", heap in use N bytes\"), the memory check's gauge")
      ->needs(levels)
      ->group("");
  cli.add_flag("--has-window", options.hasWindow,
               "Exit with 0 when a window with OpenGL 3.3 can be opened, else 1");
  // The hand-written checks share this block with the parse, so their ValidationError takes the
  // same way out as CLI11's own errors: a printed message and a status of 100 or more.
  try {
    cli.parse(argc, argv);
    // The level loop boots from the game's own manager scene: another scene would be ignored.
    if (options.levels > 0 && scene->count() > 0)
      throw CLI::ValidationError(
          "--levels",
          "cannot be used with --scene: the level loop always starts from the game's own "
          "manager scene (leave out --scene to cycle levels, or --levels to run the scene)");
    // Counts are used where mere presence matters, values where 0 or empty means the option is
    // off. So --shots with --levels 0 passes, but --shots with --levels 3 is refused.
    if (shots->count() > 0 && (scene->count() > 0 || options.levels > 0 ||
                               !options.screenshot.empty() || !options.dataDir.empty()))
      throw CLI::ValidationError(
          "--shots",
          "plays the game from a fresh data folder of its own: leave out --scene, "
          "--levels, --screenshot and --data-dir");
    // --data-dir stays allowed here, unlike with --shots, because the replay command that the soak
    // builds passes a new folder through it. Levels, bot and shots were already ruled out by the
    // exclusions.
    if (options.soak > 0 && (scene->count() > 0 || !options.screenshot.empty()))
      throw CLI::ValidationError(
          "--soak",
          "plays the game from its own manager scene: leave out --scene and --screenshot");
    if (options.bot > 0 && scene->count() > 0)
      throw CLI::ValidationError(
          "--bot",
          "cannot be used with --scene: the bot always starts from the game's own manager "
          "scene (leave out --scene to let the bot play, or --bot to run the scene)");
  } catch (const CLI::ParseError& e) {
    // Reached for --help and --version as well, since CLI11 reports them by throwing; exit then
    // prints the text and returns 0.
    return cli.exit(e);
  }
  // Answered before Run is entered, so the question is settled without starting a game.
  if (options.hasWindow) return veltrane::app::CheckWindow();
  try {
    return veltrane::app::Run(options, argv[0]);
  } catch (const engine::DataFolderInUse& e) {
    // Handlers are tried in order, so this specific one must stay ahead of the std::exception
    // handler to keep its own advice and exit status. Otherwise the general handler could take it
    // and return 1.
    engine::log::Error(std::string(e.what()) +
                       "; quit that copy first, or start this one with another --data-dir");
    return veltrane::app::kExitAlreadyRunning;
  } catch (const std::exception& e) {
    // The last stop for failures thrown out of Run: they are logged and become status 1 instead of
    // ending the process through std::terminate.
    engine::log::Error(e.what());
    return 1;
  }
}
