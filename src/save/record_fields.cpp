#include "save/record_fields.h"

#include <algorithm>

namespace save {

namespace {

// The range and the fallback are kept in the field's `live` value, as the
// list {low, high, fallback}.
template <class T> Field rangedField(std::string_view key, T& member, double low, double high, double fallback) {
    Field f = Bind(key, member);
    f.live = std::make_shared<const SaveValue>(SaveList{low, high, fallback});
    f.check = [](const Field& field, const SaveValue& v) {
        // An unset value would be stored as 0, which few ranges hold (an
        // auto-save interval of 0 saves every frame): it is refused as a
        // number outside the range is.
        if (v.isUnset()) return std::string("sin valor");
        std::string why = detail::Conv<T>::check(v);
        const SaveList& range = *field.live->get<SaveList>();
        const double from = *range[0].get<double>(), to = *range[1].get<double>();
        if (const double* d = v.get<double>(); why.empty() && d && !(*d >= from && *d <= to))
            why = "fuera de " + NumberText(from) + ".." + NumberText(to);
        return why;
    };
    f.get = [](const Field& field) {
        const SaveValue held = detail::Conv<T>::get(*static_cast<const T*>(field.target));
        return field.check(field, held).empty() ? held : (*field.live->get<SaveList>())[2];
    };
    return f;
}

}  // namespace

Field Ranged(std::string_view key, double& member, double low, double high, double fallback) {
    return rangedField(key, member, low, high, fallback);
}

Field Ranged(std::string_view key, int& member, int low, int high, int fallback) {
    return rangedField(key, member, low, high, fallback);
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
    AppendFields(record, codec, fields);
    return record;
}

void AppendFields(std::string& out, const SaveSerializer& codec, const FieldList& fields) {
    for (const Field& f : fields) {
        // A value its own reader would refuse (a NaN in a position, a rate
        // out of range) is written unset, which reads back as the field's
        // zero: the save stays loadable instead of being set aside as damaged.
        const SaveValue value = f.get(f);
        if (f.check(f, value).empty()) codec.AppendValue(out, value, f.key);
        else codec.AppendValue(out, Unset{}, f.key);
        out += save_format::SaveLineSeparator;
    }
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
