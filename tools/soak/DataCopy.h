// A copy of a data folder made of hard links, for runs that may write into it (saves replace
// their file, never write through the link), or of copies where links cannot be made. The
// folder's own save files (and the data kit's stamp) are left out, so that every run starts from
// the data alone. The soak gives each game one; the tests that need the whole demo link it so.
#pragma once

#include <string>

// The files of the save slots ("1-001.Dat" .. "2-003.Dat", in any case, and what a save writes
// beside them), by their file name.
bool isSaveFileName(const std::string& name);
// Fills `to` with a copy of `from` (a file already there is replaced). False when it cannot.
bool linkDataCopy(const std::string& from, const std::string& to);
