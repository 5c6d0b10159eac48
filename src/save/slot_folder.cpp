/*
 * Keeps a saved game as a folder of separate files, or reads it from a single container file, and
 * gives both back as the same ParsedSlot. A save is built in a new folder beside the slot, the
 * previous one moves to an old folder, and the new one then takes the slot's place.
 * RecoverSlotFolder relies on that order to finish or undo a save that was cut short. The header
 * file marks a folder as holding a save, which is why it is written last. Folders that may hold
 * the only copy of a game are set aside rather than deleted.
 */
#include "save/slot_folder.h"

#include "save/save_files.h"

namespace save {
namespace {

// A packed file's name as a file name of the slot folder: one plain name.
bool plainFileName(std::string_view name) {
    // readFolder skips names that start with a dot, so a file written under one would be missing
    // from the save when read back.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           !platform::checkStoragePath(name);
}

// Fails on the first entry that does not belong, so a save is never returned as good with some of
// its files left out.
ParsedSlot readFolder(const SaveFiles& files, std::string_view slotFolder) {
    ParsedSlot slot;
    const platform::FolderListing listing = files.storage().listFolder(slotFolder);
    if (!listing.ok) {
        slot.failure = "la carpeta de la partida no se puede leer: " + listing.error;
        return slot;
    }
    std::size_t total = 0;
    for (const platform::FolderListing::Entry& entry : listing.entries) {
        if (entry.name.front() == '.') continue;  // a write's temporary file
        const std::string name = LogExcerpt(entry.name);
        if (entry.folder) {
            slot.failure = "la partida tiene una carpeta " + name;
            return slot;
        }
        // The files may later be joined by PackSlot, which refuses separators in names and
        // contents; both are tested here so the failure names the file.
        if (HoldsSlotSeparator(entry.name)) {
            slot.failure = "el archivo " + name + " contiene un separador de la partida";
            return slot;
        }
        FileText file = files.ReadFile(slotFolder, entry.name);
        if (!file.ok()) {
            slot.failure = "el archivo " + name + " de la partida no se puede leer: " + file.error;
            return slot;
        }
        total += entry.name.size() + file.text.size();
        // Tested after each file, so reading stops at the one that passes the limit. Names count
        // towards it as well as contents.
        if (total > MaxSlotTextBytes) {
            slot.failure = "la partida es demasiado grande";
            return slot;
        }
        if (HoldsSlotSeparator(file.text)) {
            slot.failure = "el archivo " + name + " contiene un separador de la partida";
            return slot;
        }
        slot.files.push_back({entry.name, std::move(file.text)});
    }
    // A folder without the header is reported as no save, with the same words as an empty single
    // file, and its files are dropped.
    if (!slot.Find(HeaderFileName)) {
        slot.files.clear();
        slot.failure = "no hay partida guardada";
        return slot;
    }
    // Two more than the files, to match the count ParseSlotText gives.
    slot.nSlotFiles = int(slot.files.size()) + 2;
    return slot;
}

}  // namespace

ParsedSlot ReadSavedSlot(const SaveFiles& files, std::string_view slotFolder, std::string_view fileName) {
    ParsedSlot slot;
    if (!files.singleSlotFile()) {
        // In a folder of several files only the current save can be asked for; any other file name
        // fails.
        if (fileName == SlotFileName) return readFolder(files, slotFolder);
        slot.failure = "no hay copia anterior en una partida de varios archivos";
        return slot;
    }
    const FileText file = files.ReadFile(slotFolder, fileName);
    if (file.damaged()) {
        slot.failure = "la partida no se puede leer: " + file.error;
        return slot;
    }
    // No text without damage means there is no save, which is kept apart from one that cannot be
    // read.
    if (file.text.empty()) {
        slot.failure = "no hay partida guardada";
        return slot;
    }
    return ParseSlotText(file.text);
}

namespace {

// The folder holding a folder, and the folder's own name.
std::pair<std::string, std::string> parentAndName(std::string_view folder) {
    // "a/b/c" gives "a/b" and "c"; "c" alone gives an empty parent and "c".
    const std::size_t cut = folder.rfind('/');
    if (cut == std::string_view::npos) return {"", std::string(folder)};
    return {std::string(folder.substr(0, cut)), std::string(folder.substr(cut + 1))};
}

// Looks only for the header and reads nothing, so a true answer does not say that the files are
// readable.
bool holdsSave(const platform::Storage& storage, std::string_view folder) {
    return storage.exists(JoinPath(folder, HeaderFileName));
}

// A folder out of the way: an empty one goes, one holding anything is kept
// aside under its name and that ending.
platform::StorageStatus stepAside(const SaveFiles& files, const std::string& folder, std::string_view ending) {
    platform::Storage& storage = files.storage();
    if (!storage.exists(folder)) return platform::StorageStatus::success();
    // A folder that cannot be listed is treated as holding something: it is set aside, not
    // deleted.
    if (const platform::FolderListing listing = storage.listFolder(folder); listing.ok && listing.entries.empty())
        return storage.deleteFolder(folder);
    const auto [parent, name] = parentAndName(folder);
    const SaveFiles::AsideResult aside = files.SetAside(parent, name, ending);
    return aside.ok ? platform::StorageStatus::success() : platform::StorageStatus::failure(aside.error);
}

// A folder beside the slot that a save builds in or steps aside to: gone
// when the slot holds a save; kept aside while it holds none, since it may
// then be the only save left.
platform::StorageStatus clearBeside(const SaveFiles& files, const std::string& slot, const std::string& folder) {
    if (holdsSave(files.storage(), slot) && files.storage().exists(folder)) return files.storage().deleteFolder(folder);
    return stepAside(files, folder, RetiredEnding);
}

}  // namespace

// Until the two moves near the end, the slot folder is not touched, so a failure before them
// leaves the previous save in place. All names and contents are checked before anything is
// written.
platform::StorageStatus WriteSlotFolder(const SaveFiles& files, std::string_view slotFolder,
                                        const std::vector<PackedFile>& packed) {
    platform::Storage& storage = files.storage();
    const std::string slot(slotFolder);
    const std::string fresh = slot + std::string(NewSlotSuffix), old = slot + std::string(OldSlotSuffix);
    for (const PackedFile& f : packed)
        if (!plainFileName(f.name) || HoldsSlotSeparator(f.name) || HoldsSlotSeparator(f.text))
            return platform::StorageStatus::failure("el archivo " + LogExcerpt(f.name) +
                                                    " no puede ser un archivo de la partida");
    // Clears what an interrupted save left behind, so that none of its files mix with the new
    // ones.
    if (platform::StorageStatus s = clearBeside(files, slot, fresh); !s) return s;
    if (platform::StorageStatus s = storage.createFolder(fresh); !s) return s;
    // The header goes last: a folder holding it holds the whole save, which
    // is what the start looks for when a save was cut short.
    std::vector<const PackedFile*> order;
    for (const PackedFile& f : packed)
        if (f.name != HeaderFileName) order.push_back(&f);
    for (const PackedFile& f : packed)
        if (f.name == HeaderFileName) order.push_back(&f);
    for (const PackedFile* f : order)
        if (platform::StorageStatus s = files.WriteFile(fresh, f->name, f->text); !s) {
            // The write's own error is what the caller gets, whatever becomes of this clean-up.
            storage.deleteFolder(fresh);
            return s;
        }
    // The previous save steps aside only once the new one is whole.
    if (platform::StorageStatus s = clearBeside(files, slot, old); !s) return s;
    // Between this move and the next there is no slot folder. If the program stops there, the new
    // and the old folder both stay beside it, and RecoverSlotFolder takes the new one.
    if (storage.exists(slot))
        if (platform::StorageStatus s = storage.moveFile(slot, old); !s) return s;
    if (platform::StorageStatus s = storage.moveFile(fresh, slot); !s) {
        // Puts the previous save back, since the new one could not take its place.
        storage.moveFile(old, slot);
        return s;
    }
    // A failure here does not fail the save: the new one is already in place, and the next save
    // clears the old folder.
    storage.deleteFolder(old);
    return platform::StorageStatus::success();
}

// Returns a message both when a save was recovered and when recovery failed, and "" when there was
// nothing to do.
std::string RecoverSlotFolder(const SaveFiles& files, std::string_view gameFolder, std::string_view slotName) {
    if (!files.enabled()) return "";
    platform::Storage& storage = files.storage();
    const std::string slot = JoinPath(gameFolder, slotName);
    if (holdsSave(storage, slot)) return "";
    // The new folder is tried first because, once it has its header, it is whole and later than
    // the old one.
    for (const std::string& whole : {slot + std::string(NewSlotSuffix), slot + std::string(OldSlotSuffix)}) {
        // The header alone is not enough: the folder must also read as a save before the slot is
        // moved away for it. Otherwise the next candidate is tried.
        if (!holdsSave(storage, whole) || !ReadSavedSlot(files, whole).ok()) continue;
        // The slot without a save steps out of the way; what it holds does not read as a save.
        if (platform::StorageStatus away = stepAside(files, slot, DamagedEnding); !away)
            return "No se pudo recuperar la partida de " + whole + ": " + away.error;
        if (platform::StorageStatus moved = storage.moveFile(whole, slot); !moved)
            return "No se pudo recuperar la partida de " + whole + ": " + moved.error;
        return "La partida guardada se recupero de " + whole;
    }
    return "";
}

SaveFiles::AsideResult SetDamagedSlotAside(const SaveFiles& files, std::string_view gameFolder,
                                           std::string_view slotName) {
    // With a single file only that file is set aside and the slot folder stays; otherwise the
    // whole folder goes.
    if (files.singleSlotFile()) return files.SetAside(JoinPath(gameFolder, slotName), SlotFileName);
    return files.SetAside(gameFolder, slotName);
}

platform::StorageStatus RetireSlotFolder(const SaveFiles& files, std::string_view slotFolder) {
    if (!files.enabled()) return platform::StorageStatus::failure("el almacenamiento no esta disponible");
    const std::string slot(slotFolder);
    // The slot goes last. Were it retired first and the work cut short, RecoverSlotFolder could
    // bring the retired game back from a folder beside it.
    for (const std::string& folder : {slot + std::string(NewSlotSuffix), slot + std::string(OldSlotSuffix), slot})
        if (platform::StorageStatus away = stepAside(files, folder, RetiredEnding); !away) return away;
    // Leaves an empty slot folder, which holds no header and so counts as no save.
    return files.storage().createFolder(slot);
}

std::vector<std::string> ListSlotFolders(const SaveFiles& files, std::string_view gameFolder) {
    std::vector<std::string> names;
    if (!files.enabled()) return names;
    const platform::FolderListing listing = files.storage().listFolder(gameFolder);
    // A folder counts as a saved game when its name has no dot and it holds the header; its
    // contents are not read.
    for (const platform::FolderListing::Entry& entry : listing.entries)
        if (entry.folder && entry.name.find('.') == std::string::npos &&
            files.storage().exists(JoinPath(JoinPath(gameFolder, entry.name), HeaderFileName)))
            names.push_back(entry.name);
    return names;
}

SavedGameDetection DetectSlotFolders(const SaveFiles& files, std::string_view gameFolder, std::string_view slotName) {
    SavedGameDetection result;
    result.names = ListSlotFolders(files, gameFolder);
    result.nSavedGames = int(result.names.size());
    const std::string folder = JoinPath(gameFolder, slotName);
    // A slot without a header is merely absent, not damaged; damaged is set only when the header
    // exists and reading then fails.
    if (!files.enabled() || !files.storage().exists(JoinPath(folder, HeaderFileName))) return result;
    const ParsedSlot slot = ReadSavedSlot(files, folder);
    if (!slot.ok()) {
        result.damaged = true;
        result.error = slot.failure;
        return result;
    }
    // Joins the files into one container text, so the caller receives the same form whichever way
    // the slot is stored.
    result.slotText = PackSlot(slot.files).text;
    return result;
}

}  // namespace save
