/*
 * Watches the height of a box that something else moves, and settles each flight as caught or
 * lost. _canFall is true while the box is out of play; PutInPlay clears it, and whichever of
 * CatchBox or Update acts first sets it again, which shuts out the other.
 */
#include "game/minigames/stairs/Box.h"

#include "audio/AudioController.h"
#include "audio/AudioStreamContainer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/ui/GetScreen.h"
#include "game/minigames/stairs/StairsLogic.h"

namespace QEV::Stairs {

namespace {
constexpr const char* kCaughtSound = "BoxCatched";
constexpr const char* kLostSound = "BoxUnCatched";
constexpr const char* kLostVoice = "uv-ol-53";
}  // namespace

using Audio::AudioController;
using Audio::StreamGroup;

void Box::Start() {
  _transformB = &transform();
  _manager = StairsLogic::Find();
  if (!_manager) engine::Log::Error("Box: no object tagged \"GameController\" for " + name());
}

void Box::Update() {
  const float y = transform().position().y;
  // The order set by a catch holds until the box is next seen above kFrontHeight.
  if (Sprite && Sprite->sortingOrder() != kFrontOrder && y > kFrontHeight) Sprite->SetSortingOrder(kFrontOrder);
  if (!_canFall && y < GetScreen::bottom()) {
    // Set before Fall, or every further frame below the screen would count as another loss.
    _canFall = true;
    Fall();
  }
}

void Box::CatchBox() {
  // A box already caught or lost in this flight counts no more.
  if (_canFall) return;
  _canFall = true;
  AudioController::PlaySound(kCaughtSound, StreamGroup::FX, 1.0f, false);
  if (Sprite) Sprite->SetSortingOrder(kCaughtOrder);
  if (_manager) _manager->CatchBox();
}

void Box::Fall() {
  AudioController::PlaySound(kLostSound, StreamGroup::FX, 1.0f, false);
  if (ParticleDust) {
    ParticleDust->transform().SetPosition(transform().position());
    ParticleDust->Play();
  }
  Audio::AudioStreamContainer* voice = AudioController::GetGroup(StreamGroup::VOICE);
  // The line is spoken for about half of the losses, and never over another voice.
  if (!(voice && voice->IsSoundPlayingAny()) && engine::Random::Range(0, 2) == 0)
    AudioController::PlayVoice(kLostVoice, kLostVoiceVolume);
}

}  // namespace QEV::Stairs
