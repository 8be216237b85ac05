// zubc TEXT OUT: compiles an init script text form into its scrambled,
// compiled form, as the program itself does at start-up when the text is
// newer. The data build uses it to make the shipped "zub_init.dat".
#include <cstdio>
#include <exception>

#include "ObfText.h"
#include "ScriptText.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zubc TEXT.txt OUT.dat\n");
        return 2;
    }
    try {
        TObfText::Compile(argv[1], argv[2], NormalizeScriptLine);
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "zubc: %s\n", Error.what());
        return 1;
    }
    return 0;
}
