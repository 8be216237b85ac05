#pragma once
// A small owning handle on one library image and its drawing surface: a
// named picture of the library file, or a private copy of a rectangle of
// another surface. The image goes back to the library when the handle ends.
#include <memory>
#include <string>

#include "AC8Lib.h"

class THotImage {
public:
    // The library both short forms of the constructors use.
    static void SetLibrary(TAC8Library* Library);
    static TAC8Library* Library();
    // "1", "2", ... over the whole run.
    static std::string NextName();

    // Raise the library's error when it has no such image, and AC8Exception
    // when no library is set.
    static std::unique_ptr<THotImage> CreateNamed(const std::string& Name);
    static std::unique_ptr<THotImage> CreateNamed(TAC8Library& Library, const std::string& Name);
    // A pixel-exact copy of R of Source with Source's colour-key setting.
    static std::unique_ptr<THotImage> CreateCopy(TAC8ImageData& Source, const TRect& R);
    static std::unique_ptr<THotImage> CreateCopy(TAC8Library& Library, TAC8ImageData& Source, const TRect& R);

    ~THotImage();
    THotImage(const THotImage&) = delete;
    THotImage& operator=(const THotImage&) = delete;

    // Attached on first use; nil when the library cannot make it (the next
    // call tries again).
    TAC8ImageData* Surface();
    TImageNode* Node() const { return FNode; }

private:
    THotImage(TAC8Library& Library, TImageNode* Node) : FLibrary(&Library), FNode(Node) {}

    TAC8Library* FLibrary = nullptr;
    TImageNode* FNode = nullptr;
    TAC8ImageData* FSurface = nullptr;
};
