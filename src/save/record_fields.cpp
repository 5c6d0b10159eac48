#include "save/record_fields.h"

#include <algorithm>
#include <cmath>

namespace save {

Field Coordinate(std::string_view key, double& member) {
    Field f = Bind(key, member);
    f.check = [](const Field&, const SaveValue& v) {
        std::string why = detail::Conv<double>::check(v);
        if (const double* d = v.get<double>(); why.empty() && d && !std::isfinite(*d)) why = "número no finito";
        return why;
    };
    return f;
}

Field Count(std::string_view key, int count) {
    return {key, nullptr, count, [](const Field& f) { return SaveValue(f.count); },
            [](const Field& f, const SaveValue& v) {
                const double* d = v.get<double>();
                const int live = f.count;
                if (d && *d == double(live)) return std::string();
                return "la partida tiene " + (d ? NumberText(*d) : std::string("?")) + " y el juego " +
                       std::to_string(live);
            },
            [](const Field&, const SaveValue&) {}};
}

Field Matching(std::string_view key, SaveValue live) {
    Field field{key, nullptr, 0, [](const Field& f) { return *f.live; },
                [](const Field& f, const SaveValue& v) {
                    return v == *f.live ? std::string() : std::string("no coincide con los datos del juego");
                },
                [](const Field&, const SaveValue&) {}};
    field.live = std::make_shared<const SaveValue>(std::move(live));
    return field;
}

std::string WriteFields(const SaveSerializer& codec, const FieldList& fields) {
    std::string record;
    for (const Field& f : fields) {
        record += codec.EncodeValue(f.get(f), f.key);
        record += save_format::SaveLineSeparator;
    }
    return record;
}

ReadRecord ReadFields(const SaveSerializer& codec, std::string_view record, const FieldList& fields) {
    ReadRecord read;
    read.values.resize(fields.size());
    if (!codec.DecodeRecord(record, read.values, &read.failure)) {
        if (read.failure.empty()) read.failure = "registro ilegible";
        return read;
    }
    for (size_t k = 0; k < fields.size(); ++k) {
        if (std::string why = fields[k].check(fields[k], read.values[k]); !why.empty()) {
            read.failure = "campo " + std::string(fields[k].key) + " (línea " + std::to_string(k + 1) + "): " + why;
            return read;
        }
    }
    // Counts must count their lists.
    for (size_t k = 0; k < fields.size(); ++k) {
        if (fields[k].countOf.empty()) continue;
        const double* count = read.values[k].get<double>();
        for (size_t j = 0; j < fields.size(); ++j) {
            if (fields[j].key != fields[k].countOf) continue;
            const SaveList* list = read.values[j].get<SaveList>();
            const long length = list ? std::max(0L, long(list->size()) - fields[k].countOffset) : 0L;
            if (!count || *count != double(length)) {
                read.failure = "campo " + std::string(fields[k].key) + " (línea " + std::to_string(k + 1) +
                               "): cuenta " + (count ? NumberText(*count) : std::string("?")) + " pero " +
                               std::string(fields[j].key) + " tiene " + std::to_string(length);
                return read;
            }
        }
    }
    return read;
}

void StoreFields(const FieldList& fields, const std::vector<SaveValue>& values) {
    for (size_t k = 0; k < fields.size() && k < values.size(); ++k) fields[k].set(fields[k], values[k]);
}

}  // namespace save
