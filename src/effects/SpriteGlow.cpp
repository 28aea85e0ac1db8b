#include "effects/SpriteGlow.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tweens.h"

void SpriteGlow::MoveStart() {
  if (!Glow || !StartPos || !FinPos) {
    engine::log::Warn("SpriteGlow on '" + gameObject().name() +
                      "': Glow, StartPos and FinPos must all be set");
    return;
  }
  sweep_.Kill();
  Glow->SetPosition(StartPos->position());
  sweep_ = engine::tween::Move(*Glow, FinPos->position(), kSweepSeconds)
               .SetEase(engine::Ease::Linear)
               .OnComplete([this] { TryAgain(); });
}

void SpriteGlow::TryAgain() {
  Invoke("MoveStart", kRestSeconds, [this] { MoveStart(); });
}

// The sweep is bound to the glow, which may outlive this behaviour; its completion calls back here.
void SpriteGlow::OnDestroy() {
  sweep_.Kill();
}

ENGINE_REGISTER(SpriteGlow);
