#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->getComponent<RectTransform>() : nullptr;
}

}  // namespace engine
