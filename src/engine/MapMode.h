#pragma once
// The three modes of the map and the quizzes, numbered as the "SET_MODE"
// command and the window's mode buttons (their "tag") number them.
#include <cstdint>

enum class TMapMode : uint32_t { Explore = 0, Find = 1, Identify = 2 };
