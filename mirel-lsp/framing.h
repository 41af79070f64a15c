// JSON-RPC framing of the language server protocol: a header block with
// Content-Length, a blank line, then exactly that many bytes of body.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace mirel {

// Reads up to `size` bytes into `buffer`; 0 at the end of the stream.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t size)>;

class MessageReader {
 public:
  // Bodies larger than this are refused (the stream cannot be trusted after).
  static constexpr std::size_t kMaxBody = 64u << 20;
  static constexpr std::size_t kMaxHeader = 64u << 10;

  enum class Status {
    kMessage,    // one body read
    kEnd,        // the stream ended between messages
    kCut,        // the stream ended inside a message
    kBadHeader,  // a header block without a usable Content-Length; reading can go on
    kTooLarge,   // a length beyond kMaxBody or an endless header; reading cannot go on
  };

  explicit MessageReader(ByteSource source) : source_(std::move(source)) {}

  Status Next(std::string* body);

 private:
  bool Fill();

  ByteSource source_;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

// A body with its header.
std::string Frame(std::string_view body);

}  // namespace mirel
