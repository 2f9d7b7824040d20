// Placeholder for the scene-flow part of MyUtility (scene changes, slide-direction flags); filled in with the scene flow.
#pragma once

struct SceneFlowMembers {};
