/*
 * Turns the packed files of a saved game into one container text and splits such a text back into
 * named files, refusing whatever would not come back the same way. It also builds the fingerprint
 * tying a save to the room data loaded in the engine, and writes and reads the three-line header
 * carrying it. Results report trouble through their failure text, so ok() must be checked before
 * the files or the text are used. The form test for fingerprints serves both the header and the
 * separately stored one, so it must change together with DataFingerprint.
 */
#include "save/slot_container.h"

#include <cstdint>

#include "engine/engine.h"
#include "engine/engine_record.h"
#include "save/save_files.h"
#include "save/value_codec.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block_admin.h"

namespace save {

namespace {
constexpr std::string_view kFile = save_format::SlotFileSeparator;
constexpr std::string_view kName = save_format::SlotNameSeparator;
}  // namespace

bool HoldsSlotSeparator(std::string_view text) {
    return text.find(kFile) != std::string_view::npos || text.find(kName) != std::string_view::npos;
}

PackResult PackSlot(const std::vector<PackedFile>& files) {
    PackResult r;
    std::size_t size = kFile.size();
    for (const PackedFile& f : files) size += kFile.size() + f.name.size() + kName.size() + f.text.size();
    // The extra separator that size starts with is the closing one.
    r.text.reserve(size);
    for (const PackedFile& f : files) {
        // ParseSlotText refuses a piece without a name, so an empty name is stopped here. Clearing
        // the text keeps a failed result from carrying half a container.
        if (f.name.empty() || HoldsSlotSeparator(f.name) || HoldsSlotSeparator(f.text)) {
            r.failure = "el archivo " + f.name + " contiene un separador de la partida";
            r.text.clear();
            return r;
        }
        r.text.append(kFile).append(f.name).append(kName).append(f.text);
    }
    // With no files the result is this one separator, which ParseSlotText accepts as a container
    // of zero files.
    r.text.append(kFile);
    return r;
}

const std::string* ParsedSlot::Find(std::string_view name) const {
    for (const PackedFile& f : files)
        if (f.name == name) return &f.text;
    return nullptr;
}

ParsedSlot ParseSlotText(std::string_view text) {
    ParsedSlot p;
    if (text.size() < kFile.size() || text.substr(0, kFile.size()) != kFile ||
        text.substr(text.size() - kFile.size()) != kFile) {
        p.failure = "la partida no tiene la forma de un contenedor";
        return p;
    }
    std::size_t at = kFile.size();
    // Splitting at the separators also yields an empty piece before the first and after the last,
    // so two files give 4.
    p.nSlotFiles = 2;
    while (at < text.size()) {
        // If the closing separator overlaps the one before it, the rest is shorter than a
        // separator and nothing is found. Such a piece has no room for a name separator and is
        // refused below, so next is a real position when it is added to.
        const std::size_t next = text.find(kFile, at);
        const std::string_view piece = text.substr(at, next - at);
        const std::size_t cut = piece.find(kName);
        if (cut == std::string_view::npos || cut == 0) {
            p.failure = "un archivo de la partida no tiene nombre";
            return p;
        }
        PackedFile f{std::string(piece.substr(0, cut)), std::string(piece.substr(cut + kName.size()))};
        // Find returns the first match, so a second file of the same name could never be reached.
        if (p.Find(f.name)) {
            p.failure = "el archivo " + LogExcerpt(f.name) + " aparece dos veces";
            return p;
        }
        p.files.push_back(std::move(f));
        ++p.nSlotFiles;
        at = next + kFile.size();
    }
    return p;
}

std::string DataFingerprint(const Engine& e) {
    Engine::DataFingerprintMemo& memo = e.FingerprintMemo;
    // The ids are walked again only when one of these four counts differs from the memo's;
    // otherwise the stored hash part is reused.
    if (memo.scenes != e.nScenes() || memo.items != e.nItems() || memo.friends != e.nFriends() ||
        memo.tasks != e.nTasks()) {
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a over every id, each ended by a NUL
        auto mix = [&h](std::string_view text) {
            for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
            // The terminator keeps ids apart: "ab", "c" hashes other bytes than "a", "bc". A null
            // flow or task still adds one, so its place in the list counts.
            h = (h ^ 0u) * 1099511628211ull;
        };
        std::string rooms;
        for (const Escena* s : e.Scenes) {
            rooms += s->Name + ";";
            mix(s->Name);
        }
        for (const objItem* i : e.Items) mix(i->ID);
        for (const Flow* f : e.Friends) mix(f ? f->Name : "");
        for (const Task* t : e.Tasks) mix(t ? t->ID : "");
        char hex[17];
        // Zero-padded lower-case digits, the only form IsDataFingerprint accepts.
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
        memo = {e.nScenes(), e.nItems(), e.nFriends(), e.nTasks(), "|" + rooms + "|" + hex};
    }
    // The sizes are read afresh on every call, outside the memo.
    const int blocks = e.DialogManager ? e.DialogManager->Blocks.count() : 0;
    std::string f;
    for (int n : {e.nScenes(), e.nItems(), e.nFriends(), e.nTasks(), e.nMovieCharacters(), e.nSortRules(), blocks,
                  e.nVoices(), e.nDialogs(), e.nGestures(), e.nMinigames(), e.nCustomData(), e.nSceneGroups(),
                  e.nItemFamilies()})
        f += std::to_string(n) + ",";
    return f + memo.hashed;
}

bool IsDataFingerprint(std::string_view text) {
    // The sizes: one or more whole numbers, each ended by ",".
    std::size_t at = 0;
    while (at < text.size() && text[at] != '|') {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        if (at == start || at == text.size() || text[at] != ',') return false;
        ++at;
    }
    if (at == 0 || at == text.size()) return false;
    // The hash: "|" and 16 hexadecimal digits at the end; the rooms between,
    // each ended by ";" (a room's name may hold any other character).
    constexpr std::size_t hashDigits = 16;
    // The shortest tail, with no rooms, is "||" and 16 digits. Anything shorter would let the
    // first bar pass for the second and make the length of the rooms below wrap around.
    if (text.size() < at + 2 + hashDigits) return false;
    // Counted from the end because a room's name may itself hold "|".
    const std::size_t hashAt = text.size() - hashDigits;
    if (text[hashAt - 1] != '|') return false;
    for (char c : text.substr(hashAt))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    const std::string_view rooms = text.substr(at + 1, hashAt - 1 - (at + 1));
    return rooms.empty() || rooms.back() == ';';
}

std::string StoredFingerprint(std::string_view fileText) {
    std::string_view line = fileText.substr(0, fileText.find('\n'));
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    return IsDataFingerprint(line) ? std::string(line) : std::string();
}

std::string WriteHeader(const SlotHeader& h) {
    return std::to_string(h.format) + "\r\n" + std::to_string(h.gameVersion) + "\r\n" + h.fingerprint + "\r\n";
}

bool ReadHeader(std::string_view text, SlotHeader& h) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (lines.size() < 3) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string_view::npos) return false;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    const double format = TextNumber(lines[0]), version = TextNumber(lines[1]);
    // Written as negated ranges so that a NaN is refused too; the limits also keep the casts to
    // int below defined.
    if (!(format >= 0 && format < 1e6) || !(version > -1e6 && version < 1e6) || lines[0].empty() || lines[1].empty())
        return false;
    // Both are whole numbers: "1.5" names no format and no version.
    if (format != double(int(format)) || version != double(int(version))) return false;
    // A room-data line that lost a part (or anything after the three lines)
    // is a damaged header, never one naming other room data.
    if (!IsDataFingerprint(lines[2]) || at != text.size()) return false;
    // The caller's header is touched only after every check has passed.
    h.format = int(format);
    h.gameVersion = int(version);
    h.fingerprint = std::string(lines[2]);
    return true;
}

}  // namespace save
