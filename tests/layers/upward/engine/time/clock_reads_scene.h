#pragma once
// A time header that includes the object folder above it: the layer check must reject this tree.
#include "engine/object/scene.h"
#include "engine/platform/log.h"
