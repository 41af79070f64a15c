// The update index: one line per file and folder of a tree, depth-first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "digest.h"
#include "folder.h"

namespace fetmaker {

enum class Format { k1, k2 };

// "index.fet" or "index_v2.fet".
const char* IndexFileName(Format format);

// One entry line without its line end. `name_part` is the name, or in format 2
// "name,bytes,md5" for a file that could be read.
std::string EntryLine(const Entry& entry, int depth, std::string_view name_part);

// "." and "..", and at the top level (depth 0) the index files, indexes being
// written ("index.fet.~N") and the names kept out of updates.
bool LeftOut(const std::string& name, int depth);

// ",bytes,md5" of a file that could be read, else nothing.
std::string DigestSuffix(const FileDigest& digest);

enum class WriteResult { kDone, kCannotCreate, kWriteFailed };

// Writes the index of `folder` into the folder itself, under a new name that
// takes the index's place when complete: on any failure the older index stays
// and nothing else is left. `index_path` receives the index file's path.
WriteResult WriteIndex(const std::string& folder, Format format, std::string* index_path = nullptr);

}  // namespace fetmaker
