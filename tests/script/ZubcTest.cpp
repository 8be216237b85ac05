// The command-line compiler the data build runs: zubc TEXT OUT.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "ObfText.h"
#include "ScriptTestSupport.h"

namespace {

// The compiler runs through the shell with its error output discarded; the result is its exit
// code, or -1 when it did not exit normally, as when killed by a signal.
int RunZubc(const std::string& Arguments) {
    const int Status = std::system((std::string(ZUBC_PATH) + " " + Arguments + " 2>/dev/null").c_str());
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// The compiled file reads back through TObfText with each first word upper-cased and the leading
// spaces dropped, and whatever follows the three lines reads as empty.
TEST(Zubc, CompilesTheTextFormAsTheProgramDoes) {
    TTempFolder Folder;
    WriteFile(Folder.Path("zub_init.txt"), "begin map\nmaproom map The map\n  controlbox %000000map 0 0 780 474 map\n");
    ASSERT_EQ(RunZubc(Folder.Path("zub_init.txt") + " " + Folder.Path("zub_init.dat")), 0);
    TObfText Reader(Folder.Path("zub_init.dat"));
    EXPECT_EQ(Reader.ReadLine(), "BEGIN map");
    EXPECT_EQ(Reader.ReadLine(), "MAPROOM map The map");
    EXPECT_EQ(Reader.ReadLine(), "CONTROLBOX %000000map 0 0 780 474 map");
    while (!Reader.EndOfText()) EXPECT_EQ(Reader.ReadLine(), "");
}

// Too few arguments exit with 2 and a missing input with 1; in neither case does an output file
// appear.
TEST(Zubc, FailsWithoutWritingOnBadArguments) {
    TTempFolder Folder;
    const struct {
        std::string Arguments;
        int Status;
    } Cases[] = {
        {"", 2},
        {Folder.Path("only.txt"), 2},
        {Folder.Path("missing.txt") + " " + Folder.Path("out.dat"), 1},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(RunZubc(C.Arguments), C.Status) << C.Arguments;
        EXPECT_FALSE(std::filesystem::exists(Folder.Path("out.dat"))) << C.Arguments;
    }
}

}  // namespace
