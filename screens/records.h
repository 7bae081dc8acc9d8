// Stage times, the best time and the record file.
#pragma once
#include <cstdint>
#include <string>

inline constexpr int32_t NoBestTime = 1000000;
// A refused record.dat goes to the first free name of record.dat.bak,
// record.dat.bak.1 ... .bak.9; a file kept there earlier is never replaced.
inline constexpr int SpareBackups = 9;

// " 83' 45" for 83456 ms: whole seconds, an apostrophe, hundredths, each after a
// space; a negative count puts one minus in front of the seconds instead.
std::string TimeText(int32_t ms);
// A hand-edited record can hold far longer times than a game takes ("2147483' 64"
// would run over the key hints beside the times): 99999'99 is the widest that
// keeps clear of them. The new-record line runs to the screen's edge, where the
// wider metrics of some systems' text leave room for 9999'99 only; a total past
// that needs almost three hours of play without a pause.
constexpr int32_t MostShownTime = 99999999;
constexpr int32_t MostRecordLineTime = 9999999;
// The time text where the game shows a time: past `most` either way it reads
// `most`. The time itself is left as it is.
std::string ShownTimeText(int32_t ms, int32_t most = MostShownTime);
// The number text of the status line: a space before a non-negative number.
std::string NumberText(int32_t n);
// The title's continue rule: SaveData holds a stage that can be continued (2-4).
bool SavedGameExists();
// The best time of the file; 0 or less there means none (NoBestTime).
int32_t SavedBestTime();
// RunGame at start-up: record.dat into SaveData, BestTime from it. A file that
// is short, unreadable or not a regular file counts as none, with a warning; of
// a longer one the first 24 bytes count, and a stage time below 0 counts as 0,
// each with the file's one warning.
void ReadRecord();
// Y at the save prompt: the game into SaveData and the file. False when the
// file could not be written (*why says why; the old file is then untouched).
// Every write keeps the best time the file holds by then when it is better.
bool SaveGame(std::string* why);
// Third hit in stage 4: nothing left to continue, a better best time kept.
void RecordWin();
// Status texts, before the stage label: the stage clock and the total.
void RunClock();
