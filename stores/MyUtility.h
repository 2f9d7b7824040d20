// The static store every scene shares. Each group of members lives with the part of the game
// that owns it; this struct only puts them under one name, MyUtility::...
#pragma once

#include "audio/SwitchMembers.h"
#include "records/RecordMembers.h"
#include "stores/AllowanceMembers.h"
#include "stores/EffectMembers.h"
#include "stores/SceneFlowMembers.h"

namespace quorrel {

struct MyUtility : RecordMembers, AllowanceMembers, SceneFlowMembers, EffectMembers, SwitchMembers {
    // What a state dump shows of the store: each group adds its own members.
    static engine::DumpValue Describe() {
        engine::DumpValue fields = engine::DumpValue::Record();
        DescribeRecords(fields);
        DescribeAllowance(fields);
        DescribeSceneFlow(fields);
        DescribeSwitches(fields);
        return fields;
    }
};

} // namespace quorrel
