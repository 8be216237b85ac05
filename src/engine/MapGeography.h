#pragma once
// Written by the data build from the state outlines (mkpelora --write-geography);
// every data build checks that it still matches them. Indexed by state number.
#include <array>
#include <cstdint>

#include "Geometry.h"
#include "MapShores.h"
#include "MapTables.h"

namespace MapGeography {

// Bit N: the state shares a border with state N.
constexpr std::array<uint64_t, MapTables::StateCount> Borders = {{
    0x008000200180ull,  // 0 Alabama
    0x020012000008ull,  // 1 Arizona
    0x018200608000ull,  // 2 Arkansas
    0x000402000002ull,  // 3 California
    0x820211002000ull,  // 4 Colorado
    0x001020040000ull,  // 5 Connecticut
    0x000808020000ull,  // 6 Delaware
    0x000000000101ull,  // 7 Florida
    0x00a040000081ull,  // 8 Georgia
    0x920402800000ull,  // 9 Idaho
    0x400000405800ull,  // 10 Illinois
    0x000100084400ull,  // 11 Indiana
    0x404001500400ull,  // 12 Iowa
    0x000201400010ull,  // 13 Kansas
    0x288100400c00ull,  // 14 Kentucky
    0x010000200004ull,  // 15 Louisiana
    0x000004000000ull,  // 16 Maine
    0x280800000040ull,  // 17 Maryland
    0x041024000020ull,  // 18 Massachusetts
    0x400100000800ull,  // 19 Michigan
    0x404080001000ull,  // 20 Minnesota
    0x008000008005ull,  // 21 Mississippi
    0x008201007404ull,  // 22 Missouri
    0x804080000200ull,  // 23 Montana
    0x804000403010ull,  // 24 Nebraska
    0x02040000020aull,  // 25 Nevada
    0x040000050000ull,  // 26 New Hampshire
    0x000820000040ull,  // 27 New Jersey
    0x010200000012ull,  // 28 New Mexico
    0x040808040020ull,  // 29 New York
    0x08a000000100ull,  // 30 North Carolina
    0x004000900000ull,  // 31 North Dakota
    0x200800084800ull,  // 32 Ohio
    0x010010402014ull,  // 33 Oklahoma
    0x100002000208ull,  // 34 Oregon
    0x200128020040ull,  // 35 Pennsylvania
    0x000000040020ull,  // 36 Rhode Island
    0x000040000100ull,  // 37 South Carolina
    0x800081901000ull,  // 38 South Dakota
    0x080040604105ull,  // 39 Tennessee
    0x000210008004ull,  // 40 Texas
    0x800002000212ull,  // 41 Utah
    0x000024040000ull,  // 42 Vermont
    0x208040024000ull,  // 43 Virginia
    0x000400000200ull,  // 44 Washington
    0x080900024000ull,  // 45 West Virginia
    0x000000181400ull,  // 46 Wisconsin
    0x024001800210ull,  // 47 Wyoming
}};

// The kinds of outer edge along each state (ShoreBit).
constexpr std::array<uint8_t, MapTables::StateCount> Shores = {{
    4,  // 0 Alabama
    32,  // 1 Arizona
    0,  // 2 Arkansas
    33,  // 3 California
    0,  // 4 Colorado
    2,  // 5 Connecticut
    2,  // 6 Delaware
    6,  // 7 Florida
    2,  // 8 Georgia
    16,  // 9 Idaho
    8,  // 10 Illinois
    8,  // 11 Indiana
    0,  // 12 Iowa
    0,  // 13 Kansas
    0,  // 14 Kentucky
    4,  // 15 Louisiana
    18,  // 16 Maine
    2,  // 17 Maryland
    2,  // 18 Massachusetts
    8,  // 19 Michigan
    24,  // 20 Minnesota
    4,  // 21 Mississippi
    0,  // 22 Missouri
    16,  // 23 Montana
    0,  // 24 Nebraska
    0,  // 25 Nevada
    18,  // 26 New Hampshire
    2,  // 27 New Jersey
    32,  // 28 New Mexico
    26,  // 29 New York
    2,  // 30 North Carolina
    16,  // 31 North Dakota
    8,  // 32 Ohio
    0,  // 33 Oklahoma
    1,  // 34 Oregon
    8,  // 35 Pennsylvania
    2,  // 36 Rhode Island
    2,  // 37 South Carolina
    0,  // 38 South Dakota
    0,  // 39 Tennessee
    36,  // 40 Texas
    0,  // 41 Utah
    16,  // 42 Vermont
    2,  // 43 Virginia
    17,  // 44 Washington
    0,  // 45 West Virginia
    8,  // 46 Wisconsin
    0,  // 47 Wyoming
}};

// What most of the outer edge that lies each arrow's way is: Left, Right, Up, Down.
constexpr std::array<std::array<TShore, 4>, MapTables::StateCount> Beyond = {{
    {{TShore(0), TShore(0), TShore(0), TShore(3)}},  // 0 Alabama
    {{TShore(6), TShore(0), TShore(0), TShore(6)}},  // 1 Arizona
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 2 Arkansas
    {{TShore(1), TShore(0), TShore(1), TShore(1)}},  // 3 California
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 4 Colorado
    {{TShore(0), TShore(2), TShore(0), TShore(2)}},  // 5 Connecticut
    {{TShore(0), TShore(2), TShore(2), TShore(0)}},  // 6 Delaware
    {{TShore(3), TShore(2), TShore(2), TShore(3)}},  // 7 Florida
    {{TShore(0), TShore(2), TShore(0), TShore(0)}},  // 8 Georgia
    {{TShore(0), TShore(0), TShore(5), TShore(0)}},  // 9 Idaho
    {{TShore(0), TShore(0), TShore(4), TShore(0)}},  // 10 Illinois
    {{TShore(0), TShore(0), TShore(4), TShore(0)}},  // 11 Indiana
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 12 Iowa
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 13 Kansas
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 14 Kentucky
    {{TShore(0), TShore(3), TShore(0), TShore(3)}},  // 15 Louisiana
    {{TShore(5), TShore(2), TShore(5), TShore(2)}},  // 16 Maine
    {{TShore(0), TShore(2), TShore(0), TShore(2)}},  // 17 Maryland
    {{TShore(0), TShore(2), TShore(2), TShore(0)}},  // 18 Massachusetts
    {{TShore(4), TShore(4), TShore(4), TShore(4)}},  // 19 Michigan
    {{TShore(0), TShore(5), TShore(5), TShore(0)}},  // 20 Minnesota
    {{TShore(0), TShore(0), TShore(0), TShore(3)}},  // 21 Mississippi
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 22 Missouri
    {{TShore(5), TShore(5), TShore(5), TShore(0)}},  // 23 Montana
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 24 Nebraska
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 25 Nevada
    {{TShore(0), TShore(2), TShore(5), TShore(0)}},  // 26 New Hampshire
    {{TShore(0), TShore(2), TShore(2), TShore(2)}},  // 27 New Jersey
    {{TShore(0), TShore(0), TShore(0), TShore(6)}},  // 28 New Mexico
    {{TShore(4), TShore(2), TShore(5), TShore(2)}},  // 29 New York
    {{TShore(0), TShore(2), TShore(0), TShore(2)}},  // 30 North Carolina
    {{TShore(5), TShore(5), TShore(5), TShore(0)}},  // 31 North Dakota
    {{TShore(0), TShore(0), TShore(4), TShore(0)}},  // 32 Ohio
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 33 Oklahoma
    {{TShore(1), TShore(0), TShore(1), TShore(0)}},  // 34 Oregon
    {{TShore(4), TShore(0), TShore(0), TShore(0)}},  // 35 Pennsylvania
    {{TShore(0), TShore(2), TShore(0), TShore(2)}},  // 36 Rhode Island
    {{TShore(0), TShore(2), TShore(0), TShore(2)}},  // 37 South Carolina
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 38 South Dakota
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 39 Tennessee
    {{TShore(6), TShore(3), TShore(0), TShore(6)}},  // 40 Texas
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 41 Utah
    {{TShore(5), TShore(0), TShore(5), TShore(0)}},  // 42 Vermont
    {{TShore(0), TShore(2), TShore(2), TShore(0)}},  // 43 Virginia
    {{TShore(1), TShore(5), TShore(5), TShore(0)}},  // 44 Washington
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 45 West Virginia
    {{TShore(0), TShore(4), TShore(4), TShore(4)}},  // 46 Wisconsin
    {{TShore(0), TShore(0), TShore(0), TShore(0)}},  // 47 Wyoming
}};

// The middle of each state's land on the map, in map pixels.
constexpr std::array<TPoint, MapTables::StateCount> LandCentres = {{
    {544, 331},  // 0 Alabama
    {167, 307},  // 1 Arizona
    {455, 303},  // 2 Arkansas
    {63, 235},  // 3 California
    {263, 231},  // 4 Colorado
    {704, 126},  // 5 Connecticut
    {682, 183},  // 6 Delaware
    {623, 393},  // 7 Florida
    {596, 325},  // 8 Georgia
    {154, 120},  // 9 Idaho
    {492, 206},  // 10 Illinois
    {532, 202},  // 11 Indiana
    {429, 175},  // 12 Iowa
    {365, 242},  // 13 Kansas
    {554, 242},  // 14 Kentucky
    {468, 372},  // 15 Louisiana
    {724, 46},  // 16 Maine
    {665, 188},  // 17 Maryland
    {712, 111},  // 18 Massachusetts
    {530, 120},  // 19 Michigan
    {414, 99},  // 20 Minnesota
    {501, 338},  // 21 Mississippi
    {449, 241},  // 22 Missouri
    {223, 80},  // 23 Montana
    {345, 187},  // 24 Nebraska
    {110, 206},  // 25 Nevada
    {706, 85},  // 26 New Hampshire
    {687, 160},  // 27 New Jersey
    {250, 313},  // 28 New Mexico
    {661, 115},  // 29 New York
    {644, 259},  // 30 North Carolina
    {336, 80},  // 31 North Dakota
    {579, 186},  // 32 Ohio
    {378, 294},  // 33 Oklahoma
    {77, 111},  // 34 Oregon
    {642, 160},  // 35 Pennsylvania
    {718, 120},  // 36 Rhode Island
    {628, 294},  // 37 South Carolina
    {338, 134},  // 38 South Dakota
    {543, 274},  // 39 Tennessee
    {353, 371},  // 40 Texas
    {178, 217},  // 41 Utah
    {690, 83},  // 42 Vermont
    {645, 222},  // 43 Virginia
    {93, 50},  // 44 Washington
    {615, 209},  // 45 West Virginia
    {471, 124},  // 46 Wisconsin
    {242, 157},  // 47 Wyoming
}};

// The map pixels each state owns.
constexpr std::array<int32_t, MapTables::StateCount> LandPixels = {{
    3591,  // 0 Alabama
    7915,  // 1 Arizona
    3675,  // 2 Arkansas
    10966,  // 3 California
    7088,  // 4 Colorado
    353,  // 5 Connecticut
    135,  // 6 Delaware
    4365,  // 7 Florida
    4042,  // 8 Georgia
    5869,  // 9 Idaho
    3957,  // 10 Illinois
    2458,  // 11 Indiana
    3917,  // 12 Iowa
    5532,  // 13 Kansas
    2733,  // 14 Kentucky
    3397,  // 15 Louisiana
    2353,  // 16 Maine
    757,  // 17 Maryland
    595,  // 18 Massachusetts
    4341,  // 19 Michigan
    5878,  // 20 Minnesota
    3300,  // 21 Mississippi
    4761,  // 22 Missouri
    10209,  // 23 Montana
    5379,  // 24 Nebraska
    7556,  // 25 Nevada
    614,  // 26 New Hampshire
    501,  // 27 New Jersey
    8318,  // 28 New Mexico
    3497,  // 29 New York
    3497,  // 30 North Carolina
    4845,  // 31 North Dakota
    2930,  // 32 Ohio
    4944,  // 33 Oklahoma
    6742,  // 34 Oregon
    3131,  // 35 Pennsylvania
    65,  // 36 Rhode Island
    2106,  // 37 South Carolina
    5335,  // 38 South Dakota
    2932,  // 39 Tennessee
    18748,  // 40 Texas
    5770,  // 41 Utah
    714,  // 42 Vermont
    2770,  // 43 Virginia
    4783,  // 44 Washington
    1678,  // 45 West Virginia
    3880,  // 46 Wisconsin
    6738,  // 47 Wyoming
}};

// The box of all the states' land on the map.
constexpr TRect LandExtent = {11, 7, 752, 470};

}  // namespace MapGeography
