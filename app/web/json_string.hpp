#pragma once
// A text as a JSON string, for what the web game tells its page: quotes and
// backslashes escaped, control characters as \uXXXX, everything else (UTF-8
// included) as it is.

#include <cstdio>
#include <string>
#include <string_view>

namespace web_app {

inline void jsonString(std::string& out, std::string_view s) {
    out.push_back('"');
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    out.push_back('"');
}

}  // namespace web_app
