// Every sound of the game plays on its event, through the real mixer of a headless boot: a voice
// starts on the sound's own source, in the sound group, and the mix it feeds is no longer silent.
#include "gameplay/cars/CarsFixture.h"
#include "gameplay/hex/HexaTile.h"
#include "gameplay/hex/TileDetector.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/GameObject.h"
#include "services/AudioManager.h"

#include <cmath>
#include <vector>

namespace cars_test {
namespace {

using Veltrane::Managers::AudioManager;
using Veltrane::Managers::MainManager;

const CarSpec kDriver{0, 0, 0, 12};
const CarSpec kCrossing{0, 3, -12, 3};  // across car 1's lane, beyond its front probe

class GameSoundsTest : public CarsTest {
 protected:
  void SetUp() override {
    CarsTest::SetUp();
    prefs().SetInt("MusicState", 0);  // only the sounds are heard: the music is silent
  }
  AudioManager& Audio() const { return *MainManager::Instance()->AudioManager(); }
  engine::AudioSource& Source(AudioID id) const { return *Audio().soundDict.at(id)->Source(); }
  int Voices(AudioID id) const { return Source(id).voiceCount(); }
  // Mixes a moment of the sound: true when it is not silence.
  bool Heard() {
    std::vector<float> mix(2 * 1024);
    engine->Get<engine::AudioSystem>().Render(mix.data(), 1024);
    double sum = 0;
    for (float v : mix) sum += double(v) * v;
    return std::sqrt(sum / mix.size()) > 1e-3;
  }
  // The id was started on its own source, routed to the sound group, and sounds in the mix.
  void ExpectPlayed(AudioID id, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_GT(Voices(id), 0);
    ASSERT_NE(Source(id).outputGroup(), nullptr);
    EXPECT_EQ(Source(id).outputGroup()->name(), "Sound");
    EXPECT_TRUE(Heard());
  }
};

TEST_F(GameSoundsTest, CarsTapDriveCrashAndTheWinPaysWithACoin) {
  Play({{kDriver, kCrossing}});
  // The music loops from the boot, under its own (silenced) group.
  EXPECT_GT(Voices(AudioID::Music), 0);
  EXPECT_EQ(Source(AudioID::Music).outputGroup()->name(), "Music");
  StepSeconds(0.2);
  EXPECT_FALSE(Heard());

  TapWorld(Car(1).transform().position());
  ExpectPlayed(AudioID::Tap, "a tap on a car");
  ExpectPlayed(AudioID::Throw, "the car driving off");
  EXPECT_EQ(Voices(AudioID::Crash), 0);
  ASSERT_TRUE(StepUntil([&] { return Car(1).standing(); }, 60));
  ExpectPlayed(AudioID::Crash, "the crash");
  StepSeconds(2);

  EXPECT_EQ(Voices(AudioID::Win), 0);
  EXPECT_EQ(Voices(AudioID::Collect), 0);
  for (int n : {2, 1}) {
    TapWorld(Car(n).transform().position());
    ASSERT_TRUE(StepUntil([&] { return !Car(n).gameObject().activeSelf(); }, 300));
  }
  ExpectPlayed(AudioID::Win, "the win");
  ExpectPlayed(AudioID::Collect, "the coins earned");
}

TEST_F(GameSoundsTest, TheLastMoveWithACarStandingPlaysTheFail) {
  Play({{kDriver, kCrossing}});
  Moves().NumberOfMove = 1;
  EXPECT_EQ(Voices(AudioID::Fail), 0);
  TapWorld(Car(2).transform().position());
  ASSERT_EQ(results.fails, 1);
  ExpectPlayed(AudioID::Fail, "the fail");
}

TEST_F(GameSoundsTest, AHexTileTapsOnItsLiftAndKnocksWhenItSettles) {
  PlayTemplate("levels/hex/001.prefab");
  HexaTile* tile = engine::FindObjectsOfType<HexaTile>().at(0);
  TapWorld(tile->transform().position());
  ASSERT_TRUE(tile->up);
  ExpectPlayed(AudioID::Tap, "a tap on a tile");
  EXPECT_EQ(Voices(AudioID::Put), 0);
  ASSERT_TRUE(StepUntil([&] { return !tile->up; }, 120));
  ExpectPlayed(AudioID::Put, "the tile settling");
}

}  // namespace
}  // namespace cars_test
