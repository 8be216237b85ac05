#pragma once
// Temporary folders and files written in a line, for the tests that need
// real files.
#include <string>

// A fresh folder that is removed with everything in it at the end.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    // Ends with '/'.
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// Writes Text to Path, making the folders above it.
void WriteTextFile(const std::string& Path, const std::string& Text);
void MakeFolder(const std::string& Path);
