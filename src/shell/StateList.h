#pragma once
// The names of the 48 states as the list shows them, and the optional
// "states.txt" that replaces them.
#include <string>
#include <vector>

constexpr int StateCount = 48;

// Alphabetical, Alabama to Wyoming. Sixteen names end with a blank: it does
// not show in the list but belongs to the name, and so reaches the prompts.
const std::vector<std::string>& BuiltInStateNames();

// The lines of Text; a line ends at CR, LF or CR LF, and a final line break
// adds no line.
std::vector<std::string> SplitLines(const std::string& Text);

// The names of Path, one a line; raises EFOpenError when it cannot be read.
std::vector<std::string> ReadStateFile(const std::string& Path);
