#include "save/slot_folder.h"

#include "save/save_files.h"

namespace save {
namespace {

// A packed file's name as a file name of the slot folder: one plain name.
bool plainFileName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           !platform::checkStoragePath(name);
}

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
    if (!slot.Find(HeaderFileName)) {
        slot.files.clear();
        slot.failure = "no hay partida guardada";
        return slot;
    }
    slot.nSlotFiles = int(slot.files.size()) + 2;
    return slot;
}

}  // namespace

ParsedSlot ReadSavedSlot(const SaveFiles& files, std::string_view slotFolder, std::string_view fileName) {
    ParsedSlot slot;
    if (!files.singleSlotFile()) {
        if (fileName == SlotFileName) return readFolder(files, slotFolder);
        slot.failure = "no hay copia anterior en una partida de varios archivos";
        return slot;
    }
    const FileText file = files.ReadFile(slotFolder, fileName);
    if (file.damaged()) {
        slot.failure = "la partida no se puede leer: " + file.error;
        return slot;
    }
    if (file.text.empty()) {
        slot.failure = "no hay partida guardada";
        return slot;
    }
    return ParseSlotText(file.text);
}

platform::StorageStatus WriteSlotFolder(const SaveFiles& files, std::string_view slotFolder,
                                        const std::vector<PackedFile>& packed) {
    platform::Storage& storage = files.storage();
    const std::string slot(slotFolder);
    const std::string fresh = slot + std::string(NewSlotSuffix), old = slot + std::string(OldSlotSuffix);
    for (const PackedFile& f : packed)
        if (!plainFileName(f.name) || HoldsSlotSeparator(f.name) || HoldsSlotSeparator(f.text))
            return platform::StorageStatus::failure("el archivo " + LogExcerpt(f.name) +
                                                    " no puede ser un archivo de la partida");
    if (platform::StorageStatus s = storage.deleteFolder(fresh); !s) return s;
    if (platform::StorageStatus s = storage.createFolder(fresh); !s) return s;
    for (const PackedFile& f : packed)
        if (platform::StorageStatus s = files.WriteFile(fresh, f.name, f.text); !s) {
            storage.deleteFolder(fresh);
            return s;
        }
    // The previous save steps aside only once the new one is whole.
    if (platform::StorageStatus s = storage.deleteFolder(old); !s) return s;
    if (storage.exists(slot))
        if (platform::StorageStatus s = storage.moveFile(slot, old); !s) return s;
    if (platform::StorageStatus s = storage.moveFile(fresh, slot); !s) {
        storage.moveFile(old, slot);
        return s;
    }
    storage.deleteFolder(old);
    return platform::StorageStatus::success();
}

platform::StorageStatus RetireSlotFolder(const SaveFiles& files, std::string_view slotFolder) {
    if (!files.enabled()) return platform::StorageStatus::failure("el almacenamiento no esta disponible");
    platform::Storage& storage = files.storage();
    const std::string slot(slotFolder);
    const std::size_t cut = slot.rfind('/');
    const std::string parent = cut == std::string::npos ? "" : slot.substr(0, cut);
    for (const std::string& folder : {slot + std::string(NewSlotSuffix), slot + std::string(OldSlotSuffix), slot}) {
        if (!storage.exists(folder)) continue;
        const platform::FolderListing listing = storage.listFolder(folder);
        if (listing.ok && listing.entries.empty()) {
            // Nothing in it to keep.
            if (platform::StorageStatus gone = storage.deleteFolder(folder); !gone) return gone;
            continue;
        }
        const std::string name = cut == std::string::npos ? folder : folder.substr(cut + 1);
        if (const SaveFiles::AsideResult aside = files.SetAside(parent, name, RetiredEnding); !aside.ok)
            return platform::StorageStatus::failure(aside.error);
    }
    return storage.createFolder(slot);
}

std::vector<std::string> ListSlotFolders(const SaveFiles& files, std::string_view gameFolder) {
    std::vector<std::string> names;
    if (!files.enabled()) return names;
    const platform::FolderListing listing = files.storage().listFolder(gameFolder);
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
    if (!files.enabled() || !files.storage().exists(JoinPath(folder, HeaderFileName))) return result;
    const ParsedSlot slot = ReadSavedSlot(files, folder);
    if (!slot.ok()) {
        result.damaged = true;
        result.error = slot.failure;
        return result;
    }
    result.slotText = PackSlot(slot.files).text;
    return result;
}

}  // namespace save
