#pragma once
// The desktop store's file as the tests look at it from outside the game:
// its bytes, SQL run on it through a connection of its own, the copies a
// damaged file was moved aside to, and the log lines that told of it.

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testing_support {

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file through a connection of its own. With leaveLog the
// connection closes like a crashed program: its write-ahead log stays behind.
inline void rawExec(const std::filesystem::path& file, const std::string& sql, bool leaveLog = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    if (leaveLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// The copies of a damaged store in `dir` ("prefs.sqlite.corrupt-<date>-<time>",
// with "-<n>" when two were moved aside within a second).
inline std::vector<std::filesystem::path> movedAside(const std::filesystem::path& dir) {
    static const std::regex name(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (std::regex_match(entry.path().filename().string(), name)) out.push_back(entry.path());
    return out;
}

// Whether one of the lines holds every one of the parts.
inline bool anyLineHas(const std::vector<std::string>& lines, std::initializer_list<std::string> parts) {
    for (const auto& line : lines) {
        bool all = true;
        for (const auto& part : parts) all = all && line.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

}  // namespace testing_support
