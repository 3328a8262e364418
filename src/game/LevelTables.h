// The battlefield's level data: enemy totals and time limits, the spawn points of every level
// (formations) and the enemy strengths. Plain constant tables shared by the battle code and the
// content generator, which paints cover where the soldiers stand.
#pragma once

// One spawn point. type: 0 crouching, 1 standing, 2 standing and may walk. x, y in table units
// (the map position is (x, 600 - y)); scale in percent; direction 2: the first walk goes right.
struct FormationPoint {
    // A plain int that nothing checks, so a value outside 0 to 2 would compile; the tables here
    // hold just those three.
    int type;
    // Used as map x unchanged; the tables here span 88 to 900.
    float x;
    // Runs opposite to map y: 508 in the table is 92 on the map, and 600 is 0. A float because one
    // point in kFormation7 lies on a half unit.
    float y;
    // A whole percentage from 40 to 110 in these tables; 45 means 0.45 of full size.
    int scale;
    // Goes with type: each type 0 or 1 point here holds 0, and each type 2 point holds 1 or 2.
    int direction;
};

// A row of kLevelTable, where row 0 describes level 1.
struct LevelInfo {
    // Larger than the number of spawn points on every level (11 enemies for 7 points on level 1),
    // so points have to be used more than once for all enemies to appear.
    int enemyTotal;  // enemies in the level
    // Also bounds the grade: with 160 seconds counted down, an A needs the win within the first
    // 130, since 30 must be left.
    int timeLimit;   // seconds
};

// Found through kStrengthChoice, not by level number: on level 1, slot 3 holds index 3, which
// gives life 110 and damage 4.
struct EnemyStrength {
    int life;    // starting life
    int damage;  // player's life lost per completed shot
};

// Pairs a formation with its length, because the arrays differ in size (7 to 14 points) and a bare
// pointer would lose it.
struct FormationTable {
    // Points at one of the constant arrays below and owns nothing; null only in the empty table,
    // where count is 0.
    const FormationPoint* points;
    // Worked out with sizeof in kFormations, so a point added to a formation is counted without a
    // second edit.
    int count;
};

// Sizes kLevelTable, kFormations and kStrengthChoice. Raising it without adding a row to each
// still compiles, but the new level gets zeros: no enemies, no time, no spawn points and strength
// index 0 in all ten slots.
constexpr int kLevelCount = 18;

// Indexed by level - 1.
constexpr LevelInfo kLevelTable[kLevelCount] = {
    {11, 160}, {15, 160}, {20, 160}, {20, 170}, {25, 170}, {30, 170},
    {40, 170}, {45, 170}, {45, 170}, {45, 170}, {45, 170}, {50, 170},
    {50, 170}, {50, 170}, {55, 170}, {55, 170}, {55, 170}, {60, 170},
};

// A won level's grade by the whole seconds left on its clock: 1 (A) from 30 on, 2 (B) from 20,
// else 3 (C).
constexpr int kGradeASeconds = 30;
// Must stay below kGradeASeconds, otherwise no time could earn a 2.
constexpr int kGradeBSeconds = 20;
// The larger threshold is tested first, since 45 seconds also passes the lower one. 30 gives 1, 29
// and 20 give 2, 19 gives 3, as do 0 and negative values.
constexpr int levelGrade(int secondsLeft) {
    return secondsLeft >= kGradeASeconds ? 1 : secondsLeft >= kGradeBSeconds ? 2 : 3;
}

// Types are mixed in no fixed order, so code reading a formation has to test each point's type.
constexpr FormationPoint kFormation1[] = {
    {2, 357.0f, 508.0f, 100, 1}, {0, 847.0f, 388.0f, 100, 0}, {0, 307.0f, 320.0f, 100, 0},
    {2, 663.0f, 375.0f, 80, 1},  {0, 173.0f, 201.0f, 50, 0},  {2, 516.0f, 313.0f, 50, 1},
    {0, 781.0f, 228.0f, 70, 0},
};
constexpr FormationPoint kFormation2[] = {
    {0, 444.0f, 117.0f, 50, 0},  {0, 730.0f, 128.0f, 50, 0},  {0, 894.0f, 232.0f, 80, 0},
    {0, 856.0f, 442.0f, 100, 0}, {2, 689.0f, 455.0f, 100, 1}, {1, 424.0f, 402.0f, 80, 0},
    {2, 234.0f, 364.0f, 70, 1},  {0, 147.0f, 395.0f, 100, 0},
};
// The first formation with a walker that starts to the right, the one at x 385.
constexpr FormationPoint kFormation3[] = {
    {0, 131.0f, 375.0f, 100, 0}, {2, 328.0f, 496.0f, 100, 1}, {1, 747.0f, 530.0f, 110, 0},
    {2, 583.0f, 385.0f, 70, 1},  {1, 900.0f, 232.0f, 80, 0},  {0, 834.0f, 129.0f, 80, 0},
    {2, 385.0f, 326.0f, 50, 2},  {0, 472.0f, 222.0f, 50, 0},  {0, 475.0f, 124.0f, 50, 0},
};
constexpr FormationPoint kFormation4[] = {
    {0, 88.0f, 282.0f, 90, 0},  {0, 151.0f, 404.0f, 100, 0}, {1, 241.0f, 335.0f, 60, 0},
    {0, 819.0f, 137.0f, 70, 0}, {0, 483.0f, 264.0f, 80, 0},  {0, 686.0f, 108.0f, 80, 0},
    {0, 881.0f, 295.0f, 70, 0}, {2, 284.0f, 546.0f, 110, 2}, {2, 820.0f, 454.0f, 100, 1},
    {2, 752.0f, 264.0f, 80, 1},
};
constexpr FormationPoint kFormation5[] = {
    {0, 236.0f, 102.0f, 50, 0}, {0, 410.0f, 159.0f, 60, 0},  {0, 477.0f, 159.0f, 60, 0},
    {0, 860.0f, 140.0f, 50, 0}, {0, 148.0f, 433.0f, 100, 0}, {0, 894.0f, 386.0f, 100, 0},
    {2, 265.0f, 443.0f, 60, 1}, {2, 400.0f, 562.0f, 110, 1}, {2, 707.0f, 464.0f, 70, 1},
    {2, 816.0f, 520.0f, 90, 1},
};
constexpr FormationPoint kFormation6[] = {
    {0, 102.0f, 291.0f, 70, 0},  {0, 101.0f, 447.0f, 90, 0},  {0, 500.0f, 167.0f, 60, 0},
    {0, 823.0f, 291.0f, 60, 0},  {0, 854.0f, 255.0f, 60, 0},  {1, 723.0f, 341.0f, 60, 0},
    {1, 832.0f, 499.0f, 100, 0}, {2, 275.0f, 354.0f, 60, 1},  {2, 450.0f, 337.0f, 80, 2},
    {2, 197.0f, 534.0f, 100, 2}, {2, 570.0f, 463.0f, 100, 1},
};
// The fourth point's y of 302.5 becomes 297.5 on the map. With 8 points after level 6's 11, the
// count does not rise steadily with the level.
constexpr FormationPoint kFormation7[] = {
    {0, 185.0f, 361.0f, 80, 0}, {0, 417.0f, 216.0f, 50, 0},  {0, 488.0f, 216.0f, 50, 0},
    {0, 810.0f, 302.5f, 50, 0}, {0, 881.0f, 402.0f, 70, 0},  {1, 600.0f, 319.0f, 40, 0},
    {2, 429.0f, 369.0f, 60, 2}, {2, 280.0f, 516.0f, 100, 2},
};
constexpr FormationPoint kFormation8[] = {
    {0, 368.0f, 111.0f, 45, 0}, {0, 652.0f, 111.0f, 45, 0}, {0, 242.0f, 270.0f, 60, 0},
    {0, 829.0f, 265.0f, 60, 0}, {0, 887.0f, 369.0f, 80, 0}, {1, 571.0f, 253.0f, 40, 0},
    {2, 704.0f, 330.0f, 70, 1}, {2, 226.0f, 407.0f, 90, 2}, {2, 820.0f, 459.0f, 100, 1},
};
constexpr FormationPoint kFormation9[] = {
    {0, 165.0f, 166.0f, 50, 0},  {0, 397.0f, 206.0f, 60, 0}, {0, 524.0f, 295.0f, 60, 0},
    {0, 161.0f, 374.0f, 70, 0},  {0, 821.0f, 357.0f, 75, 0}, {1, 256.0f, 393.0f, 40, 0},
    {2, 669.0f, 564.0f, 100, 1}, {2, 337.0f, 521.0f, 80, 2}, {2, 559.0f, 429.0f, 50, 1},
};
constexpr FormationPoint kFormation10[] = {
    {0, 289.0f, 286.0f, 60, 0},  {0, 115.0f, 437.0f, 90, 0},  {0, 485.0f, 242.0f, 60, 0},
    {0, 668.0f, 147.0f, 70, 0},  {0, 820.0f, 339.0f, 80, 0},  {1, 399.0f, 282.0f, 40, 0},
    {1, 176.0f, 562.0f, 100, 0}, {2, 575.0f, 512.0f, 100, 1}, {2, 613.0f, 401.0f, 90, 1},
    {2, 218.0f, 374.0f, 70, 2},
};
constexpr FormationPoint kFormation11[] = {
    {0, 93.0f, 256.0f, 70, 0},   {0, 244.0f, 242.0f, 45, 0},  {0, 599.0f, 271.0f, 50, 0},
    {0, 727.0f, 202.0f, 50, 0},  {0, 826.0f, 265.0f, 70, 0},  {0, 851.0f, 385.0f, 100, 0},
    {1, 383.0f, 289.0f, 40, 0},  {2, 703.0f, 473.0f, 100, 1}, {2, 565.0f, 364.0f, 80, 1},
    {2, 144.0f, 520.0f, 110, 2}, {0, 120.0f, 309.0f, 90, 0},
};
constexpr FormationPoint kFormation12[] = {
    {0, 310.0f, 193.0f, 50, 0}, {0, 843.0f, 125.0f, 80, 0},  {0, 447.0f, 284.0f, 50, 0},
    {0, 807.0f, 309.0f, 70, 0}, {0, 279.0f, 335.0f, 70, 0},  {0, 119.0f, 373.0f, 90, 0},
    {0, 768.0f, 418.0f, 80, 0}, {1, 248.0f, 514.0f, 100, 0}, {2, 845.0f, 513.0f, 90, 1},
    {2, 598.0f, 429.0f, 80, 1}, {2, 354.0f, 381.0f, 70, 2},  {2, 605.0f, 318.0f, 50, 2},
};
// Holds the smallest y of the tables, 97, which becomes 503 on the map.
constexpr FormationPoint kFormation13[] = {
    {0, 132.0f, 209.0f, 90, 0}, {0, 838.0f, 259.0f, 90, 0},  {0, 604.0f, 185.0f, 60, 0},
    {0, 852.0f, 97.0f, 70, 0},  {0, 133.0f, 486.0f, 90, 0},  {2, 255.0f, 226.0f, 50, 2},
    {2, 479.0f, 272.0f, 70, 1}, {2, 628.0f, 474.0f, 100, 1},
};
constexpr FormationPoint kFormation14[] = {
    {0, 191.0f, 121.0f, 50, 0}, {0, 389.0f, 132.0f, 60, 0},  {0, 740.0f, 123.0f, 70, 0},
    {0, 177.0f, 370.0f, 90, 0}, {1, 630.0f, 320.0f, 80, 0},  {2, 825.0f, 410.0f, 90, 1},
    {2, 233.0f, 339.0f, 80, 2}, {2, 308.0f, 510.0f, 100, 2}, {2, 510.0f, 283.0f, 50, 1},
};
constexpr FormationPoint kFormation15[] = {
    {0, 238.0f, 272.0f, 60, 0},  {0, 521.0f, 112.0f, 45, 0},  {0, 741.0f, 112.0f, 45, 0},
    {0, 469.0f, 232.0f, 60, 0},  {0, 842.0f, 266.0f, 70, 0},  {0, 888.0f, 368.0f, 70, 0},
    {2, 705.0f, 536.0f, 100, 1}, {2, 214.0f, 462.0f, 100, 2}, {2, 492.0f, 321.0f, 70, 1},
    {2, 412.0f, 269.0f, 50, 1},
};
constexpr FormationPoint kFormation16[] = {
    {0, 138.0f, 279.0f, 60, 0},  {0, 266.0f, 121.0f, 50, 0}, {0, 339.0f, 263.0f, 50, 0},
    {0, 520.0f, 333.0f, 60, 0},  {0, 775.0f, 273.0f, 45, 0}, {0, 138.0f, 357.0f, 60, 0},
    {2, 400.0f, 400.0f, 50, 1},  {1, 892.0f, 458.0f, 80, 0}, {2, 535.0f, 491.0f, 90, 1},
    {2, 147.0f, 562.0f, 100, 2}, {2, 250.0f, 400.0f, 60, 1},
};
// Six of the 13 points are walkers, more than on any other level.
constexpr FormationPoint kFormation17[] = {
    {0, 269.0f, 214.0f, 70, 0}, {0, 428.0f, 225.0f, 60, 0},  {0, 674.0f, 200.0f, 70, 0},
    {0, 174.0f, 382.0f, 80, 0}, {0, 146.0f, 480.0f, 110, 0}, {0, 843.0f, 480.0f, 100, 0},
    {1, 650.0f, 425.0f, 50, 0}, {2, 743.0f, 467.0f, 60, 1},  {2, 724.0f, 578.0f, 100, 1},
    {2, 604.0f, 522.0f, 90, 1}, {2, 334.0f, 502.0f, 80, 2},  {2, 253.0f, 552.0f, 90, 2},
    {2, 352.0f, 451.0f, 60, 2},
};
// The longest formation, with 14 points; the one at y 600 lands exactly on map y 0.
constexpr FormationPoint kFormation18[] = {
    {0, 490.0f, 176.0f, 60, 0},  {0, 161.0f, 350.0f, 100, 0}, {0, 313.0f, 342.0f, 60, 0},
    {0, 398.0f, 341.0f, 50, 0},  {0, 588.0f, 349.0f, 60, 0},  {0, 696.0f, 355.0f, 70, 0},
    {0, 880.0f, 374.0f, 100, 0}, {2, 492.0f, 350.0f, 50, 1},  {1, 500.0f, 474.0f, 60, 0},
    {2, 592.0f, 537.0f, 80, 1},  {1, 663.0f, 600.0f, 100, 0}, {2, 201.0f, 586.0f, 100, 1},
    {2, 290.0f, 516.0f, 80, 2},  {1, 395.0f, 480.0f, 60, 0},
};

// Indexed by level - 1.
constexpr FormationTable kFormations[kLevelCount] = {
    {kFormation1, static_cast<int>(sizeof(kFormation1) / sizeof(FormationPoint))},
    {kFormation2, static_cast<int>(sizeof(kFormation2) / sizeof(FormationPoint))},
    {kFormation3, static_cast<int>(sizeof(kFormation3) / sizeof(FormationPoint))},
    {kFormation4, static_cast<int>(sizeof(kFormation4) / sizeof(FormationPoint))},
    {kFormation5, static_cast<int>(sizeof(kFormation5) / sizeof(FormationPoint))},
    {kFormation6, static_cast<int>(sizeof(kFormation6) / sizeof(FormationPoint))},
    {kFormation7, static_cast<int>(sizeof(kFormation7) / sizeof(FormationPoint))},
    {kFormation8, static_cast<int>(sizeof(kFormation8) / sizeof(FormationPoint))},
    {kFormation9, static_cast<int>(sizeof(kFormation9) / sizeof(FormationPoint))},
    {kFormation10, static_cast<int>(sizeof(kFormation10) / sizeof(FormationPoint))},
    {kFormation11, static_cast<int>(sizeof(kFormation11) / sizeof(FormationPoint))},
    {kFormation12, static_cast<int>(sizeof(kFormation12) / sizeof(FormationPoint))},
    {kFormation13, static_cast<int>(sizeof(kFormation13) / sizeof(FormationPoint))},
    {kFormation14, static_cast<int>(sizeof(kFormation14) / sizeof(FormationPoint))},
    {kFormation15, static_cast<int>(sizeof(kFormation15) / sizeof(FormationPoint))},
    {kFormation16, static_cast<int>(sizeof(kFormation16) / sizeof(FormationPoint))},
    {kFormation17, static_cast<int>(sizeof(kFormation17) / sizeof(FormationPoint))},
    {kFormation18, static_cast<int>(sizeof(kFormation18) / sizeof(FormationPoint))},
};

// Order matters, as kStrengthChoice refers to entries by position. Damage is index + 1 up to index
// 29, then climbs by 5 from 35 at index 30 to 105 at index 44, the highest index in use. The
// explicit 45 keeps the size fixed: with an entry removed, the last would be zero-filled, an enemy
// with no life.
constexpr EnemyStrength kEnemyStrength[45] = {
    {50, 1},   {70, 2},   {90, 3},   {110, 4},   {130, 5},    {150, 6},  {200, 7},  {250, 8},
    {300, 9},  {320, 10}, {340, 11}, {360, 12},  {380, 13},   {400, 14}, {420, 15}, {440, 16},
    {460, 17}, {480, 18}, {500, 19}, {520, 20},  {540, 21},   {560, 22}, {580, 23}, {600, 24},
    {620, 25}, {640, 26}, {660, 27}, {680, 28},  {700, 29},   {720, 30}, {720, 35}, {740, 40},
    {760, 45}, {780, 50}, {800, 55}, {820, 60},  {840, 65},   {860, 70}, {880, 75}, {900, 80},
    {920, 85}, {940, 90}, {960, 95}, {980, 100}, {1000, 105},
};

// Ten indices into kEnemyStrength per level (level - 1); a spawn picks one at random.
constexpr int kStrengthChoice[kLevelCount][10] = {
    {0, 1, 2, 3, 4, 0, 1, 2, 3, 4},           {1, 2, 3, 4, 5, 1, 2, 3, 4, 5},
    {2, 3, 4, 5, 6, 2, 3, 4, 5, 6},           {4, 5, 6, 7, 8, 5, 6, 7, 8, 9},
    {6, 7, 8, 9, 10, 7, 8, 9, 10, 11},        {8, 9, 10, 11, 12, 13, 13, 14, 15, 15},
    {14, 15, 16, 17, 18, 14, 15, 16, 17, 18}, {15, 16, 17, 18, 19, 15, 16, 17, 18, 19},
    {16, 17, 18, 19, 20, 16, 17, 18, 19, 20}, {18, 19, 20, 21, 22, 18, 19, 20, 21, 22},
    {20, 21, 22, 23, 24, 25, 26, 20, 21, 22}, {23, 24, 25, 26, 27, 27, 28, 29, 30, 30},
    {31, 32, 33, 34, 35, 31, 32, 33, 34, 35}, {31, 32, 33, 34, 35, 31, 32, 33, 34, 35},
    {32, 33, 34, 35, 36, 37, 32, 33, 34, 35}, {34, 35, 36, 37, 38, 39, 38, 37, 36, 35},
    {36, 37, 38, 39, 40, 41, 42, 40, 41, 42}, {39, 39, 40, 41, 42, 43, 44, 44, 44, 44},
};

// The spawn points of a level (1..18); an empty table outside that range.
constexpr FormationTable formationOfLevel(int level) {
    // The range test guards the index, so level 0 or 19 never reaches the array; level 18 reads
    // entry 17, the 14-point formation.
    return level >= 1 && level <= kLevelCount ? kFormations[level - 1] : FormationTable{nullptr, 0};
}
