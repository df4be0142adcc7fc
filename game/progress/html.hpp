#pragma once
// The few pieces of HTML and SVG the report is written with: text escaped
// for a page, numbers as short as they can be, and an element with its
// attributes escaped. Text from people (a child's name) only ever goes in
// through these, so it stays text.

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace progress::html {

inline std::string esc(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

inline std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s = buf;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

inline std::string tag(std::string_view name, std::initializer_list<std::pair<std::string_view, std::string>> attrs,
                std::string_view body = {}, bool close = true) {
    std::string out = "<" + std::string(name);
    for (const auto& [k, v] : attrs) out += " " + std::string(k) + "=\"" + esc(v) + "\"";
    if (!close) return out + ">";
    if (body.empty()) return out + "/>";
    return out + ">" + std::string(body) + "</" + std::string(name) + ">";
}

}  // namespace progress::html
