#pragma once
// A saved game read and written in either form: the one container file
// "slot1.txt" in the slot folder, or (multi-file mode, not used by this
// game) every packed file as a file of its own, of the same name, in the slot
// folder. The files of a slot folder are outside input like the container:
// read bounded and held to the container's rules.
#include <string>
#include <string_view>
#include <vector>

#include "save/save_files.h"
#include "save/slot_container.h"

namespace save {

// Folders whose names hold a "." are no slots: the ones a save builds in
// and the ones a damaged slot is set aside as.
inline constexpr std::string_view NewSlotSuffix = ".new";
inline constexpr std::string_view OldSlotSuffix = ".old";

// The saved game in the slot folder, checked as a container: a failure when
// there is none ("no hay partida guardada"), when it does not read, or when
// it breaks a rule of the container. In single-file mode `fileName` names
// the container file (the slot, or the copy of the save before it); a slot
// folder of multi-file mode keeps no such copy.
ParsedSlot ReadSavedSlot(const SaveFiles& files, std::string_view slotFolder,
                         std::string_view fileName = SlotFileName);

// Multi-file mode: the packed files of a save replace the slot folder whole.
// They are written into a folder beside it first, so a save that fails
// part-way leaves the previous save as it was.
platform::StorageStatus WriteSlotFolder(const SaveFiles& files, std::string_view slotFolder,
                                        const std::vector<PackedFile>& packed);

// Multi-file mode, at start: a slot folder that is missing or holds no save
// (a save killed between its two renames) beside a whole folder of a save
// is recovered from the newest such folder (the new one, else the old). The
// line to log, "" when nothing was to be done.
std::string RecoverSlotFolder(const SaveFiles& files, std::string_view gameFolder, std::string_view slotName);

// A slot that does not read, set aside whole as damaged: the file
// "slot1.txt" of the slot folder, or in multi-file mode the slot folder.
SaveFiles::AsideResult SetDamagedSlotAside(const SaveFiles& files, std::string_view gameFolder,
                                           std::string_view slotName);

// Multi-file mode: a new game or a finished one. The slot folder, and the
// folders a save builds beside it, are set aside whole as retired (kept,
// never continued or recovered again), and an empty slot folder is made.
platform::StorageStatus RetireSlotFolder(const SaveFiles& files, std::string_view slotFolder);

// Multi-file mode: the names of the game folder's slot folders, each a folder
// holding a saved game's header.
std::vector<std::string> ListSlotFolders(const SaveFiles& files, std::string_view gameFolder);

// Multi-file mode: the slot folders of the game folder are counted, and the
// one of that slot name is read whole, its files packed into one container
// text as "slot1.txt" would hold them.
SavedGameDetection DetectSlotFolders(const SaveFiles& files, std::string_view gameFolder, std::string_view slotName);

}  // namespace save
