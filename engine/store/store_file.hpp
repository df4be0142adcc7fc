#pragma once
// The store's file as seen before and beside SQLite: whether it can be a
// store at all, how many frames its write-ahead log holds, and moving a file
// that is not a store out of the way (never deleting it).

#include <filesystem>
#include <string>

namespace eng {

// What a look at the file found: a store (or room for a new one), a file that
// was read and is not a store, or one that cannot be used at all.
enum class StoreFileState { Ok, NotAStore, Unusable };

// Looks at the file before SQLite opens it: SQLite deletes a write-ahead log
// next to an empty database and empties the journal files of a file it cannot
// read. Tells a file that cannot be read (Unusable, with the system's reason)
// from one that was read and is surely not a store (NotAStore).
StoreFileState inspectStoreFile(const std::filesystem::path& file, std::string& reason);

// How many frames a write-ahead log holds by its size, or -1 when its header
// is not one SQLite would read (then SQLite ignores all of it); 0 when there
// is no log or it is empty.
long walFrames(const std::filesystem::path& wal);

// Moves the file and its journal files to "<file>.corrupt-YYYYMMDD-HHMMSS[-n]".
// Returns the new name of the main file, or an empty path (with the reason)
// when it could not be moved; nothing is removed either way.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& reason);

}  // namespace eng
