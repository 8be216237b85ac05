#pragma once
// Reading the init script at start-up: the compiled form "zub_init.dat" is
// rebuilt from the text form "zub_init.txt" when that is newer, then read
// line by line into the world.
#include <string>

class TWorld;

// The file names inside the script folder.
extern const char* const InitScriptText;      // "zub_init.txt"
extern const char* const InitScriptCompiled;  // "zub_init.dat"

// Whether the compiled form has to be rebuilt: the text form exists and the
// compiled form is missing or strictly older (file ages, two-second steps).
bool CompileDue(const std::string& TextName, const std::string& CompiledName);

// Parses every line of Reader into Target, from its position to its end (at
// least one line, so an empty form reads as one empty line), letting waiting
// window messages through after each.
class TObfText;
void ParseCompiledScript(TWorld& Target, TObfText& Reader);

// Compiles when due, then parses every line of the compiled form into Target,
// letting waiting window messages through after each. ScriptFolder ends with
// the path separator. Errors that end the reading pass out: EFCreateError
// when the folder takes no new file while a compile is due, and the parser's
// own (bounds, numbers, ROOMINIT).
void ReadInitScript(TWorld& Target, const std::string& ScriptFolder);

// Makes Target's Load read the init script of ScriptFolder.
void InstallScriptReader(TWorld& Target, std::string ScriptFolder);
