#pragma once
// The manual page (section 6, roff) written from the program's own option table, so the man
// page and --help can never disagree.
#include <string>

namespace CLI {
class App;
}

namespace of {

// Every visible option of `app`, with its value type and help text, plus the fixed sections
// (description, files, environment).
std::string manPage(const CLI::App& app, const std::string& version, const std::string& date);

}  // namespace of
