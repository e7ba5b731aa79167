#pragma once
// Every action of the engine core in one include.
#include "engine/scene/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
