#pragma once
// Every action of the engine core in one include.
#include "engine/core/Action.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionFade.h"
#include "engine/core/ActionMove.h"
#include "engine/core/ActionRotate.h"
#include "engine/core/ActionScale.h"
#include "engine/core/DelayTime.h"
#include "engine/core/InstantActions.h"
#include "engine/core/Repeat.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
