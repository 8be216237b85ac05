#pragma once
// The quizzes' texts that come in the running language's plural forms.
#include <cstdint>
#include <string>

// Text of the score line: Right answers out of Turns taken, Total in all.
std::string ScoreText(int32_t Right, int32_t Turns, int32_t Total);
