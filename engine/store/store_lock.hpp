#pragma once
// Copies of the game on one store keep apart through a lock file beside it
// ("<store>.lock"): the copy that checks the store (and may move a damaged
// one aside) holds it alone; every copy that uses the store holds it shared
// for its whole session, so that no later copy moves a store in use.

#include <filesystem>

namespace eng {

class StoreLock {
public:
    // Alone: no other copy has the store, this one checks it. Shared: another
    // copy is using it (this one waited, at most a few seconds, until that
    // copy had checked it).
    enum class Claim { Alone, Shared };

    explicit StoreLock(const std::filesystem::path& store);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    Claim claim() const { return claim_; }
    // From checking to using: lets other copies in beside this one.
    void share();

private:
    int fd_ = -1;
    Claim claim_ = Claim::Alone;
};

}  // namespace eng
