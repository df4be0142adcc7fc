#include "store_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "sqlite_support.hpp"

namespace eng {

StoreLock::StoreLock(const std::filesystem::path& store) {
    fd_ = ::open(sql::withSuffix(store, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder we cannot write to; opening the store will say more.
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    // Another copy is checking the store or using it: wait until it has
    // checked it, then use the store beside it.
    claim_ = Claim::Shared;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::flock(fd_, LOCK_SH | LOCK_NB) != 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
}

void StoreLock::share() {
    if (claim_ == Claim::Alone && fd_ >= 0) ::flock(fd_, LOCK_SH);
}

}  // namespace eng
