#include "Startup.h"

#include <unistd.h>

#include "Files.h"
#include "MessageTexts.h"
#include "Random.h"
#include "Text.h"

std::string ProgramFolder;
std::string InstallFolder;
std::string DataFolder;
std::string ScriptFolder;
bool StartupFailed = false;
bool ShowSplash = true;
uint16_t InstanceMessage = 0;
std::unique_ptr<ISettings> Settings;

const std::vector<std::string> RequiredScripts = {"zub_init"};
const std::vector<std::string> RequiredDataFiles = {"pelora.ac8"};

const char* const CompanyKey = "Software\\Qev Software";
const char* const ProgramKey = "Software\\Qev Software\\Pelora";
const char* const ApplicationTitle = "Tollivar";
const char* const InstanceMessageName = "Check for Pelora instance";
const char* const InstanceMutexName = "ZUB32";

namespace {
// Whether this run said already that a choice could not be kept.
bool ChoiceLossSaid = false;
const char* const SplashValue = "SplashScreen";

std::string WithDelimiter(const std::string& Folder) {
    return !Folder.empty() && Folder.back() == PathDelim ? Folder : Folder + PathDelim;
}
}  // namespace

void ResetStartupState() {
    ProgramFolder.clear();
    InstallFolder.clear();
    DataFolder.clear();
    ScriptFolder.clear();
    StartupFailed = false;
    ChoiceLossSaid = false;
    ShowSplash = true;
    InstanceMessage = 0;
    Settings.reset();
}

void ReadSplashSetting() {
    ShowSplash = true;
    if (!Settings || !Settings->OpenKey(ProgramKey, true)) return;
    try {
        ShowSplash = Settings->ReadBool(SplashValue);
    } catch (const Exception&) {
        // Missing or of another kind: the About dialog shows.
    }
    Settings->CloseKey();
}

bool WriteSplashSetting() {
    if (!Settings || !Settings->OpenKey(ProgramKey, true)) return false;
    bool Written = true;
    try {
        Settings->WriteBool(SplashValue, ShowSplash);
    } catch (const Exception&) {
        // An unwritable setting only costs the user's choice.
        Written = false;
    }
    Settings->CloseKey();
    return Written;
}

void KeepSplashChoice() {
    if (WriteSplashSetting() || ChoiceLossSaid) return;
    // Once a run: the next change would meet the same full or read-only folder.
    ChoiceLossSaid = true;
    MessageDlg(TranslateText("Startup",
                             QT_TRANSLATE_NOOP("Startup", "The tutor could not save this choice: its settings cannot be "
                                                          "written (the disk may be full or the folder read-only).")),
               TMsgDlgType::Warning, TMsgDlgButtons::OK);
}

void LocateFolders() {
    DataFolder = ExecutableFolder();
    InstallFolder.clear();
    std::string DeveloperFolder;

    if (Settings && Settings->OpenKey(CompanyKey, false)) {
        try {
            DeveloperFolder = Settings->ReadString("DevHome");
        } catch (const Exception&) {
        }
        Settings->CloseKey();
    }
    if (Settings && Settings->OpenKey(ProgramKey, true)) {
        try {
            InstallFolder = Settings->ReadString("Directory");
        } catch (const Exception&) {
        }
        Settings->CloseKey();
    }

    // A valid registered installation, or no developer folder, means the
    // program works from its own folder; DevHome is only a place to read
    // data from.
    if ((!InstallFolder.empty() && DirectoryExists(InstallFolder)) || DeveloperFolder.empty()) {
        InstallFolder = DataFolder;
    } else {
        InstallFolder = DeveloperFolder + PathDelim + "pelora";
        DataFolder = InstallFolder;
    }
    if (!DirectoryExists(InstallFolder))
        throw Exception(Format("Unable to locate installation folder \"%s\". Please re-install and try again.",
                               {InstallFolder}));
    InstallFolder = WithDelimiter(InstallFolder);
    DataFolder = WithDelimiter(DataFolder);
    ScriptFolder = DataFolder + "dat" + PathDelim;
}

namespace {
bool ReportMissing(const std::string& Path) {
    MessageDlg(Format(LoadText(Msg::FileMissing), {Path}), TMsgDlgType::Error, TMsgDlgButtons::OK);
    return false;
}
}  // namespace

bool RequiredFilesPresent() {
    for (const std::string& Name : RequiredScripts) {
        const std::string Compiled = ScriptFolder + Name + ".dat";
        if (!FileExists(Compiled) && !FileExists(ScriptFolder + Name + ".txt")) return ReportMissing(Compiled);
    }
    for (const std::string& Name : RequiredDataFiles)
        if (!FileExists(DataFolder + Name)) return ReportMissing(DataFolder + Name);
    return true;
}

void MainUnitStartup() {
    try {
        Randomize();
        Settings = Platform().CreateSettings();
        ReadSplashSetting();
        LocateFolders();
    } catch (const Exception& Error) {
        ShowMessage(Error.Message());
        StartupFailed = true;
    }
}

void MainUnitExit() {
    WriteSplashSetting();
    Settings.reset();
}

void ProgramBody(const TStartSteps& Steps) {
    if (StartupFailed) return;

    ProgramFolder = ExecutableFolder();
    // The program's entry made it current already, before any thread of its
    // own started: then this changes nothing.
    if (chdir(ProgramFolder.c_str()) != 0) {
        // Nothing is opened relative to the current directory; carry on.
    }

    IDisplay& Display = Platform().Display();
    const int Depth = Display.BitsPerPixel() * Display.Planes();
    if (Depth == 1) {
        MessageDlg(LoadText(Msg::Monochrome), TMsgDlgType::Error, TMsgDlgButtons::OK);
        return;
    }
    // Fewer bits than the window system draws the windows with (a palette
    // screen under Qt): the windows would come out black.
    if (Depth < Display.FewestDrawnBits()) {
        MessageDlg(Format(LoadText(Msg::UndrawableDisplay), {int64_t(Depth)}), TMsgDlgType::Error,
                   TMsgDlgButtons::OK);
        return;
    }
    if (Depth == 4 &&
        MessageDlg(LoadText(Msg::SixteenColours), TMsgDlgType::Warning, TMsgDlgButtons::YesNo) != TModalResult::Yes)
        return;

    ISingleInstance& Instance = Platform().Instance();
    InstanceMessage = Instance.RegisterWindowMessage(InstanceMessageName);
    const TMutexResult Mutex = Instance.CreateMutex(InstanceMutexName);

    if (Mutex == TMutexResult::Created && RequiredFilesPresent()) {
        Platform().Application().SetTitle(ApplicationTitle);
        if (Steps.CreateMainWindow) Steps.CreateMainWindow();
        if (Steps.CreateDialogs) Steps.CreateDialogs();
        if (!StartupFailed && Steps.RunMessageLoop) Steps.RunMessageLoop();
    } else if (Mutex == TMutexResult::AlreadyExists) {
        Instance.BroadcastMessage(InstanceMessage);
    }
}

int RunProgram(const TStartSteps& Steps) {
    MainUnitStartup();
    ProgramBody(Steps);
    // A start from here on is the first: nothing the last steps wait for
    // (the settings' lock) keeps it out.
    Platform().Instance().Release();
    MainUnitExit();
    return 0;
}
