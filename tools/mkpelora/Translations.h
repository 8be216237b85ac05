#pragma once
// The state names of the program's translation files, for the labels on the
// map: the list, the messages and the map all take them from the same file.
#include <array>
#include <string>
#include <vector>

#include "MapTables.h"

// The context of the state names: each message's source is the English
// name, its translation the name in the file's language.
constexpr const char* StatesContext = "States";

// The names in state order, read from a Qt translation file (.ts, UTF-8).
// As Qt shows them: a state without a translation, or whose translation is
// empty or has vanished from the program, keeps its English name. Raises
// std::runtime_error when the file cannot be read or is not well-formed.
std::array<std::string, MapTables::StateCount> ReadStateNames(const std::string& TsFile);

struct TTranslationFile {
    std::string Language;  // "es" for pelora_es.ts
    std::string Path;
};

// The files pelora_<language>.ts of a folder, in the order of their names;
// none when the folder does not exist. Raises std::runtime_error for two
// files of one language or a language whose images' names would not fit
// the library's eight characters.
std::vector<TTranslationFile> FindTranslations(const std::string& Folder);
