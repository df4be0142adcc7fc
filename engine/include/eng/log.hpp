#pragma once
// The debug log: every line goes to stderr and into a buffer that the driver
// hands out on request. Never to stdout, which belongs to the driver.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A line longer than kMaxLogLine bytes is cut there (and says so), so that
// no stored or loaded value can flood the log.
void logLine(std::string_view line);
constexpr std::size_t kMaxLogLine = 1024;
// A stored or loaded value as a log line quotes it: at most kMaxLoggedValue
// bytes (cut at a character boundary) followed by its full length.
constexpr std::size_t kMaxLoggedValue = 200;
std::string clipForLog(std::string_view value);
// The same in double quotes.
std::string quotedForLog(std::string_view value);
// Lines logged since the previous call.
std::vector<std::string> takeLogLines();
// Tests and the driver can silence stderr while still capturing lines.
void setLogToStderr(bool on);

}  // namespace eng
