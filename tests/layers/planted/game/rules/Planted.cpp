// The rules may not reach into the scenes.
#include "engine/core/GameObject.h"
  #  include "content/ui/Icons.h"
