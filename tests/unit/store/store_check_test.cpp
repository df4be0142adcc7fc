// The store check at start: damage told from everything else. Only a file
// that was read and is not our store is moved aside; a file that cannot be
// read, a folder in its place and a damaged store in use by another copy are
// left alone (the game runs from memory and says so); a crash while the very
// first store was created is SQLite's to roll back.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>

#include "data_dir.hpp"
#include "eng/log.hpp"
#include "eng/prefs.hpp"
#include "sqlite_prefs.hpp"
#include "support/store_files.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, eng::PrefValue>;

using namespace testing_support;  // the store file's helpers and TempDir

// What one start made of the store.
struct Outcome {
    bool fileStore = false;  // false: the game runs from memory
    std::vector<std::string> log;
    Values values;
};

Outcome openHere(const fs::path& f) {
    eng::takeLogLines();
    Outcome o;
    auto prefs = eng::openPrefs(f);
    o.fileStore = dynamic_cast<eng::SqlitePrefs*>(prefs.get()) != nullptr;
    o.values = prefs->all();
    prefs.reset();
    o.log = eng::takeLogLines();
    return o;
}

constexpr uid_t kNobody = 65534;

// The same start by a user who is not root (root reads any file), in a child
// process; the outcome comes back through a pipe, one field a line.
Outcome openAsOtherUser(const fs::path& f) {
    if (geteuid() != 0) return openHere(f);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        eng::setLogToStderr(false);
        const Outcome o = openHere(f);
        std::string out = o.fileStore ? "file\n" : "memory\n";
        for (const auto& [k, v] : o.values) out += "key " + k + "\n";
        for (const auto& line : o.log) out += line + "\n";
        if (write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(4);
        _exit(0);
    }
    close(fds[1]);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    Outcome o;
    std::istringstream in(got);
    std::string line;
    std::getline(in, line);
    o.fileStore = line == "file";
    while (std::getline(in, line)) {
        if (line.rfind("key ", 0) == 0)
            o.values[line.substr(4)] = 0;  // presence is enough here
        else
            o.log.push_back(line);
    }
    return o;
}

// A real store holding some progress.
void makeStore(const fs::path& f) {
    eng::SqlitePrefs prefs(f);
    prefs.setInt("omogucen1", 7);
    prefs.setString("jezik", "local_de");
}

// The header of a rollback journal, as SQLite writes it before it touches
// the database file (the kill of a first start can leave exactly this).
std::string journalHeader() {
    std::string j(512, '\0');
    const unsigned char magic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    std::copy(std::begin(magic), std::end(magic), j.begin());
    j[11] = 1;  // one page recorded
    return j;
}

struct CheckCase {
    const char* name;
    std::function<void(const fs::path& f)> make;
    bool asOtherUser;      // run where the file's permissions count
    bool fileStore;        // the session saves to the file
    bool movedAside;       // the original went to prefs.sqlite.corrupt-*
    std::vector<std::string> message;  // parts of one log line; empty: no prefs line
    bool progressKept;     // the store (at its place) still holds its progress afterwards
};

TEST(StoreCheck, EachStateAtStartHasItsOutcome) {
    eng::setLogToStderr(false);
    const std::vector<CheckCase> cases = {
        {"a healthy store", makeStore, false, true, false, {}, true},
        {"a store the user cannot read",
         [](const fs::path& f) {
             makeStore(f);
             fs::permissions(f.parent_path(), fs::perms::all);
             fs::permissions(f, fs::perms::none);
         },
         true, false, false, {"could not open", "Permission denied", "left where it is", "will not be saved"},
         true},
        {"a folder in place of the file",
         [](const fs::path& f) {
             fs::create_directory(f);
             writeBytes(f / "keep", "x");
         },
         false, false, false, {"could not open", "not a plain file", "will not be saved"}, false},
        {"an empty file beside a hot journal",
         [](const fs::path& f) {
             writeBytes(f, "");
             writeBytes(f.string() + "-journal", journalHeader());
         },
         false, true, false, {}, false},
        {"a missing file beside a hot journal",
         [](const fs::path& f) { writeBytes(f.string() + "-journal", journalHeader()); },
         false, true, false, {}, false},
        {"garbage",
         [](const fs::path& f) {
             std::string junk;
             for (int i = 0; i < 300; ++i) junk += "not a store at all ";
             writeBytes(f, junk);
         },
         false, true, true, {"not a valid preferences store", "not a database", "moved it to"}, false},
        {"a database of another program",
         [](const fs::path& f) { rawExec(f, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
         false, true, true, {"not a valid preferences store", "another program", "moved it to"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path f = dir.path() / "prefs.sqlite";
        c.make(f);
        const std::string before = fs::is_regular_file(f) ? readBytes(f) : "";

        const Outcome o = c.asOtherUser ? openAsOtherUser(f) : openHere(f);

        EXPECT_EQ(o.fileStore, c.fileStore);
        const auto moved = movedAside(dir.path());
        EXPECT_EQ(moved.size(), c.movedAside ? 1u : 0u);
        if (c.movedAside && moved.size() == 1) {
            EXPECT_EQ(readBytes(moved[0]), before);
        }
        if (c.message.empty()) {
            for (const auto& line : o.log) EXPECT_EQ(line.find("prefs:"), std::string::npos) << line;
        } else {
            std::vector<std::string> parts = c.message;
            parts.push_back(f.string());
            bool found = false;
            for (const auto& line : o.log) {
                bool all = true;
                for (const auto& p : parts) all = all && line.find(p) != std::string::npos;
                found = found || all;
            }
            EXPECT_TRUE(found) << ::testing::PrintToString(o.log);
        }
        if (fs::is_directory(f)) {
            EXPECT_EQ(readBytes(f / "keep"), "x");
        }
        if (c.progressKept) {
            fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(readBytes(f), before);
            eng::SqlitePrefs again(f);
            EXPECT_EQ(again.getInt("omogucen1"), 7);
            EXPECT_EQ(again.getString("jezik"), "local_de");
        }
        if (c.fileStore && !c.movedAside && !c.progressKept) {
            // The rolled-back first start leaves a store that works.
            { eng::SqlitePrefs prefs(f); prefs.setInt("prvi", 1); }
            EXPECT_EQ(eng::SqlitePrefs(f).getInt("prvi"), 1);
            EXPECT_FALSE(fs::exists(f.string() + "-journal"));
        }
    }
    eng::takeLogLines();
    eng::setLogToStderr(true);
}

// Two copies started at once on a damaged store: one of them moves it aside
// and makes a fresh store, the other waits and then uses that fresh store.
TEST(StoreCheck, TwoCopiesStartingAtOnceOnADamagedStoreShareOneFreshStore) {
    eng::setLogToStderr(false);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        TempDir dir;
        const fs::path f = dir.path() / "prefs.sqlite";
        writeBytes(f, std::string(8192, 'g'));
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> copies;
        for (int copy = 0; copy < 2; ++copy) {
            const pid_t pid = fork();
            if (pid == 0) {
                close(go[1]);
                char c;
                if (read(go[0], &c, 1) != 0) _exit(5);  // both start when the pipe closes
                eng::SqlitePrefs prefs(f);
                if (!prefs.isOpen()) _exit(6);
                prefs.setInt("copy" + std::to_string(copy), 1);
                _exit(0);
            }
            copies.push_back(pid);
        }
        close(go[0]);
        close(go[1]);
        for (pid_t pid : copies) {
            int status = 0;
            waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        EXPECT_EQ(movedAside(dir.path()).size(), 1u);
        eng::SqlitePrefs after(f);
        EXPECT_EQ(after.getInt("copy0"), 1);
        EXPECT_EQ(after.getInt("copy1"), 1);
    }
    eng::takeLogLines();
    eng::setLogToStderr(true);
}

TEST(StoreCheck, ADamagedStoreThatAnotherCopyUsesIsLeftAlone) {
    eng::setLogToStderr(false);
    TempDir dir;
    const fs::path f = dir.path() / "prefs.sqlite";
    eng::SqlitePrefs first(f);
    first.setInt("omogucen1", 4);
    // The file goes bad under the running copy (a disk fault, another tool).
    writeBytes(f, std::string(8192, 'g'));
    eng::takeLogLines();

    eng::SqlitePrefs second(f);
    EXPECT_FALSE(second.isOpen());
    EXPECT_TRUE(anyLineHas(eng::takeLogLines(), {"another copy of the game is using it", "left it alone",
                                                  "will not be saved", f.string()}));
    EXPECT_TRUE(movedAside(dir.path()).empty());
    eng::setLogToStderr(true);
}

// A crash leaves the write-ahead log behind; the next start recovers it. A
// log that SQLite could recover only in part (or not at all) is said in the
// log, with what was lost; a whole one is not.
TEST(StoreCheck, ADamagedWriteAheadLogIsLoggedAndAWholeOneIsNot) {
    struct Case {
        const char* name;
        std::function<void(std::string& wal)> damage;
        int omogucen1;                  // what the store holds afterwards
        std::vector<std::string> line;  // parts of the line saying what was lost; empty: no such line
    };
    const std::vector<Case> cases = {
        {"whole log", [](std::string&) {}, 3, {}},
        {"last frame damaged", [](std::string& wal) { wal[wal.size() - 100] ^= 0x5a; }, 2,
         {"held 2 frames and SQLite recovered 1", "lost"}},
        {"first frame damaged", [](std::string& wal) { wal[32 + 24 + 50] ^= 0x5a; }, 1,
         {"held 2 frames and SQLite recovered 0", "lost"}},
        {"header damaged", [](std::string& wal) { wal[0] ^= 0x5a; }, 1, {"damaged header", "lost"}},
    };
    eng::setLogToStderr(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path f = dir.path() / "prefs.sqlite";
        { eng::SqlitePrefs prefs(f); prefs.setInt("omogucen1", 1); }
        EXPECT_EXIT(
            {
                eng::SqlitePrefs prefs(f);
                prefs.setInt("omogucen1", 2);
                prefs.setInt("omogucen1", 3);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        const fs::path wal = f.string() + "-wal";
        std::string bytes = readBytes(wal);
        ASSERT_GT(bytes.size(), 32u);
        c.damage(bytes);
        writeBytes(wal, bytes);
        eng::takeLogLines();

        eng::SqlitePrefs reopened(f);
        EXPECT_TRUE(reopened.isOpen());
        EXPECT_EQ(reopened.getInt("omogucen1"), c.omogucen1);
        const auto lines = eng::takeLogLines();
        if (c.line.empty()) {
            EXPECT_FALSE(anyLineHas(lines, {"lost"})) << ::testing::PrintToString(lines);
            EXPECT_TRUE(anyLineHas(lines, {"SQLite reports", "recovered 2 frames"})) << ::testing::PrintToString(lines);
        } else {
            std::vector<std::string> parts = c.line;
            bool found = false;
            for (const auto& l : lines) {
                bool all = l.find(f.string()) != std::string::npos;
                for (const auto& p : parts) all = all && l.find(p) != std::string::npos;
                found = found || all;
            }
            EXPECT_TRUE(found) << ::testing::PrintToString(lines);
        }
        EXPECT_TRUE(movedAside(dir.path()).empty());
    }
    eng::setLogToStderr(true);
}

}  // namespace
