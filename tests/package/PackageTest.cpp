// The Debian package built from the release build, taken the way a system
// takes it: lintian's verdict, the control fields, the files and where they
// land, the metadata, desktop entry and manual page validated, and the
// program started from the unpacked tree.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "MapTables.h"
#include "Tutor.h"
#include "Weston.h"

namespace fs = std::filesystem;

namespace {

struct TRun {
    std::string Output;  // standard output and error together
    int Status = -1;
};

TRun RunCommand(const std::string& Command) {
    TRun Result;
    FILE* Pipe = popen((Command + " 2>&1").c_str(), "r");
    if (!Pipe) return Result;
    char Buffer[4096];
    size_t Got;
    while ((Got = fread(Buffer, 1, sizeof Buffer, Pipe)) > 0) Result.Output.append(Buffer, Got);
    const int Status = pclose(Pipe);
    Result.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    return Result;
}

std::string Quoted(const fs::path& Path) { return "'" + Path.string() + "'"; }

std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> Result;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);) Result.push_back(Line);
    return Result;
}

// Lines a checker marks as errors or warnings ("E: ...", "W: ...").
std::vector<std::string> Complaints(const std::string& Output) {
    std::vector<std::string> Found;
    for (const std::string& Line : Lines(Output))
        if (Line.rfind("E: ", 0) == 0 || Line.rfind("W: ", 0) == 0) Found.push_back(Line);
    return Found;
}

std::string Trimmed(std::string Text) {
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.back()))) Text.pop_back();
    return Text;
}

class PackageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const auto& Entry : fs::directory_iterator(PELORA_PACKAGE_DIR))
            if (std::regex_match(Entry.path().filename().string(), std::regex(R"(pelora_.*\.deb)"))) Deb = Entry.path();
        std::string Pattern = (fs::temp_directory_path() / "pelora-package-XXXXXX").string();
        if (!mkdtemp(Pattern.data())) return;
        Root = Pattern;
        if (!Deb.empty()) Unpacked = RunCommand("dpkg-deb -x " + Quoted(Deb) + " " + Quoted(Root));
    }
    static void TearDownTestSuite() {
        std::error_code Error;
        if (!Root.empty()) fs::remove_all(Root, Error);
    }
    void SetUp() override {
        ASSERT_FALSE(Deb.empty()) << "no package in " << PELORA_PACKAGE_DIR;
        ASSERT_EQ(Unpacked.Status, 0) << Unpacked.Output;
    }

    static std::string Field(const std::string& Name) {
        return Trimmed(RunCommand("dpkg-deb -f " + Quoted(Deb) + " " + Name).Output);
    }

    static inline fs::path Deb;
    static inline fs::path Root;
    static inline TRun Unpacked;
};

TEST_F(PackageTest, ControlFieldsDescribeTheTutor) {
    EXPECT_EQ(Field("Package"), "pelora");
    EXPECT_EQ(Field("Version"), "1.0.0");
    EXPECT_EQ(Field("Section"), "education");
    EXPECT_EQ(Field("Priority"), "optional");
    EXPECT_EQ(Field("Architecture"), Trimmed(RunCommand("dpkg --print-architecture").Output));
    EXPECT_NE(Field("Maintainer").find("Qev Software <"), std::string::npos) << Field("Maintainer");

    // The libraries it links, found by dpkg-shlibdeps, and the fonts the
    // windows were laid out with.
    const std::string Depends = Field("Depends");
    for (const char* Needed : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6",
                               "fonts-liberation2 | fonts-liberation"})
        EXPECT_NE(Depends.find(Needed), std::string::npos) << Needed << " missing from: " << Depends;
    // The single-instance check talks over a plain local socket; nothing
    // pulls in the networking library and what it loads.
    EXPECT_EQ(Depends.find("libqt6network6"), std::string::npos) << Depends;
    // Wayland, and Qt's own texts (the message boxes' buttons) in the
    // languages the tutor speaks.
    EXPECT_EQ(Field("Recommends"), "qt6-wayland, qt6-translations-l10n");

    // Debian's style: a short synopsis, then paragraphs of lines that begin
    // with a space, an empty line written as " .".
    const std::vector<std::string> Description = Lines(Field("Description"));
    ASSERT_GT(Description.size(), 3u);
    EXPECT_EQ(Description[0], "geography tutor for the 48 contiguous United States");
    int Paragraphs = 0;
    for (size_t I = 1; I < Description.size(); ++I) {
        SCOPED_TRACE(Description[I]);
        EXPECT_EQ(Description[I].rfind(" ", 0), 0u);
        EXPECT_LE(Description[I].size(), 80u);
        Paragraphs += Description[I] == " .";
    }
    EXPECT_GE(Paragraphs, 2);
}

TEST_F(PackageTest, LintianFindsNoErrorsAndNoWarnings) {
    const TRun Lintian = RunCommand("lintian --tag-display-limit 0 " + Quoted(Deb));
    EXPECT_EQ(Complaints(Lintian.Output), std::vector<std::string>{}) << Lintian.Output;
    EXPECT_EQ(Lintian.Status, 0) << Lintian.Output;
}

TEST_F(PackageTest, EverythingLandsUnderUsrOwnedByRoot) {
    const fs::path Usr = Root / "usr";
    std::vector<std::string> Expected = {"lib/pelora/pelora",
                                         "lib/pelora/pelora.ac8",
                                         "lib/pelora/dat/zub_init.dat",
                                         "share/applications/pelora.desktop",
                                         "share/metainfo/example.hobbeck.tollivar.metainfo.xml",
                                         "share/man/man6/pelora.6.gz",
                                         "share/man/es/man6/pelora.6.gz",
                                         "share/doc/pelora/copyright",
                                         "share/doc/pelora/changelog.gz"};
    for (int Size : {16, 24, 32, 48, 64, 128, 256})
        Expected.push_back("share/icons/hicolor/" + std::to_string(Size) + "x" + std::to_string(Size) +
                           "/apps/pelora.png");
    for (const std::string& Path : Expected) EXPECT_TRUE(fs::is_regular_file(Usr / Path)) << Path;
    EXPECT_TRUE((fs::status(Usr / "lib/pelora/pelora").permissions() & fs::perms::others_exec) != fs::perms::none);

    // The command is a relative link to the program beside its data.
    ASSERT_TRUE(fs::is_symlink(Usr / "bin/pelora"));
    EXPECT_EQ(fs::read_symlink(Usr / "bin/pelora"), "../lib/pelora/pelora");
    EXPECT_EQ(fs::canonical(Usr / "bin/pelora"), fs::canonical(Usr / "lib/pelora/pelora"));

    // Only the compiled script; the text form would be compiled over it.
    EXPECT_FALSE(fs::exists(Usr / "lib/pelora/dat/zub_init.txt"));

    // Every entry lies under /usr and belongs to root.
    for (const std::string& Line : Lines(RunCommand("dpkg-deb -c " + Quoted(Deb)).Output)) {
        SCOPED_TRACE(Line);
        EXPECT_NE(Line.find(" root/root "), std::string::npos);
        EXPECT_TRUE(std::regex_search(Line, std::regex(R"( \./(usr/.*)?$)")));
    }
}

TEST_F(PackageTest, MetadataAndDesktopEntryValidate) {
    const fs::path Metainfo = Root / "usr/share/metainfo/example.hobbeck.tollivar.metainfo.xml";
    const fs::path Desktop = Root / "usr/share/applications/pelora.desktop";
    const TRun AppStream = RunCommand("appstreamcli validate --no-net --pedantic " + Quoted(Metainfo));
    EXPECT_EQ(AppStream.Status, 0) << AppStream.Output;
    EXPECT_EQ(Complaints(AppStream.Output), std::vector<std::string>{}) << AppStream.Output;
    const TRun DesktopFile = RunCommand("desktop-file-validate " + Quoted(Desktop));
    EXPECT_EQ(DesktopFile.Status, 0) << DesktopFile.Output;
    EXPECT_EQ(DesktopFile.Output, "");

    // They name each other and the package: the launchable is the entry in
    // the package, the release is the package's version, and the entry's
    // icon and command are in it too.
    const std::string Info = ReadWhole(Metainfo);
    std::smatch Match;
    ASSERT_TRUE(std::regex_search(Info, Match, std::regex(R"(<launchable type="desktop-id">([^<]+)</launchable>)")));
    EXPECT_TRUE(fs::exists(Root / "usr/share/applications" / Match[1].str())) << Match[1];
    ASSERT_TRUE(std::regex_search(Info, Match, std::regex(R"re(<release version="([^"]+)")re")));
    EXPECT_EQ(Match[1].str(), Field("Version"));
    const std::string Entry = ReadWhole(Desktop);
    ASSERT_TRUE(std::regex_search(Entry, Match, std::regex(R"(\nIcon=([^\n]+))")));
    EXPECT_TRUE(fs::exists(Root / "usr/share/icons/hicolor/48x48/apps" / (Match[1].str() + ".png"))) << Match[1];
    ASSERT_TRUE(std::regex_search(Entry, Match, std::regex(R"(\nExec=([^ \n]+))")));
    EXPECT_TRUE(fs::exists(Root / "usr/bin" / Match[1].str())) << Match[1];
    // The tutor is played with the mouse or the keyboard alone.
    const std::regex Keyboard(R"(<supports>[\s\S]*<control>keyboard</control>[\s\S]*</supports>)");
    EXPECT_TRUE(std::regex_search(Info, Keyboard)) << Info;

    // Both say it in Spanish too.
    for (const char* Key : {"\nGenericName[es]=", "\nComment[es]=", "\nKeywords[es]="})
        EXPECT_NE(Entry.find(Key), std::string::npos) << Key;
    for (const char* Element : {"<summary xml:lang=\"es\">", "<p xml:lang=\"es\">", "<keyword xml:lang=\"es\">"})
        EXPECT_NE(Info.find(Element), std::string::npos) << Element;
}

TEST_F(PackageTest, SpanishManualPageShowsWithoutWarnings) {
    const fs::path Page = Root / "usr/share/man/es/man6/pelora.6.gz";
    const TRun Warnings =
        RunCommand("LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z " + Quoted(Page) +
            " 2>&1 >/dev/null");
    EXPECT_EQ(Warnings.Status, 0) << Warnings.Output;
    EXPECT_EQ(Warnings.Output, "");
    const TRun Shown = RunCommand("LC_ALL=C.UTF-8 MANWIDTH=80 man -l " + Quoted(Page) + " | col -bx");
    ASSERT_EQ(Shown.Status, 0) << Shown.Output;
    const std::string Text = std::regex_replace(Shown.Output, std::regex(R"(\s+)"), " ");
    for (const char* Says : {"pelora - Tollivar", "Explorar EE. UU.", "Buscar estados", "Identificar estados",
                             "LC_MESSAGES", "Windows-1252", "Qev Software/Pelora.conf"})
        EXPECT_NE(Text.find(Says), std::string::npos) << Says;
}

TEST_F(PackageTest, ManualPageTellsTheSettingsAndFilesWithoutWarnings) {
    const fs::path Page = Root / "usr/share/man/man6/pelora.6.gz";
    // man's own check, as lintian runs it: nothing on the error stream.
    const TRun Warnings =
        RunCommand("LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z " + Quoted(Page) +
            " 2>&1 >/dev/null");
    EXPECT_EQ(Warnings.Status, 0) << Warnings.Output;
    EXPECT_EQ(Warnings.Output, "");

    const TRun Shown = RunCommand("MANWIDTH=80 man -l " + Quoted(Page) + " | col -bx");
    ASSERT_EQ(Shown.Status, 0) << Shown.Output;
    // Words wrapped across lines still count.
    const std::string Text = std::regex_replace(Shown.Output, std::regex(R"(\s+)"), " ");
    for (const char* Says : {"pelora - Tollivar", "has no options", "Qev Software/Pelora.conf", "SplashScreen",
                             "Directory", "Qev Software.conf", "DevHome", "pelora.ac8", "dat/zub_init.dat",
                             "ZUB32-<uid>.lock", "QT_QPA_PLATFORM", "Explore the USA", "Find states",
                             "Identify states", "F1", "Alt+1", "Arrow keys", "Escape"})
        EXPECT_NE(Text.find(Says), std::string::npos) << Says;
}

TEST_F(PackageTest, UnpackedProgramShowsTheRealMap) {
    TXSession X;
    TTutor Tutor{X};
    // No developer folder: the installed program reads its data from its
    // own folder, as it does for a user.
    fs::remove(Tutor.Home / "config" / "Qev Software.conf");
    Tutor.SetShowSplash(false);
    TChild Pelora = Tutor.Start((Root / "usr/bin/pelora").string());
    ASSERT_NE(Tutor.WaitForMainWindow(), 0u) << "no painted main window on " << X.Display();
    EXPECT_EQ(Tutor.NamedMapMismatches(Tutor.GrabView(), {MapWidth - ViewWidth, MapHeight - ViewHeight}), 0);
    X.RequestClose(Tutor.Window());
    EXPECT_EQ(Pelora.Wait(), std::optional<int>(0));
}

}  // namespace
