#include "save/save_files.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/utf8.h"
#include "save/scrambling.h"
#include "save/slot_folder.h"

namespace save {
namespace {

constexpr char16_t Replacement = 0xFFFD;

bool isHigh(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }


void appendUnits(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// One code point of UTF-8 at bytes[i], or none when the sequence is not valid
// (overlong, out of range, cut short). Surrogates pass only when allowed.
std::optional<char32_t> nextCodePoint(std::string_view bytes, std::size_t& i, bool allowSurrogates) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (i + length > bytes.size()) return std::nullopt;
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF) return std::nullopt;
    if (!allowSurrogates && (isHigh(cp) || isLow(cp))) return std::nullopt;
    i += length;
    return cp;
}

// The compressor of the stored form, kept from one file to the next: at the
// best level its state is a quarter of a megabyte of tables, which made
// afresh for every file cost a save as much again as the compression itself
// (the memory handed back and asked for again). A reset stream compresses
// exactly as a new one does.
class Deflater {
public:
    Deflater() { ready_ = deflateInit(&stream_, Z_BEST_COMPRESSION) == Z_OK; }
    ~Deflater() {
        if (ready_) deflateEnd(&stream_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    std::vector<std::uint8_t> compress(std::string_view bytes) {
        if (!ready_ || deflateReset(&stream_) != Z_OK) return {};
        // The room for the worst case is kept from one file to the next:
        // only the bytes made are copied out.
        const std::size_t bound = deflateBound(&stream_, static_cast<uLong>(bytes.size()));
        if (room_.size() < bound) room_.resize(bound);
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = static_cast<uInt>(bytes.size());
        stream_.next_out = room_.data();
        stream_.avail_out = static_cast<uInt>(bound);
        if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) return {};
        return {room_.begin(), room_.begin() + static_cast<std::ptrdiff_t>(stream_.total_out)};
    }

private:
    z_stream stream_{};
    bool ready_ = false;
    std::vector<std::uint8_t> room_;
};

std::vector<std::uint8_t> compress(std::string_view bytes) {
    thread_local Deflater deflater;
    return deflater.compress(bytes);
}

// Exactly one complete zlib stream: a cut-off stream, a bad checksum or bytes
// after the stream's end are all refused.
std::optional<std::string> inflateWhole(std::span<const std::uint8_t> bytes, std::size_t limit, std::string& error) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        error = "zlib no se pudo iniciar";
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
        if (out.size() > limit) {
            inflateEnd(&stream);
            error = "el contenido es demasiado grande";
            return std::nullopt;
        }
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // input ran out before the end
    }
    const bool ended = status == Z_STREAM_END;
    const bool trailing = stream.avail_in != 0;
    inflateEnd(&stream);
    if (!ended) {
        error = status == Z_DATA_ERROR ? "no es un flujo zlib valido" : "el archivo esta incompleto";
        return std::nullopt;
    }
    if (trailing) {
        error = "hay datos despues del final";
        return std::nullopt;
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<double> number(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<std::string_view> fields(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(';', start);
        out.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

// The shift of each key position, as ScrambleText applies it.
std::array<char16_t, FileKeyLength> keyShifts(std::string_view key) {
    std::array<char16_t, FileKeyLength> shift{};
    if (key.size() == FileKeyLength)
        for (std::size_t k = 0; k < FileKeyLength; ++k)
            shift[k] = static_cast<char16_t>(static_cast<unsigned char>(key[(k + 4) % FileKeyLength]));
    return shift;
}

enum class Unscrambled { Ok, NoContentText, NoPlainText };

// UnitsToUtf8(UnscrambleText(units of the bytes, key)) in one pass: each unit
// is shifted back as it is read, and a high surrogate waits for the next unit.
// Bytes that are no text at all are told before units that unscramble to no text.
Unscrambled unscrambledText(std::string_view bytes, std::string_view key, std::string& out) {
    const std::array<char16_t, FileKeyLength> shift = keyShifts(key);
    out.clear();
    out.reserve(bytes.size());
    std::size_t next = 0;
    char16_t held = 0;
    bool holding = false, plain = true;
    auto put = [&](char16_t unit) {
        const char16_t u = static_cast<char16_t>(unit - shift[next]);
        next = next + 1 == FileKeyLength ? 0 : next + 1;
        if (!plain) return;
        if (holding) {
            holding = false;
            if (isLow(u)) platform::appendUtf8(out, 0x10000 + ((char32_t(held) - 0xD800) << 10) + (char32_t(u) - 0xDC00));
            else plain = false;
        } else if (isHigh(u)) {
            held = u;
            holding = true;
        } else if (isLow(u)) {
            plain = false;
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            platform::appendUtf8(out, u);
        }
    };
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            put(lead);
            continue;
        }
        const std::optional<char32_t> cp = nextCodePoint(bytes, i, true);
        if (!cp) return Unscrambled::NoContentText;
        if (*cp < 0x10000) {
            put(static_cast<char16_t>(*cp));
        } else {
            put(static_cast<char16_t>(0xD800 + ((*cp - 0x10000) >> 10)));
            put(static_cast<char16_t>(0xDC00 + ((*cp - 0x10000) & 0x3FF)));
        }
    }
    return plain && !holding ? Unscrambled::Ok : Unscrambled::NoPlainText;
}

// The last large texts this thread decoded, by their stored bytes: the slot
// read at start to tell whether there is a saved game is read again to load
// it. The same bytes under the same key always decode to the same text, so it
// is decoded once.
class DecodedMemo {
public:
    static DecodedMemo& instance() {
        thread_local DecodedMemo memo;
        return memo;
    }
    const std::string* find(std::span<const std::uint8_t> bytes, std::string_view key, std::size_t limit) const {
        for (const Entry& e : entries_)
            if (e.inflatedBytes <= limit && e.key == key && std::ranges::equal(e.bytes, bytes)) return &e.text;
        return nullptr;
    }
    void keep(std::span<const std::uint8_t> bytes, std::string_view key, std::size_t inflatedBytes, std::string_view text) {
        if (text.size() < minTextBytes) return;
        if (entries_.size() == maxEntries) entries_.erase(entries_.begin());
        entries_.push_back({{bytes.begin(), bytes.end()}, std::string(key), inflatedBytes, std::string(text)});
    }

private:
    static constexpr std::size_t minTextBytes = 4096;  // settings and version files are cheap to decode
    static constexpr std::size_t maxEntries = 2;       // the slot and the copy of the one before
    struct Entry {
        std::vector<std::uint8_t> bytes;
        std::string key;
        std::size_t inflatedBytes = 0;
        std::string text;
    };
    std::vector<Entry> entries_;
};

}  // namespace

std::size_t StoredTextLimit(std::string_view name) {
    if (name == SettingsFileName || name == VersionFileName) return MaxSmallFileTextBytes;
    if (name == SlotFileName || name == SlotCopyFileName) return MaxSlotTextBytes;
    return MaxStoredTextBytes;
}

std::string LogExcerpt(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

bool IsPlainFile(std::string_view name) { return name == LogFileName || name == PreviousLogFileName; }

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

std::u16string Utf8ToUnits(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::optional<char32_t> cp = nextCodePoint(text, i, false)) {
            appendUnits(out, *cp);
        } else {
            out += Replacement;
            ++i;
        }
    }
    return out;
}

std::optional<std::string> UnitsToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (isHigh(u) && i + 1 < units.size() && isLow(units[i + 1])) {
            platform::appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else if (isHigh(u) || isLow(u)) {
            return std::nullopt;
        } else {
            platform::appendUtf8(out, u);
        }
    }
    return out;
}

namespace {

// UTF-8 of one code point at out, which has room; returns the end.
char* writeCodePoint(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// The bytes of the scrambled units of a text (ScrambleText of Utf8ToUnits),
// a shifted high surrogate followed by a low one written as their one code
// point and any other surrogate as its own three-byte sequence, written into
// room (grown as needed, never shrunk, so a buffer kept between saves is
// filled only once). One pass over the text, without the two unit texts in
// between: each unit is shifted as it is made, and a shifted high surrogate
// waits for the next unit. Returns how many bytes were written.
std::size_t scrambleInto(std::string_view text, std::string_view key, std::string& room) {
    // No byte of the text makes more than three: a byte that is no UTF-8
    // becomes a replacement character, any unit at most three bytes.
    const std::size_t most = text.size() * 3 + 8;
    if (room.size() < most) room.resize(most);
    const std::array<char16_t, FileKeyLength> shift = keyShifts(key);
    char* out = room.data();
    std::size_t next = 0;  // the key position of the next unit
    char16_t held = 0;     // a shifted high surrogate not written yet
    bool holding = false;
    auto put = [&](char16_t unit) {
        const char16_t u = static_cast<char16_t>(unit + shift[next]);
        next = next + 1 == FileKeyLength ? 0 : next + 1;
        if (holding) {
            holding = false;
            if (isLow(u)) {
                out = writeCodePoint(out, 0x10000 + ((char32_t(held) - 0xD800) << 10) + (char32_t(u) - 0xDC00));
                return;
            }
            out = writeCodePoint(out, held);
        }
        if (isHigh(u)) {
            held = u;
            holding = true;
        } else if (u < 0x80) {
            *out++ = static_cast<char>(u);
        } else {
            out = writeCodePoint(out, u);
        }
    };
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = static_cast<unsigned char>(text[i]);
        if (cp < 0x80) {
            ++i;
        } else if (const std::optional<char32_t> read = nextCodePoint(text, i, false)) {
            cp = *read;
        } else {
            cp = Replacement;
            ++i;
        }
        if (cp < 0x10000) {
            put(static_cast<char16_t>(cp));
        } else {
            put(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            put(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    if (holding) out = writeCodePoint(out, held);
    return static_cast<std::size_t>(out - room.data());
}

}  // namespace

std::vector<std::uint8_t> EncodeStoredText(std::string_view text, std::string_view key) {
    if (text.empty()) return {};
    thread_local std::string room;
    const std::size_t made = scrambleInto(text, key, room);
    return compress(std::string_view(room.data(), made));
}

DecodedText DecodeStoredText(std::span<const std::uint8_t> bytes, std::string_view key, std::size_t limit) {
    DecodedText result;
    if (bytes.empty()) {
        result.ok = true;
        return result;
    }
    if (const std::string* known = DecodedMemo::instance().find(bytes, key, limit)) {
        result.ok = true;
        result.text = *known;
        return result;
    }
    const std::optional<std::string> inflated = inflateWhole(bytes, limit, result.error);
    if (!inflated) return result;
    std::string text;
    switch (unscrambledText(*inflated, key, text)) {
    case Unscrambled::NoContentText:
        result.error = "el contenido no es texto valido";
        return result;
    case Unscrambled::NoPlainText:
        result.error = "el texto descifrado no es valido";
        return result;
    case Unscrambled::Ok: break;
    }
    result.ok = true;
    result.text = std::move(text);
    DecodedMemo::instance().keep(bytes, key, inflated->size(), result.text);
    return result;
}

platform::StorageStatus SaveFiles::WriteFile(std::string_view folder, std::string_view name,
                                             std::string_view text) const {
    if (!enabled_) return platform::StorageStatus::failure("el almacenamiento no esta disponible");
    const std::string path = JoinPath(folder, name);
    if (!compress_ || IsPlainFile(name)) return storage_.writeText(path, text);
    const std::vector<std::uint8_t> bytes = EncodeStoredText(text, key_);
    if (bytes.empty() && !text.empty()) return platform::StorageStatus::failure("no se pudo comprimir " + path);
    return storage_.writeFile(path, bytes);
}

FileText SaveFiles::ReadFile(std::string_view folder, std::string_view name) const {
    FileText result;
    if (!enabled_) {
        result.status = FileText::Status::Off;
        return result;
    }
    const std::string path = JoinPath(folder, name);
    platform::ReadResult read = storage_.readFile(path);
    if (read.missing()) return result;
    if (!read.ok()) {
        result.status = FileText::Status::Damaged;
        result.error = read.error;
        return result;
    }
    if (!compress_ || IsPlainFile(name)) {
        // A plain file is checked as the stored form is: its size fits what it
        // holds, and it is text.
        const std::string_view bytes(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
        const char* problem = bytes.size() > StoredTextLimit(name) ? "el contenido es demasiado grande"
                              : !platform::isUtf8(bytes)            ? "el contenido no es texto valido"
                                                                    : nullptr;
        if (problem) {
            result.status = FileText::Status::Damaged;
            result.error = path + ": " + problem;
            return result;
        }
        result.status = FileText::Status::Ok;
        result.text.assign(bytes);
        return result;
    }
    DecodedText decoded = DecodeStoredText(read.bytes, key_, StoredTextLimit(name));
    if (!decoded.ok) {
        result.status = FileText::Status::Damaged;
        result.error = path + ": " + decoded.error;
        return result;
    }
    result.status = FileText::Status::Ok;
    result.text = std::move(decoded.text);
    return result;
}

std::string SaveFiles::AsideName(std::string_view folder, std::string_view name, std::string_view ending) const {
    const std::string base = JoinPath(folder, name) + std::string(ending);
    std::string aside = base;
    for (int n = 2; storage_.exists(aside); ++n) {
        if (n > 999) return "";
        aside = base + std::to_string(n);
    }
    return aside;
}

SaveFiles::AsideResult SaveFiles::SetAside(std::string_view folder, std::string_view name,
                                           std::string_view ending) const {
    AsideResult result;
    const std::string path = JoinPath(folder, name);
    const std::string aside = AsideName(folder, name, ending);
    if (aside.empty()) {
        result.error = "no queda nombre libre para apartar " + path;
        return result;
    }
    if (platform::StorageStatus moved = storage_.moveFile(path, aside); !moved) {
        result.error = moved.error;
        return result;
    }
    result.ok = true;
    result.path = aside;
    return result;
}

SavedGameDetection DetectSavedGames(const SaveFiles& files, std::string_view playerFolder) {
    SavedGameDetection result;
    FileText slot = files.ReadFile(playerFolder, SlotFileName);
    if (slot.damaged()) {
        result.nSavedGames = 1;
        result.damaged = true;
        result.error = slot.error;
        return result;
    }
    if (!slot.text.empty()) {
        result.nSavedGames = 1;
        result.slotText = std::move(slot.text);
    } else if (slot.ok() && files.storage().exists(JoinPath(playerFolder, SlotCopyFileName))) {
        // Nothing empties the slot and leaves its copy: it lost its bytes.
        result.nSavedGames = 1;
        result.damaged = true;
        result.error = JoinPath(playerFolder, SlotFileName) + ": la partida esta vacia";
    }
    return result;
}

platform::StorageStatus RetireSavedGame(const SaveFiles& files, std::string_view playerFolder) {
    if (!files.enabled()) return platform::StorageStatus::failure("el almacenamiento no esta disponible");
    platform::Storage& storage = files.storage();
    for (std::string_view name : {SlotFileName, SlotCopyFileName}) {
        const platform::ReadResult held = storage.readFile(JoinPath(playerFolder, name));
        if (held.missing() || (held.ok() && held.bytes.empty())) continue;
        if (const SaveFiles::AsideResult aside = files.SetAside(playerFolder, name, RetiredEnding); !aside.ok)
            return platform::StorageStatus::failure(aside.error);
    }
    return platform::StorageStatus::success();
}

platform::StorageStatus DeleteSavedGame(const SaveFiles& files, std::string_view playerFolder) {
    if (!files.enabled()) return platform::StorageStatus::failure("el almacenamiento no esta disponible");
    if (files.singleSlotFile()) {
        if (platform::StorageStatus retired = RetireSavedGame(files, playerFolder); !retired) return retired;
        return files.WriteFile(playerFolder, SlotFileName, "");
    }
    return RetireSlotFolder(files, playerFolder);
}

VersionRead ReadGameVersion(const SaveFiles& files, std::string_view gameFolder) {
    VersionRead result;
    FileText file = files.ReadFile(gameFolder, VersionFileName);
    if (file.damaged()) {
        result.damaged = true;
        result.error = file.error;
    }
    result.SavedGameVersion = file.text.empty() ? "-1" : file.text;
    return result;
}

platform::StorageStatus WriteGameVersion(const SaveFiles& files, std::string_view gameFolder, int gameVersion) {
    return files.WriteFile(gameFolder, VersionFileName, std::to_string(gameVersion));
}

std::string ShortestNumber(double value) {
    if (value == 0) return "0";  // also for -0
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string FormatSettings(const SettingsValues& values) {
    const auto flag = [](bool on) { return on ? std::string("true") : std::string("false"); };
    return values.language + ";" + ShortestNumber(values.volume) + ";" + flag(values.musicOn) + ";" +
           flag(values.soundEffectsOn) + ";" + flag(values.autoSave) + ";" + std::to_string(values.readingTime);
}

ParsedSettings ParseSettings(std::string_view text) {
    ParsedSettings parsed;
    const std::vector<std::string_view> f = fields(text);
    const auto field = [&f](std::size_t n) { return n <= f.size() ? f[n - 1] : std::string_view{}; };
    SettingsValues& v = parsed.values;
    v.language = std::string(field(1));
    if (const std::optional<double> volume = number(field(2)); volume && *volume >= 0 && *volume <= 1) {
        v.volume = *volume;
        parsed.volumeRead = true;
    } else if (f.size() >= 2) {
        parsed.problems.push_back("volumen fuera de rango: " + LogExcerpt(field(2)));
    }
    v.musicOn = field(3) != "false";
    v.soundEffectsOn = field(4) != "false";
    v.autoSave = field(5) != "false";
    v.readingTime = 1;
    if (const std::optional<double> time = number(field(6))) {
        const double whole = std::trunc(*time);
        if (whole >= 0 && whole <= 2)
            v.readingTime = static_cast<int>(whole);
        else
            parsed.problems.push_back("tiempo de lectura fuera de rango: " + LogExcerpt(field(6)));
    }
    return parsed;
}

}  // namespace save
