/*
 * Subscribes to the picture's finish event at start and unsubscribes with the same object and
 * method on destroy; the handler uncovers the remaining pixels first, then activates the button.
 */
#include "game/minigames/painting/PaintingReveal.h"

#include "engine/core/Log.h"

namespace QEV {

void PaintingReveal::Start() {
  if (!painting) return engine::Log::Error("PaintingReveal: no painting on " + gameObject().name());
  painting->OnPaintingFinishedEvent.Add({this, &PaintingReveal::OnPaintingFinished});
}

void PaintingReveal::OnDestroy() {
  if (painting) painting->OnPaintingFinishedEvent.Remove({this, &PaintingReveal::OnPaintingFinished});
}

void PaintingReveal::OnPaintingFinished() {
  if (painting) painting->FillAllTexture();
  if (nextButton) nextButton->SetActive(true);
}

}  // namespace QEV
