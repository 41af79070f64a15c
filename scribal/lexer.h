// The .dde lexer: checks one source byte by byte, drops comments, normalizes
// directives and string literals, and reports the files it includes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace scribal {

struct ScanOptions {
  bool permit_cr_in_string = false;  // a literal may run on over its line end
  bool multibyte_identifiers = false;
};

// Called for every #include / #import with the path text as written and its line.
using IncludeSink = std::function<void(std::string_view path_text, int line)>;

// Takes the normalized text made so far each time it reaches kTextPiece bytes;
// the scanner clears it after the call.
using TextSpill = std::function<void(const std::string& piece)>;
constexpr std::size_t kTextPiece = std::size_t{1} << 20;

// Appends the normalized text of a source to out (no closing NUL), or hands it
// on in pieces through `spill` when one is given. Raises the TVask source
// errors, carrying the given name.
void ScanSource(const std::string& name, std::string_view text, const ScanOptions& options, std::string* out,
                const IncludeSink& on_include, const TextSpill& spill = {});

}  // namespace scribal
