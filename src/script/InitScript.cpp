/*
 * Keeps the compiled init script current with its text form and reads it into the world:
 * ReadInitScript compiles when due, then hands the unscrambled reader to ParseCompiledScript, and
 * InstallScriptReader defers that pair to the world's stored reader.
 */
#include "InitScript.h"

#include "Files.h"
#include "ObfText.h"
#include "Platform.h"
#include "ScriptParser.h"
#include "ScriptText.h"
#include "World.h"

const char* const InitScriptText = "zub_init.txt";
const char* const InitScriptCompiled = "zub_init.dat";

bool CompileDue(const std::string& TextName, const std::string& CompiledName) {
    // With no text form, the compiled form is read as it stands, and a missing compiled form reads
    // as empty.
    if (!FileExists(TextName)) return false;
    if (!FileExists(CompiledName)) return true;
    // The packed ages compare as unsigned numbers: the year sits in the top
    // bits, which a signed comparison would misorder from 2044 on.
    return uint32_t(FileAge(CompiledName)) < uint32_t(FileAge(TextName));
}

void ReadInitScript(TWorld& Target, const std::string& ScriptFolder) {
    const std::string Text = ScriptFolder + InitScriptText;
    const std::string Compiled = ScriptFolder + InitScriptCompiled;
    if (CompileDue(Text, Compiled)) TObfText::Compile(Text, Compiled, NormalizeScriptLine);
    TObfText Reader(Compiled);
    ParseCompiledScript(Target, Reader);
}

void ParseCompiledScript(TWorld& Target, TObfText& Reader) {
    TRoom* Room = nullptr;
    do {
        // Each line is parsed with the room the previous line left current, starting from none.
        Room = ParseScriptLine(Target, Reader.ReadLine(), Room);
        ProcessMessages();
    } while (!Reader.EndOfText());
}

void InstallScriptReader(TWorld& Target, std::string ScriptFolder) {
    // Target is captured by reference, so the world must outlive the reader it stores.
    Target.ScriptReader = [&Target, Folder = std::move(ScriptFolder)] { ReadInitScript(Target, Folder); };
}
