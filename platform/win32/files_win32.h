// The parts of the Windows file rules the tests call directly.
#pragma once
#include <string>

// The record's folder: `programDir` when a file can be made in it, else
// `appData` + "PoronBreaker/" (made by the first save, not here: the usage
// names it too); both end in '/'. *old is where an older record may lie: the
// program's folder when the record has moved, else empty.
std::string ChooseRecordDir(const std::string& programDir, const std::string& appData, std::string* old);
