// Where the program's own catalog lives: string resources of the program file on
// Windows; a catalog compiled in, or one appended to the program file by -SW,
// on Linux.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace scribal {

// Text of a number from the running program's catalog (at most 1023 bytes);
// false with the system error when there is none.
bool LoadStoredText(int number, std::string* text, unsigned long* error);

// Rewrites the catalog of a program file.
class CatalogWriter {
 public:
  virtual ~CatalogWriter() = default;
  // Opens the program file for the update; null with the error when it cannot.
  static std::unique_ptr<CatalogWriter> Open(const std::string& program, unsigned long* error);
  // Adds one text (a later text of the same number replaces it).
  virtual bool Put(long number, const std::string& text, unsigned long* error) = 0;
  // Writes the new catalog in place of the old one, every old text discarded.
  virtual bool Commit(unsigned long* error) = 0;
};

}  // namespace scribal
