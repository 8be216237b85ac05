/*
 * Provides ASCII-only case mapping, trimming, a decimal integer parser and a Format routine. The
 * parser's failures either return false or, through StrToInt, raise EConvertError. Format expands
 * %s and %d in order and %1 to %9 by position.
 */
#include "Text.h"

#include <limits>

#include "Exceptions.h"

std::string UpperCase(std::string_view S) {
    std::string R(S);
    for (char& C : R)
        if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    return R;
}

std::string LowerCase(std::string_view S) {
    std::string R(S);
    for (char& C : R)
        if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
    return R;
}

std::string StripLeadingSpaces(std::string_view S) {
    size_t I = 0;
    while (I < S.size() && S[I] == ' ') ++I;
    return std::string(S.substr(I));
}

std::string Trim(std::string_view S) {
    // Every byte up to 32, control characters included, counts as a blank. The unsigned cast keeps
    // bytes above 127 from reading as negative and being trimmed.
    auto IsBlank = [](char C) { return static_cast<unsigned char>(C) <= ' '; };
    size_t B = 0, E = S.size();
    while (B < E && IsBlank(S[B])) ++B;
    while (E > B && IsBlank(S[E - 1])) --E;
    return std::string(S.substr(B, E - B));
}

bool TryStrToInt(std::string_view S, int32_t& Value) {
    size_t I = 0;
    while (I < S.size() && S[I] == ' ') ++I;
    bool Negative = false;
    if (I < S.size() && (S[I] == '+' || S[I] == '-')) {
        Negative = S[I] == '-';
        ++I;
    }
    // An empty string, only blanks, or a lone sign has no digits and fails. Trailing blanks fail
    // in the loop below.
    if (I == S.size()) return false;
    int64_t V = 0;
    for (; I < S.size(); ++I) {
        if (S[I] < '0' || S[I] > '9') return false;
        V = V * 10 + (S[I] - '0');
        // Allowing one past the int32 maximum lets "-2147483648" through, and stopping there keeps
        // V from overflowing on long digit runs. "+2147483648" passes here but fails the range
        // check after the sign.
        if (V > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (Negative) V = -V;
    if (V < std::numeric_limits<int32_t>::min() || V > std::numeric_limits<int32_t>::max()) return false;
    // Value is written only on success.
    Value = static_cast<int32_t>(V);
    return true;
}

int32_t StrToInt(std::string_view S) {
    int32_t V = 0;
    if (!TryStrToInt(S, V)) throw EConvertError("'" + std::string(S) + "' is not a valid integer value");
    return V;
}

std::string Format(std::string_view Pattern, const std::vector<TFormatArg>& Args) {
    std::string R;
    size_t Next = 0;
    for (size_t I = 0; I < Pattern.size(); ++I) {
        char C = Pattern[I];
        // A '%' as the last character is copied as it stands.
        if (C != '%' || I + 1 == Pattern.size()) {
            R += C;
            continue;
        }
        char Kind = Pattern[++I];
        if (Kind == '%') {
            R += '%';
            continue;
        }
        if (Kind >= '1' && Kind <= '9') {
            // %1 to %9 name their argument, so that a translation may put
            // the values in the order its language wants them.
            const size_t Index = size_t(Kind - '1');
            // A numbered placeholder past the arguments yields nothing. It never moves Next, so in
            // "%2 %s" the %s still takes the first argument.
            if (Index >= Args.size()) continue;
            const TFormatArg& A = Args[Index];
            if (auto* N = std::get_if<int64_t>(&A))
                R += std::to_string(*N);
            else
                R += std::get<std::string>(A);
            continue;
        }
        // Any other character after '%' is copied together with its '%'.
        if (Kind != 's' && Kind != 'd') {
            R += '%';
            R += Kind;
            continue;
        }
        if (Next >= Args.size()) continue;
        const TFormatArg& A = Args[Next++];
        if (auto* N = std::get_if<int64_t>(&A))
            R += std::to_string(*N);
        else
            R += std::get<std::string>(A);
    }
    return R;
}
