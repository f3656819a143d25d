/*
 * Takes the first --lang pair with a known value; an unknown value is passed over and the search
 * goes on.
 */
#include "window/window_language.h"

Language windowLanguage = Language::japanese;

Language ChooseWindowLanguage(const std::vector<std::string>& arguments, bool japaneseDisplay) {
    // A last --lang with nothing after it is ignored.
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != "--lang") continue;
        if (arguments[i + 1] == "ja") return Language::japanese;
        if (arguments[i + 1] == "en") return Language::english;
    }
    return japaneseDisplay ? Language::japanese : Language::english;
}
