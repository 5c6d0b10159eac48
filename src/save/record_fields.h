#pragma once
// A saved record seen as a list of fields bound to one object's members: the
// writer reads each field into a typed value, the reader checks a whole set
// of decoded values against the fields first (kinds, ranges, registry sizes)
// and only then stores them, so a record that does not fit changes nothing.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registry.h"
#include "save/value_codec.h"

namespace save {

struct Field {
    std::string_view key;
    void* target = nullptr;
    int count = 0;  // Count fields: the live count
    SaveValue (*get)(const Field& field) = nullptr;
    // Whether the value can be stored in the field ("" when it can, else why not).
    std::string (*check)(const Field& field, const SaveValue& value) = nullptr;
    void (*set)(const Field& field, const SaveValue& value) = nullptr;
    // CountOf fields: the key of the list of the same record they count, and
    // the unused leading positions of that list's saved form.
    std::string_view countOf;
    int countOffset = 0;
    // Matching fields: the value the game holds, which the record must repeat.
    std::shared_ptr<const SaveValue> live;
};
using FieldList = std::vector<Field>;

namespace detail {

template <class T> struct Conv;

inline std::string kindMismatch(const char* wanted) { return std::string("se esperaba ") + wanted; }

// No number of a running game comes near this: the frame counters would need
// a year of play to reach it, and positions, sizes and sound positions stay
// far below it. Below it a counter can still count on without overflowing a
// whole number, and a position or a size still converts to whole pixels.
inline constexpr double MaxSavedMagnitude = 1e9;

// Why a saved number cannot be held ("" when it can).
inline std::string numberProblem(double d) {
    if (!std::isfinite(d)) return "número no finito";
    if (std::fabs(d) > MaxSavedMagnitude) return "número fuera de rango";
    return "";
}

template <> struct Conv<bool> {
    static SaveValue get(const bool& v) { return v; }
    static std::string check(const SaveValue& v) { return v.isUnset() || v.is<bool>() ? "" : kindMismatch("B"); }
    static void set(bool& t, const SaveValue& v) { t = v.is<bool>() && *v.get<bool>(); }
};
template <> struct Conv<int> {
    static SaveValue get(const int& v) { return v; }
    static std::string check(const SaveValue& v) {
        if (v.isUnset()) return "";
        const double* d = v.get<double>();
        if (!d) return kindMismatch("N");
        if (std::string why = numberProblem(*d); !why.empty()) return why;
        if (*d != std::floor(*d)) return "número no entero";
        return "";
    }
    static void set(int& t, const SaveValue& v) { t = v.is<double>() ? int(*v.get<double>()) : 0; }
};
template <> struct Conv<double> {
    static SaveValue get(const double& v) { return v; }
    static std::string check(const SaveValue& v) {
        if (v.isUnset()) return "";
        const double* d = v.get<double>();
        return d ? numberProblem(*d) : kindMismatch("N");
    }
    static void set(double& t, const SaveValue& v) { t = v.is<double>() ? *v.get<double>() : 0; }
};
template <> struct Conv<std::string> {
    static SaveValue get(const std::string& v) { return v; }
    static std::string check(const SaveValue& v) {
        // A frame held as a label or as a number: both read back as its text.
        return v.isUnset() || v.is<std::string>() || v.is<double>() ? "" : kindMismatch("S");
    }
    static void set(std::string& t, const SaveValue& v) {
        if (const std::string* s = v.get<std::string>()) t = *s;
        else if (const double* d = v.get<double>()) t = NumberText(*d);
        else t.clear();
    }
};
template <class U> struct Conv<std::optional<U>> {
    static SaveValue get(const std::optional<U>& v) { return v ? Conv<U>::get(*v) : SaveValue(Unset{}); }
    static std::string check(const SaveValue& v) { return Conv<U>::check(v); }
    static void set(std::optional<U>& t, const SaveValue& v) {
        if (v.isUnset()) {
            t.reset();
        } else {
            U u{};
            Conv<U>::set(u, v);
            t = u;
        }
    }
};
template <class R> struct Conv<R*> {
    static SaveValue get(R* const& v) { return SaveValue(v); }
    static std::string check(const SaveValue& v) {
        return v.isUnset() || v.template is<R*>() ? "" : kindMismatch("una referencia de otra clase");
    }
    static void set(R*& t, const SaveValue& v) { t = v.template ref<R>(); }
};
template <class E> struct Conv<List1<E>> {
    static SaveValue get(const List1<E>& v) {
        SaveList list{SaveValue(Unset{})};  // the unused position 0
        for (const E& e : v) list.push_back(Conv<E>::get(e));
        return list;
    }
    static std::string check(const SaveValue& v) {
        if (v.isUnset()) return "";
        const SaveList* list = v.get<SaveList>();
        if (!list) return kindMismatch("A");
        for (size_t i = 1; i < list->size(); ++i)
            if (std::string why = Conv<E>::check((*list)[i]); !why.empty()) return why;
        return "";
    }
    static void set(List1<E>& t, const SaveValue& v) {
        t.clear();
        const SaveList* list = v.get<SaveList>();
        if (!list) return;
        for (size_t i = 1; i < list->size(); ++i) {
            E e{};
            Conv<E>::set(e, (*list)[i]);
            t.add(std::move(e));
        }
    }
};
template <class E> struct Conv<std::vector<E>> {
    static SaveValue get(const std::vector<E>& v) {
        SaveList list;
        for (const E& e : v) list.push_back(Conv<E>::get(e));
        return list;
    }
    static std::string check(const SaveValue& v) {
        if (v.isUnset()) return "";
        const SaveList* list = v.get<SaveList>();
        if (!list) return kindMismatch("A");
        for (const SaveValue& e : *list)
            if (std::string why = Conv<E>::check(e); !why.empty()) return why;
        return "";
    }
    static void set(std::vector<E>& t, const SaveValue& v) {
        t.clear();
        const SaveList* list = v.get<SaveList>();
        if (!list) return;
        for (const SaveValue& e : *list) {
            E x{};
            Conv<E>::set(x, e);
            t.push_back(std::move(x));
        }
    }
};

}  // namespace detail

// A field bound to a member.
template <class T> Field Bind(std::string_view key, T& member) {
    using C = detail::Conv<T>;
    return {key, &member, 0, [](const Field& f) { return C::get(*static_cast<const T*>(f.target)); },
            [](const Field&, const SaveValue& v) { return C::check(v); },
            [](const Field& f, const SaveValue& v) { C::set(*static_cast<T*>(f.target), v); }};
}

// A number that places, sizes, scales or fades something on the stage. Every
// saved number is finite and of a magnitude a running game reaches (NaN or an
// infinity would reach the walk grid's cells and the drawing's whole pixels),
// so it is bound as any other.
inline Field Coordinate(std::string_view key, double& member) { return Bind(key, member); }

// A number of its own range (a rate, an index into a fixed set): anything
// outside it, an unset value included, fails the record. A held value outside it is written as the
// fallback (which lies inside), so the save still loads.
Field Ranged(std::string_view key, double& member, double low, double high, double fallback);
Field Ranged(std::string_view key, int& member, int low, int high, int fallback);

// A count the record carries that must equal the live one: a save taken over
// other room data (more or fewer flows, tasks, characters...) does not fit.
Field Count(std::string_view key, int count);

// The length of a list of the same record, written for readers that size the
// list from it; reading checks that it still counts that list, which is what
// is stored.
template <class L> Field CountOf(std::string_view key, const L& list, std::string_view listKey) {
    constexpr bool oneBased = requires { list.count(); };
    int length = 0;
    if constexpr (oneBased) length = list.count();
    else length = int(list.size());
    Field f = Count(key, length);
    f.check = [](const Field&, const SaveValue& v) { return detail::Conv<int>::check(v); };
    f.countOf = listKey;
    f.countOffset = oneBased ? 1 : 0;
    return f;
}

// The same, for a count the game keeps beside its list: the count read is
// stored in `member` as well.
template <class L> Field StoredCountOf(std::string_view key, int& member, const L& list, std::string_view listKey) {
    Field f = CountOf(key, list, listKey);
    f.target = &member;
    f.set = [](const Field& field, const SaveValue& v) { detail::Conv<int>::set(*static_cast<int*>(field.target), v); };
    return f;
}

// A value the room data fixes (a flow's own tasks): written as the game holds
// it; a record naming anything else does not fit, and nothing is stored.
Field Matching(std::string_view key, SaveValue live);

// The record text of the fields, in order.
std::string WriteFields(const SaveSerializer& codec, const FieldList& fields);
void AppendFields(std::string& out, const SaveSerializer& codec, const FieldList& fields);  // onto the end of `out`

// Reads and checks a record against the fields without storing anything.
struct ReadRecord {
    std::vector<SaveValue> values;
    std::string failure;  // set when the record does not fit
    bool ok() const { return failure.empty(); }
};
ReadRecord ReadFields(const SaveSerializer& codec, std::string_view record, const FieldList& fields);

// Stores values that ReadFields accepted.
void StoreFields(const FieldList& fields, const std::vector<SaveValue>& values);

}  // namespace save
