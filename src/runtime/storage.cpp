/*
 * Routes a write by the current mode: refused, queued, or passed to the backend's store(). Queued
 * writes reach the same store() through answerPending(), oldest first, so a backend such as the
 * in-memory map only supplies the record operations.
 */
#include "runtime/storage.h"

namespace rt {

WriteResult LocalStorage::write(const std::string& name, const std::string& text,
                                std::size_t minimumSize, Answer onAnswer) {
    switch (mode_) {
        case WriteMode::Fail:
            return WriteResult::Failed;
        case WriteMode::Pending:
            pending_.push_back({name, text, minimumSize, std::move(onAnswer)});
            return WriteResult::Pending;
        case WriteMode::Normal:
            break;
    }
    return store(name, text, minimumSize) ? WriteResult::Stored : WriteResult::Failed;
}

bool LocalStorage::answerPending(bool stored) {
    if (pending_.empty()) return false;
    // Taken off the queue first: the answer handler may write again.
    PendingWrite w = std::move(pending_.front());
    pending_.pop_front();
    // The mode is not looked at again: a write queued under Pending is still stored after a switch
    // to Fail. The handler hears false both for a refusal, which skips store(), and for a store()
    // that fails.
    const bool ok = stored && store(w.name, w.text, w.minimumSize);
    if (w.onAnswer) w.onAnswer(ok);
    return true;
}

std::optional<std::string> MemoryStorage::read(const std::string& name) {
    auto it = records_.find(name);
    if (it == records_.end()) return std::nullopt;
    return it->second;
}

std::size_t MemoryStorage::storedSize(const std::string& name) {
    auto it = records_.find(name);
    // A record with an empty text also gives 0; only read() tells it from a missing one.
    return it == records_.end() ? 0 : it->second.size();
}

bool MemoryStorage::remove(const std::string& name) {
    return records_.erase(name) > 0;
}

bool MemoryStorage::store(const std::string& name, const std::string& text, std::size_t) {
    records_[name] = text;
    return true;
}

}  // namespace rt
