#pragma once
// The names of the 48 states as the list shows them, and the optional
// "states.txt" that replaces them.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "StateCount.h"

// Alphabetical, Alabama to Wyoming. Sixteen names end with a blank: it does
// not show in the list but belongs to the name, and so reaches the prompts.
const std::vector<std::string>& BuiltInStateNames();

// The English names without their trailing blanks, Alabama to Wyoming: the
// sources of the names' translations (context "States").
const std::array<const char*, 48>& StateNameSources();

// The built-in names in the running language: Translate turns a source into
// that language; without it (English) the names stay as they are built in.
std::vector<std::string> LocalStateNames(const std::function<std::string(const char* Source)>& Translate);

// The bytes of a state list as UTF-8 text: UTF-8 when they are valid UTF-8
// (a byte order mark dropped), UTF-16 when they begin with its byte order
// mark, otherwise Windows-1252, the 8-bit text of older editors. Bytes with a
// NUL and no byte order mark are no text the list can read: nothing.
std::optional<std::string> DecodeStateText(const std::string& Bytes);

// The lines of Text; a line ends at CR, LF or CR LF, and a final line break
// adds no line.
std::vector<std::string> SplitLines(const std::string& Text);

// The bytes of Path; raises EFOpenError when it cannot be read.
std::string ReadStateBytes(const std::string& Path);

// The names of Path, one a line, decoded by DecodeStateText; nothing when it
// holds no text. Raises EFOpenError when it cannot be read.
std::optional<std::vector<std::string>> ReadStateFile(const std::string& Path);
