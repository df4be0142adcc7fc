#pragma once
// A folder of the test's own below the system's temporary folder, removed with
// everything in it when the object goes. Its name is made unique by mkdtemp,
// so tests running in parallel and two build trees testing at once never share
// a folder, and nothing of an earlier run can be found in it.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace testing_support {

class TempDir {
public:
    // `label` goes into the folder's name, to tell whose folder is left behind
    // by a test that was killed.
    explicit TempDir(std::string_view label = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("sumsiege-" + std::string(label) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder like " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        // Tests take permissions away to make writes fail; give them back to
        // the owner first so that everything can be removed.
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

    // A fresh, empty folder of that name inside this one (emptied if it was
    // there already).
    std::filesystem::path sub(const std::filesystem::path& name) const {
        const std::filesystem::path d = path_ / name;
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
