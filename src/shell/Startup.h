#pragma once
// The life of the process around the main window: the folders and flags every
// part of the program reads, the checks made before the window appears, and
// the "SplashScreen" setting written at every exit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform.h"

// Folder of the executable; made the current directory.
extern std::string ProgramFolder;
// Folder that must exist for the program to start.
extern std::string InstallFolder;
// Folder of "pelora.ac8" and "states.txt".
extern std::string DataFolder;
// DataFolder + "dat/": the init script files.
extern std::string ScriptFolder;
// Set when the start failed; the message loop is not run then.
extern bool StartupFailed;
// Whether the About dialog is shown when the main window first appears.
extern bool ShowSplash;
// Number of the message "Check for Pelora instance".
extern uint16_t InstanceMessage;
// The per-user settings, from the main unit's start-up to its exit.
extern std::unique_ptr<ISettings> Settings;

// Base names of the init scripts that must exist in ScriptFolder (".dat" or ".txt").
extern const std::vector<std::string> RequiredScripts;
// Files that must exist in DataFolder.
extern const std::vector<std::string> RequiredDataFiles;

// Registry keys and the names the program uses.
extern const char* const CompanyKey;  // "Software\Qev Software"
extern const char* const ProgramKey;  // "Software\Qev Software\Pelora"
extern const char* const ApplicationTitle;  // "Tollivar"
extern const char* const InstanceMessageName;  // "Check for Pelora instance"
extern const char* const InstanceMutexName;    // "ZUB32"

void ReadSplashSetting();
// False when the setting could not be written.
bool WriteSplashSetting();
// Writes the start-up setting the user just changed; the first time in a
// run that it cannot be written, says so.
void KeepSplashChoice();
// Raises Exception when the installation folder does not exist.
void LocateFolders();
// Shows its own message for the first missing file.
bool RequiredFilesPresent();

// Seeds the random source, makes Settings, reads the splash setting and
// locates the folders; an error is shown and sets StartupFailed.
void MainUnitStartup();
// Writes the splash setting and frees Settings.
void MainUnitExit();

// What the start sequence asks of the windows, which live above this unit.
struct TStartSteps {
    // Makes the main window; may set StartupFailed.
    std::function<void()> CreateMainWindow;
    // Makes the About and Instructions dialogs.
    std::function<void()> CreateDialogs;
    // Shows the main window and runs the message loop until it closes.
    std::function<void()> RunMessageLoop;
};

// The program body: display checks, the single instance, the required
// files, the title, the windows and the message loop.
void ProgramBody(const TStartSteps& Steps);

// The whole process: main-unit start-up, program body, main-unit exit.
// Returns the exit code (always 0).
int RunProgram(const TStartSteps& Steps);

// Puts every process-wide value back to its initial state (for tests, which
// run several starts in one process).
void ResetStartupState();
