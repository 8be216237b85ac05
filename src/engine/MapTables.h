#pragma once
// Where each of the 48 states lies: its piece of the map, its cell and colour
// in the "nations" atlas, and its label in the "names" atlas. Indexed by state
// number (Alabama 0 to Wyoming 47). The shipped pictures are built to fit
// these tables, and the map room reads them to draw and to hit-test.
#include <array>
#include <cstdint>

#include "Geometry.h"
#include "StateCount.h"

namespace MapTables {

using ::StateCount;

// For the reader only: the room knows the states by number.
constexpr std::array<const char*, StateCount> StateNames = {
    "Alabama",
    "Arizona",
    "Arkansas",
    "California",
    "Colorado",
    "Connecticut",
    "Delaware",
    "Florida",
    "Georgia",
    "Idaho",
    "Illinois",
    "Indiana",
    "Iowa",
    "Kansas",
    "Kentucky",
    "Louisiana",
    "Maine",
    "Maryland",
    "Massachusetts",
    "Michigan",
    "Minnesota",
    "Mississippi",
    "Missouri",
    "Montana",
    "Nebraska",
    "Nevada",
    "New Hampshire",
    "New Jersey",
    "New Mexico",
    "New York",
    "North Carolina",
    "North Dakota",
    "Ohio",
    "Oklahoma",
    "Oregon",
    "Pennsylvania",
    "Rhode Island",
    "South Carolina",
    "South Dakota",
    "Tennessee",
    "Texas",
    "Utah",
    "Vermont",
    "Virginia",
    "Washington",
    "West Virginia",
    "Wisconsin",
    "Wyoming",
};
// Top-left of each state's piece on the map; the piece has its cell's size.
constexpr std::array<TPoint, StateCount> MapPositions = {{
    {520, 290},  // 0 Alabama
    {116, 254},  // 1 Arizona
    {422, 272},  // 2 Arkansas
    {11, 134},  // 3 California
    {212, 193},  // 4 Colorado
    {693, 115},  // 5 Connecticut
    {676, 170},  // 6 Delaware
    {536, 354},  // 7 Florida
    {558, 283},  // 8 Georgia
    {115, 32},  // 9 Idaho
    {461, 161},  // 10 Illinois
    {513, 167},  // 11 Indiana
    {388, 148},  // 12 Iowa
    {313, 216},  // 13 Kansas
    {500, 214},  // 14 Kentucky
    {434, 336},  // 15 Louisiana
    {703, 7},  // 16 Maine
    {627, 174},  // 17 Maryland
    {692, 97},  // 18 Massachusetts
    {464, 70},  // 19 Michigan
    {377, 45},  // 20 Minnesota
    {475, 295},  // 21 Mississippi
    {403, 201},  // 22 Missouri
    {149, 34},  // 23 Montana
    {287, 161},  // 24 Nebraska
    {64, 149},  // 25 Nevada
    {698, 56},  // 26 New Hampshire
    {678, 140},  // 27 New Jersey
    {202, 264},  // 28 New Mexico
    {612, 71},  // 29 New York
    {576, 231},  // 30 North Carolina
    {292, 52},  // 31 North Dakota
    {548, 151},  // 32 Ohio
    {298, 269},  // 33 Oklahoma
    {21, 60},  // 34 Oregon
    {603, 132},  // 35 Pennsylvania
    {715, 113},  // 36 Rhode Island
    {590, 274},  // 37 South Carolina
    {289, 107},  // 38 South Dakota
    {490, 250},  // 39 Tennessee
    {239, 279},  // 40 Texas
    {140, 165},  // 41 Utah
    {677, 63},  // 42 Vermont
    {585, 187},  // 43 Virginia
    {47, 15},  // 44 Washington
    {589, 176},  // 45 West Virginia
    {434, 85},  // 46 Wisconsin
    {193, 117},  // 47 Wyoming
}};

// Each state's cell in "nations" (left, top, right, bottom).
constexpr std::array<TRect, StateCount> NationRects = {{
    {0, 0, 55, 88},  // 0 Alabama
    {55, 0, 149, 111},  // 1 Arizona
    {149, 0, 220, 66},  // 2 Arkansas
    {220, 0, 338, 195},  // 3 California
    {338, 0, 439, 76},  // 4 Colorado
    {49, 140, 72, 165},  // 5 Connecticut
    {78, 435, 92, 459},  // 6 Delaware
    {439, 0, 571, 98},  // 7 Florida
    {0, 435, 78, 514},  // 8 Georgia
    {579, 79, 663, 217},  // 9 Idaho
    {491, 292, 548, 391},  // 10 Illinois
    {149, 66, 191, 141},  // 11 Indiana
    {303, 486, 389, 542},  // 12 Iowa
    {360, 145, 466, 198},  // 13 Kansas
    {548, 372, 647, 426},  // 14 Kentucky
    {338, 76, 421, 145},  // 15 Louisiana
    {0, 88, 49, 173},  // 16 Maine
    {49, 111, 113, 140},  // 17 Maryland
    {173, 153, 220, 178},  // 18 Massachusetts
    {381, 301, 491, 400},  // 19 Michigan
    {83, 141, 173, 247},  // 20 Minnesota
    {241, 249, 290, 338},  // 21 Mississippi
    {548, 294, 644, 372},  // 22 Missouri
    {389, 400, 533, 490},  // 23 Montana
    {173, 195, 292, 249},  // 24 Nebraska
    {292, 198, 381, 336},  // 25 Nevada
    {338, 145, 360, 194},  // 26 New Hampshire
    {191, 66, 209, 108},  // 27 New Jersey
    {381, 198, 476, 301},  // 28 New Mexico
    {476, 145, 579, 226},  // 29 New York
    {389, 490, 508, 545},  // 30 North Carolina
    {508, 490, 601, 545},  // 31 North Dakota
    {601, 426, 661, 493},  // 32 Ohio
    {0, 247, 128, 306},  // 33 Oklahoma
    {128, 249, 241, 345},  // 34 Oregon
    {0, 173, 83, 230},  // 35 Pennsylvania
    {78, 459, 85, 473},  // 36 Rhode Island
    {303, 433, 375, 486},  // 37 South Carolina
    {0, 306, 99, 365},  // 38 South Dakota
    {421, 98, 539, 145},  // 39 Tennessee
    {99, 345, 303, 536},  // 40 Texas
    {303, 336, 380, 433},  // 41 Utah
    {191, 108, 215, 153},  // 42 Vermont
    {476, 226, 581, 292},  // 43 Virginia
    {0, 365, 93, 435},  // 44 Washington
    {533, 426, 595, 487},  // 45 West Virginia
    {581, 217, 655, 294},  // 46 Wisconsin
    {571, 0, 667, 79},  // 47 Wyoming
}};

// The colour index of each state's silhouette in its cell.
constexpr std::array<uint8_t, StateCount> NationColours = {{
    117,  // 0 Alabama
    198,  // 1 Arizona
    216,  // 2 Arkansas
    181,  // 3 California
    236,  // 4 Colorado
    193,  // 5 Connecticut
    172,  // 6 Delaware
    211,  // 7 Florida
    234,  // 8 Georgia
    224,  // 9 Idaho
    175,  // 10 Illinois
    219,  // 11 Indiana
    190,  // 12 Iowa
    154,  // 13 Kansas
    228,  // 14 Kentucky
    149,  // 15 Louisiana
    235,  // 16 Maine
    192,  // 17 Maryland
    227,  // 18 Massachusetts
    206,  // 19 Michigan
    218,  // 20 Minnesota
    185,  // 21 Mississippi
    214,  // 22 Missouri
    155,  // 23 Montana
    203,  // 24 Nebraska
    131,  // 25 Nevada
    174,  // 26 New Hampshire
    217,  // 27 New Jersey
    140,  // 28 New Mexico
    243,  // 29 New York
    222,  // 30 North Carolina
    230,  // 31 North Dakota
    196,  // 32 Ohio
    213,  // 33 Oklahoma
    207,  // 34 Oregon
    189,  // 35 Pennsylvania
    221,  // 36 Rhode Island
    208,  // 37 South Carolina
    184,  // 38 South Dakota
    199,  // 39 Tennessee
    195,  // 40 Texas
    173,  // 41 Utah
    239,  // 42 Vermont
    212,  // 43 Virginia
    179,  // 44 Washington
    188,  // 45 West Virginia
    210,  // 46 Wisconsin
    201,  // 47 Wyoming
}};

// Where each label goes on the map (its top-left).
constexpr std::array<TPoint, StateCount> LabelPositions = {{
    {538, 308},  // 0 Alabama
    {152, 305},  // 1 Arizona
    {437, 294},  // 2 Arkansas
    {50, 267},  // 3 California
    {244, 227},  // 4 Colorado
    {702, 126},  // 5 Connecticut
    {684, 185},  // 6 Delaware
    {630, 379},  // 7 Florida
    {584, 302},  // 8 Georgia
    {146, 138},  // 9 Idaho
    {489, 181},  // 10 Illinois
    {528, 178},  // 11 Indiana
    {419, 174},  // 12 Iowa
    {346, 239},  // 13 Kansas
    {537, 239},  // 14 Kentucky
    {452, 380},  // 15 Louisiana
    {715, 41},  // 16 Maine
    {686, 195},  // 17 Maryland
    {719, 104},  // 18 Massachusetts
    {527, 136},  // 19 Michigan
    {390, 77},  // 20 Minnesota
    {496, 301},  // 21 Mississippi
    {430, 241},  // 22 Missouri
    {205, 83},  // 23 Montana
    {327, 183},  // 24 Nebraska
    {94, 198},  // 25 Nevada
    {713, 76},  // 26 New Hampshire
    {691, 154},  // 27 New Jersey
    {225, 317},  // 28 New Mexico
    {645, 118},  // 29 New York
    {625, 252},  // 30 North Carolina
    {306, 78},  // 31 North Dakota
    {567, 185},  // 32 Ohio
    {366, 295},  // 33 Oklahoma
    {61, 108},  // 34 Oregon
    {614, 157},  // 35 Pennsylvania
    {718, 120},  // 36 Rhode Island
    {613, 285},  // 37 South Carolina
    {310, 132},  // 38 South Dakota
    {520, 272},  // 39 Tennessee
    {347, 364},  // 40 Texas
    {171, 218},  // 41 Utah
    {679, 71},  // 42 Vermont
    {632, 218},  // 43 Virginia
    {71, 55},  // 44 Washington
    {598, 206},  // 45 West Virginia
    {447, 115},  // 46 Wisconsin
    {224, 155},  // 47 Wyoming
}};

// Each label in "names" (left, top, right, bottom).
constexpr std::array<TRect, StateCount> NameRects = {{
    {0, 0, 10, 41},  // 0 Alabama
    {61, 50, 93, 55},  // 1 Arizona
    {0, 111, 39, 116},  // 2 Arkansas
    {39, 5, 83, 10},  // 3 California
    {52, 20, 89, 25},  // 4 Colorado
    {91, 106, 163, 119},  // 5 Connecticut
    {10, 35, 64, 40},  // 6 Delaware
    {14, 60, 30, 101},  // 7 Florida
    {30, 60, 46, 101},  // 8 Georgia
    {68, 0, 91, 5},  // 9 Idaho
    {80, 60, 91, 107},  // 10 Illinois
    {46, 60, 56, 101},  // 11 Indiana
    {56, 85, 75, 90},  // 12 Iowa
    {10, 5, 39, 10},  // 13 Kansas
    {127, 81, 164, 93},  // 14 Kentucky
    {49, 15, 90, 20},  // 15 Louisiana
    {70, 45, 93, 50},  // 16 Maine
    {39, 10, 94, 15},  // 17 Maryland
    {93, 48, 151, 59},  // 18 Massachusetts
    {52, 40, 89, 45},  // 19 Michigan
    {10, 20, 52, 25},  // 20 Minnesota
    {0, 41, 14, 106},  // 21 Mississippi
    {14, 40, 52, 45},  // 22 Missouri
    {52, 55, 86, 60},  // 23 Montana
    {14, 55, 52, 60},  // 24 Nebraska
    {10, 10, 39, 15},  // 25 Nevada
    {93, 29, 154, 48},  // 26 New Hampshire
    {91, 94, 132, 106},  // 27 New Jersey
    {14, 50, 61, 55},  // 28 New Mexico
    {10, 15, 49, 20},  // 29 New York
    {130, 68, 166, 81},  // 30 North Carolina
    {14, 101, 70, 106},  // 31 North Dakota
    {56, 80, 74, 85},  // 32 Ohio
    {47, 30, 86, 35},  // 33 Oklahoma
    {64, 35, 92, 40},  // 34 Oregon
    {10, 0, 68, 5},  // 35 Pennsylvania
    {91, 59, 152, 68},  // 36 Rhode Island
    {91, 81, 127, 94},  // 37 South Carolina
    {14, 45, 70, 50},  // 38 South Dakota
    {91, 68, 130, 81},  // 39 Tennessee
    {56, 95, 79, 100},  // 40 Texas
    {56, 90, 74, 95},  // 41 Utah
    {154, 29, 172, 59},  // 42 Vermont
    {10, 30, 47, 35},  // 43 Virginia
    {0, 106, 48, 111},  // 44 Washington
    {56, 60, 79, 80},  // 45 West Virginia
    {10, 25, 52, 30},  // 46 Wisconsin
    {52, 25, 88, 30},  // 47 Wyoming
}};

}  // namespace MapTables
