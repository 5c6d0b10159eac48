#pragma once
// The engine's lists keep the original numbering: registries are 1-based
// (entry 0 is never used) and adding grows the count first, so each
// registered object's position is its reference number in saved games.
#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class List1 {
public:
    List1() : items_(1) {}
    int count() const { return int(items_.size()) - 1; }
    bool empty() const { return count() == 0; }
    // Out-of-range positions give a default value (none) rather than failing.
    const T& operator[](int i) const { return valid(i) ? items_[size_t(i)] : none_; }
    T& at(int i) { return items_[size_t(i)]; }
    bool valid(int i) const { return i >= 1 && i <= count(); }
    int add(T value) {
        items_.push_back(std::move(value));
        return count();
    }
    void removeAt(int i) {
        if (valid(i)) items_.erase(items_.begin() + i);
    }
    int indexOf(const T& value) const {
        for (int i = 1; i <= count(); ++i)
            if (items_[size_t(i)] == value) return i;
        return 0;
    }
    void clear() { items_.resize(1); }
    // Iterates entries 1 to count.
    auto begin() const { return items_.begin() + 1; }
    auto end() const { return items_.end(); }
    auto begin() { return items_.begin() + 1; }
    auto end() { return items_.end(); }

private:
    std::vector<T> items_;
    static inline const T none_{};
};

// A registry owns its objects for the whole run.
template <class T>
class Registry {
public:
    int count() const { return items_.count(); }
    bool empty() const { return items_.empty(); }
    T* operator[](int i) const { return items_[i].get(); }
    int add(std::unique_ptr<T> object) { return items_.add(std::move(object)); }
    int indexOf(const T* object) const {
        for (int i = 1; i <= count(); ++i)
            if (items_[i].get() == object) return i;
        return 0;
    }
    void clear() { items_.clear(); }
    struct Iterator {
        typename std::vector<std::unique_ptr<T>>::const_iterator it;
        T* operator*() const { return it->get(); }
        Iterator& operator++() { ++it; return *this; }
        bool operator!=(const Iterator& o) const { return it != o.it; }
    };
    Iterator begin() const { return {items_.begin()}; }
    Iterator end() const { return {items_.end()}; }

private:
    List1<std::unique_ptr<T>> items_;
};
