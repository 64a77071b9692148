/*
 * Keeps the stored fill amount within 0..1 whatever a caller passes.
 */
#include "platform/engine/ui/Image.h"

#include "platform/engine/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float v) {
    fillAmount_ = Mathf::Clamp01(v);
}

}  // namespace engine
