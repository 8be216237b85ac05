#pragma once
// The program's numbered message texts. They are loaded by number at the
// moment of use; a number the table does not hold gives the empty text.
#include <cstdint>
#include <functional>
#include <string>

// Marks a text for Qt's translation tools without translating it. This layer
// has no Qt: its texts are translated when they are loaded or shown, by the
// translator the program installs (SetTextTranslator). The same definition
// as Qt's, so either may come first.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
// The same for a text with a count (%n) that comes in plural forms.
#ifndef QT_TRANSLATE_N_NOOP
#define QT_TRANSLATE_N_NOOP(scope, x) x
#endif

namespace Msg {
constexpr uint16_t Monochrome = 1024;
constexpr uint16_t SixteenColours = 1025;
constexpr uint16_t UndrawableDisplay = 1026;
constexpr uint16_t InvalidImageData = 1345;
constexpr uint16_t UnknownScript = 1346;
constexpr uint16_t FileMissing = 1349;
constexpr uint16_t NilPointer = 1350;
constexpr uint16_t InvalidRectangle = 1353;
constexpr uint16_t ExploreInstructions = 1600;
constexpr uint16_t FindPrompt = 1601;
constexpr uint16_t IdentifyPrompt = 1602;
constexpr uint16_t FindRight = 1603;
constexpr uint16_t FindWrong = 1604;
constexpr uint16_t FindFinished = 1605;
constexpr uint16_t IdentifyRight = 1606;
constexpr uint16_t IdentifyWrong = 1607;
constexpr uint16_t IdentifyFinished = 1608;
}  // namespace Msg

// Turns a marked English text (its context and source) into the running
// language. None is installed for English, and the texts stay as they are.
using TTextTranslator = std::function<std::string(const char* Context, const char* Source)>;
void SetTextTranslator(TTextTranslator Translator);
// Source in the running language.
std::string TranslateText(const char* Context, const char* Source);

// Text Id of the table in the running language, cut to 255 characters, or
// empty when there is none.
void LoadText(uint16_t Id, std::string& Text);
std::string LoadText(uint16_t Id);
