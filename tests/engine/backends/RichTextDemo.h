// A screen that shows off what labels and images can do: the instruction text with its tags,
// sizes, sprites and indents, lower case, an unknown tag, a mirrored label, a rotated image and
// every painted sprite. Tests draw it; its picture goes in the docs.
#pragma once

namespace engine { class World; }

namespace quorrel {

void BuildRichTextDemo(engine::World& world);

} // namespace quorrel
