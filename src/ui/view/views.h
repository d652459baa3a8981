// Everything that a screen is written with.
#pragma once

#include "ui/view/animated.h"
#include "ui/view/interactive.h"
#include "ui/view/layout.h"
#include "ui/view/overlay.h"
#include "ui/view/painted.h"
#include "ui/view/scope.h"
#include "ui/view/scroll.h"
#include "ui/view/state.h"
#include "ui/view/surface.h"
#include "ui/view/text.h"
