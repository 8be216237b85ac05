#pragma once
// File questions the program asks of the system.
#include <cstdint>
#include <string>
#include <vector>

bool FileExists(const std::string& Path);
// True when the path's attributes can be read and say it is a directory.
bool DirectoryExists(const std::string& Path);
// The last-write time packed as date and time at two-second resolution
// (year since 1980, month, day, hours, minutes, seconds / 2); -1 when the
// file does not exist.
int32_t FileAge(const std::string& Path);
// The folder of the running executable, ending with a '/'.
std::string ExecutableFolder();
// The path separator of this platform, which the program's folders end with.
constexpr char PathDelim = '/';

// How a whole-file read went.
enum class TFileRead { Read, CannotOpen, CannotRead };
// Reads the whole file at Path into Bytes by plain system reads. The files
// the program reads at start come this way: a C++ file stream would first
// set up the standard library's locale, half a megabyte of its pages that
// nothing else at start touches. After a failed read Bytes holds what came
// before the failure.
TFileRead ReadWholeFile(const std::string& Path, std::vector<uint8_t>& Bytes);
