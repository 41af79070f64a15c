// Writes a fixed CP932 text to standard output and standard error.
#include "console.h"

int main() {
  // "ファイルが存在しません。" and a line feed
  const char text[] = "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x91\xb6\x8d\xdd\x82\xb5\x82\xdc\x82\xb9\x82\xf1\x81\x42\n";
  const bool ok = kit::Out(text) && kit::Err(text);
  return ok ? 0 : 1;
}
