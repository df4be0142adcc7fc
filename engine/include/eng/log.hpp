#pragma once
// The debug log: every line goes to stderr and into a buffer that the driver
// hands out on request. Never to stdout, which belongs to the driver.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

void logLine(std::string_view line);
// Lines logged since the previous call.
std::vector<std::string> takeLogLines();
// Tests and the driver can silence stderr while still capturing lines.
void setLogToStderr(bool on);

}  // namespace eng
