// Sprites drawn by our own code (no image files). The first six are the tool icons that the
// instruction texts refer to by index in <sprite=N>.
#pragma once

namespace engine {

enum class SpriteId : int {
    None = -1,
    Focus = 0,
    Lens = 1,
    WrongTaps = 2,
    Pause = 3,
    Timer = 4,
    Target = 5,
    Play,
    Back,
    Share,
    Gear,
    Star,
    Circle,
    Home,
    Restart,
    Exit,
    Trophy,
    Sound,
    Vibration,
    Info,
    Heart,
    Grid,
    Count
};

} // namespace engine
