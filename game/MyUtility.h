// The static store every scene shares. Each group of members lives with the part of the game
// that owns it; this struct only puts them under one name, MyUtility::...
#pragma once

#include "audio/SwitchMembers.h"
#include "lobby/AllowanceMembers.h"
#include "menus/EffectMembers.h"
#include "menus/SceneFlowMembers.h"
#include "records/RecordMembers.h"

struct MyUtility : RecordMembers, AllowanceMembers, SceneFlowMembers, EffectMembers, SwitchMembers {};
