// The end-to-end tests check the program's Japanese messages, and the program speaks the
// locale's language: every run they start gets a Japanese locale, whatever the caller's.
#include <cstdlib>

namespace {

const bool japaneseLocale = [] {
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    return setenv("LANG", "ja_JP.UTF-8", 1) == 0;
}();

} // namespace
