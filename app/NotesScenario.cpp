/*
 * Adds the notes shown to the player to the dump; the registered function reads the engine's
 * record afresh on each call, so a dump holds the notes up to that moment.
 */
#include "app/NotesScenario.h"

#include "app/DumpExtensions.h"
#include "app/DumpWriter.h"
#include "engine/platform/Notes.h"

namespace quorrel {

void RegisterNotesScenario() {
    DumpExtensions::AddPlatform("notes", [] {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const engine::NoteRecord& note : engine::Notes::Record()) {
            nlohmann::ordered_json n;
            n["text"] = note.Text;
            n["time"] = DumpWriter::Seconds(note.Time);
            list.push_back(std::move(n));
        }
        return list;
    });
}

} // namespace quorrel
