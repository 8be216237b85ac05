// The harness's children: what they inherit from the test process.
#include <fcntl.h>
#include <sys/syscall.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "XSession.h"

namespace {

std::set<int> OpenDescriptors(pid_t Pid) {
    std::set<int> Result;
    for (const auto& Entry : std::filesystem::directory_iterator("/proc/" + std::to_string(Pid) + "/fd"))
        Result.insert(std::stoi(Entry.path().filename().string()));
    return Result;
}

// What a sleeping child holds once it has settled: while it starts, its
// dynamic loader and its locale set-up open files for a moment, so the
// descriptors are counted once it sits in its sleep.
std::set<int> SettledDescriptors(pid_t Pid) {
    WaitUntil([&] {
        std::ifstream Call("/proc/" + std::to_string(Pid) + "/syscall");
        long Number = -1;
        return Call >> Number && (Number == SYS_clock_nanosleep || Number == SYS_nanosleep);
    }, 5s);
    return OpenDescriptors(Pid);
}

std::string ReadLine(int Fd) {
    std::string Line;
    char C;
    while (read(Fd, &C, 1) == 1 && C != '\n') Line += C;
    return Line;
}

}  // namespace

// A pipe made without close-on-exec (as a library may make one) must not end
// up in a long-lived child: whoever reads that pipe would wait for the end of
// the child, not of the writer it meant.
TEST(HarnessTest, ChildKeepsNoDescriptorButTheStandardOnes) {
    int Stray[2];
    ASSERT_EQ(pipe(Stray), 0);
    TChild Sleeper({"sleep", "30"}, {});
    const std::set<int> Standard{0, 1, 2};
    EXPECT_EQ(SettledDescriptors(Sleeper.Pid()), Standard);
    close(Stray[0]);
    close(Stray[1]);
}

TEST(HarnessTest, CaptureReturnsWhatTheToolWrote) {
    EXPECT_EQ(Capture({"sh", "-c", "printf 'one\\ntwo'"}, {}), "one\ntwo");
}

// The X server is given a descriptor to report its display on: it arrives as
// descriptor 3, whether the test's end already had that number (then the
// copy is the descriptor itself and must lose its close-on-exec) or another.
class PassedDescriptor : public testing::TestWithParam<bool> {};

TEST_P(PassedDescriptor, ArrivesAsDescriptorThreeAlone) {
    const bool AtThree = GetParam();
    // Both ends well away from 3 first, which may hold anything of ours.
    int Made[2];
    ASSERT_EQ(pipe2(Made, O_CLOEXEC), 0);
    const int Read = fcntl(Made[0], F_DUPFD_CLOEXEC, 20);
    int Write = fcntl(Made[1], F_DUPFD_CLOEXEC, 20);
    close(Made[0]);
    close(Made[1]);
    int Saved = -1;  // what the test process had at 3, put back afterwards
    const int SavedFlags = fcntl(TChild::PassedFd, F_GETFD);
    if (AtThree) {
        Saved = fcntl(TChild::PassedFd, F_DUPFD_CLOEXEC, 20);  // -1 when 3 was free
        ASSERT_EQ(dup3(Write, TChild::PassedFd, O_CLOEXEC), TChild::PassedFd);
        close(Write);
        Write = TChild::PassedFd;
    }
    // One child reports on it, another (without a shell's own descriptors)
    // shows what it holds.
    TChild Writer({"sh", "-c", "echo passed >&3"}, {}, -1, Write);
    TChild Sleeper({"sleep", "30"}, {}, -1, Write);
    close(Write);
    if (Saved >= 0) {
        dup3(Saved, TChild::PassedFd, (SavedFlags & FD_CLOEXEC) ? O_CLOEXEC : 0);
        close(Saved);
    }
    EXPECT_EQ(ReadLine(Read), "passed");
    EXPECT_EQ(Writer.Wait(), 0);
    const std::set<int> Passed{0, 1, 2, TChild::PassedFd};
    EXPECT_EQ(SettledDescriptors(Sleeper.Pid()), Passed);
    Sleeper.Kill();
    close(Read);
}

INSTANTIATE_TEST_SUITE_P(HarnessTest, PassedDescriptor, testing::Bool(), [](const testing::TestParamInfo<bool>& Info) {
    return Info.param ? "AtItsOwnNumber" : "FromAnotherNumber";
});
