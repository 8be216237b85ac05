#pragma once
// The quizzes' texts that come in the running language's plural forms.
#include <cstdint>
#include <string>

// Text of the score line: Right answers out of Turns taken, Total in all.
std::string ScoreText(int32_t Right, int32_t Turns, int32_t Total);
// Source, one of the quiz's texts with a count (%n), for Count in the running
// language's plural forms.
std::string CountedText(const char* Source, int32_t Count);
