#pragma once
// The text the page and the game pass between them for the store: keys and
// values percent-encoded, a tab between the fields of a line and a newline
// after each (the stored values themselves: parseStoredItem, storedItem).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {

std::string percentDecoded(std::string_view s);
void percentEncode(std::string& out, std::string_view s);
// The text's lines, without their newlines (a last line may lack one).
std::vector<std::string_view> lines(std::string_view text);
// Lines "key\tvalue", each decoded; a line without a tab is passed over.
std::vector<std::pair<std::string, std::string>> itemLines(std::string_view text);

}  // namespace web
