#pragma once
// Text helpers shared by every layer: the plain ASCII case rules, trimming,
// the integer conversion that raises the platform's conversion error, and a
// small printf-style Format for the numbered message texts.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

std::string UpperCase(std::string_view S);  // only 'a'..'z' change
std::string LowerCase(std::string_view S);  // only 'A'..'Z' change

// S without its leading blanks (code 32 only; tabs stay).
std::string StripLeadingSpaces(std::string_view S);
// S without leading and trailing characters up to and including the space
// (control characters count as blanks, as the platform's Trim has it).
std::string Trim(std::string_view S);

// A decimal integer with an optional sign, after optional leading blanks.
// Anything else, or a value outside 32 bits, raises EConvertError.
int32_t StrToInt(std::string_view S);
bool TryStrToInt(std::string_view S, int32_t& Value);

using TFormatArg = std::variant<int64_t, std::string>;
// printf-style: %s takes a text, %d a number, %% is a percent sign; %1 to
// %9 take the argument of that number, whatever comes before them. A
// placeholder without a matching argument is left empty.
std::string Format(std::string_view Pattern, const std::vector<TFormatArg>& Args);
