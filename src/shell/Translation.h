#pragma once
// The language the program speaks. It follows the desktop's language as
// gettext programs do (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG) and speaks
// English, the language its texts are written in, when none of these names
// a language it has a translation for. English loads no translator at all.
#include <functional>
#include <string>
#include <vector>

// The languages the environment asks for, most wanted first, each as the
// environment wrote it less its encoding and modifier ("es_MX.UTF-8@x" gives
// "es_MX"): the entries of LANGUAGE, then the first of LC_ALL, LC_MESSAGES
// and LANG that is set. Read reads one variable (empty when unset).
std::vector<std::string> WantedLanguages(const std::function<std::string(const char* Name)>& Read);
// The same, from the process's environment.
std::vector<std::string> WantedLanguages();

// The language to speak: the first wanted one the program has a translation
// for (its full name, then its language alone: "es_MX", then "es"), as the
// name of that translation; empty for English, which also ends the search
// (as do "C" and "POSIX"), and when none matches.
std::string ChooseLanguage(const std::vector<std::string>& Wanted,
                           const std::function<bool(const std::string& Language)>& Translated);

// Whether the program carries a translation into Language ("es").
bool HasTranslation(const std::string& Language);

// Speaks Language from now on: the program's texts, Qt's own (the buttons of
// the message boxes), the message texts of the layers without Qt, and the
// default locale that the list's order and the map's labels follow. An empty
// Language is English: the translators are taken away again and the default
// locale is C. Needs the application object; returns whether the program's
// translation was found.
bool SpeakLanguage(const std::string& Language);

// The language being spoken, as SpeakLanguage was given it; empty for English.
const std::string& SpokenLanguage();
