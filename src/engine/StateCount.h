#pragma once
// How many states the map, the list and the quizzes know: the 48 contiguous
// states, numbered Alabama 0 to Wyoming 47.
constexpr int StateCount = 48;
