// The parts of the Windows file rules the tests call directly.
#pragma once
#include <string>

// The record's folder: `programDir` when a file can be made in it, else
// `appData` + "PoronBreaker/" (made here); both end in '/'.
std::string ChooseRecordDir(const std::string& programDir, const std::string& appData);
