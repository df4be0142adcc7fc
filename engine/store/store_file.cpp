#include "store_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <system_error>

#include "eng/log.hpp"
#include "sqlite_support.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;
using sql::quoted;
using sql::withSuffix;

// The journal files SQLite keeps next to a database; they belong to it and
// move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

std::uint32_t bigEndian32(const unsigned char* b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

}  // namespace

fs::path moveAside(const fs::path& file, std::string& reason) {
    const std::string base = ".corrupt-" + timestamp();
    fs::path target = withSuffix(file, base);
    for (int n = 2; fs::exists(target) && n < 1000; ++n) {
        target = withSuffix(file, base + "-" + std::to_string(n));
    }
    std::error_code ec;
    if (fs::exists(file, ec)) {
        fs::rename(file, target, ec);
        if (ec) {
            reason = ec.message();
            return {};
        }
    }
    for (const char* sidecar : kSidecars) {
        const fs::path from = withSuffix(file, sidecar);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, withSuffix(target, sidecar), ec);
        if (ec) {
            logLine("prefs: could not move " + quoted(from) + " next to " + quoted(target) +
                    " (" + ec.message() + ")");
        }
    }
    return target;
}

StoreFileState inspectStoreFile(const fs::path& file, std::string& reason) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            reason = std::string("cannot be read: ") + std::strerror(errno);
            return StoreFileState::Unusable;
        }
        st.st_size = 0;  // missing: a new store, unless a log says otherwise
    } else if (!S_ISREG(st.st_mode)) {
        reason = "not a plain file";
        return StoreFileState::Unusable;
    } else {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            reason = std::string("cannot be read: ") + std::strerror(errno);
            return StoreFileState::Unusable;
        }
        constexpr std::size_t kHeaderSize = 100;
        char head[kHeaderSize] = {};
        std::size_t got = 0;
        while (got < kHeaderSize) {
            const ssize_t n = ::read(fd, head + got, kHeaderSize - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = std::string("cannot be read: ") + std::strerror(errno);
                ::close(fd);
                return StoreFileState::Unusable;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        if (got > 0 && got < kHeaderSize) {
            reason = "too short to be a store (" + std::to_string(got) + " bytes)";
            return StoreFileState::NotAStore;
        }
        static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero
        if (got > 0 && !std::equal(kMagic, kMagic + sizeof kMagic, head)) {
            reason = "file is not a database";
            return StoreFileState::NotAStore;
        }
        st.st_size = static_cast<off_t>(got);
    }
    if (st.st_size == 0) {
        // A rollback journal beside an empty or missing file is what a crash
        // while the store was first created leaves; SQLite rolls it back. A
        // write-ahead log, though, only ever follows a complete store, and
        // SQLite would delete it with whatever progress it holds.
        const fs::path wal = withSuffix(file, "-wal");
        struct stat walStat {};
        if (::stat(wal.c_str(), &walStat) == 0 && walStat.st_size > 0) {
            reason = "the file is missing or empty but " + quoted(wal) + " is not";
            return StoreFileState::NotAStore;
        }
    }
    return StoreFileState::Ok;
}

long walFrames(const fs::path& wal) {
    const int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st {};
    unsigned char head[32];
    const bool read = ::fstat(fd, &st) == 0 && ::pread(fd, head, sizeof head, 0) == sizeof head;
    ::close(fd);
    if (!read) return st.st_size > 0 ? -1 : 0;
    const std::uint32_t magic = bigEndian32(head);
    const std::uint32_t pageSize = bigEndian32(head + 8);
    const bool validPage = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if ((magic != 0x377f0682 && magic != 0x377f0683) || !validPage) return -1;
    return static_cast<long>((st.st_size - 32) / (pageSize + 24));
}

}  // namespace eng
