// The engine's numbered lists: records numbered from 1 in the order added, each told its number
// (`SerialIndex`), so that one record can name another by it in a saved game. Position 0 is
// never used; a number outside 1..count() finds nothing.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace game {

template <class T>
class Registry {
public:
    // Takes the record, gives it the next number and returns it.
    T* add(std::shared_ptr<T> record) {
        records_.push_back(std::move(record));
        T* added = records_.back().get();
        added->SerialIndex = count();
        return added;
    }
    template <class... Args>
    T* emplace(Args&&... args) {
        return add(std::make_shared<T>(std::forward<Args>(args)...));
    }

    int count() const { return static_cast<int>(records_.size()); }
    bool empty() const { return records_.empty(); }

    // The record numbered `serial`, or nullptr.
    T* at(int serial) const {
        return serial >= 1 && serial <= count() ? records_[serial - 1].get() : nullptr;
    }
    const std::shared_ptr<T>& shared(int serial) const { return records_.at(serial - 1); }

    // The first record that `match` accepts, or nullptr.
    template <class Match>
    T* find(Match match) const {
        for (const auto& r : records_)
            if (match(*r)) return r.get();
        return nullptr;
    }

    void clear() { records_.clear(); }

    // In number order.
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

private:
    std::vector<std::shared_ptr<T>> records_;
};

}  // namespace game
