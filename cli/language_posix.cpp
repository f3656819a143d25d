/*
 * Takes the user's language from the POSIX locale variables, passed in their order of precedence;
 * an unset one arrives as a null pointer.
 */
#include <cstdlib>

#include "cli/language.h"

Language UserLanguage() {
    return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
