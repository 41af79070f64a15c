/*
 * Tests MessageReader on whole streams fed through a source that hands out at most a fixed number
 * of bytes per read, so each stream is also split at every byte and at 7-byte steps, and checks
 * that Frame's output reads back as the same messages.
 */
#include "framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirel {
namespace {

// Reads a whole stream handed over in pieces of `piece` bytes; one line a read:
// "body" for a message, else the status's name.
std::string ReadAll(const std::string& stream, std::size_t piece) {
  std::size_t pos = 0;
  MessageReader reader([&](char* buffer, std::size_t size) {
    // The smallest of the reader's room, the piece size and what is left; 0 once the stream is
    // used up ends it.
    const std::size_t n = std::min({size, piece, stream.size() - pos});
    stream.copy(buffer, n, pos);
    pos += n;
    return n;
  });
  std::string out;
  for (;;) {
    std::string body;
    switch (reader.Next(&body)) {
      case MessageReader::Status::kMessage:
        out += "[" + body + "]";
        continue;
      // A bad header is not fatal, so reading continues; the three end states stop the loop.
      case MessageReader::Status::kBadHeader:
        out += "bad;";
        continue;
      case MessageReader::Status::kEnd:
        return out + "end";
      case MessageReader::Status::kCut:
        return out + "cut";
      case MessageReader::Status::kTooLarge:
        return out + "large";
    }
  }
}

TEST(MessageReader, Streams) {
  struct Case {
    std::string stream;
    std::string expected;
  };
  // Larger than the reader's 64 KiB read chunk, so this body needs more than one Fill.
  const std::string big(70000, 'x');
  const std::vector<Case> cases = {
      {"", "end"},
      {"Content-Length: 2\r\n\r\n{}", "[{}]end"},
      {"Content-Length: 2\r\n\r\n{}Content-Length: 3\r\n\r\n[1]", "[{}][[1]]end"},
      {"content-length:2\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n{}", "[{}]end"},
      {"Content-Length: 2\n\n{}", "[{}]end"},                       // bare line feeds
      {"\r\nContent-Length: 0\r\n\r\n", "[]end"},                    // a stray blank line first
      {"Content-Type: x\r\n\r\nContent-Length: 1\r\n\r\n1", "bad;[1]end"},
      {"Content-Length: -1\r\n\r\nContent-Length: 1\r\n\r\n1", "bad;[1]end"},
      {"Content-Length: 1x\r\n\r\n", "bad;end"},
      {"Content-Length: 5\r\n\r\n{}", "cut"},                        // the client left mid-body
      {"Content-Length: 5\r\n", "cut"},                              // ... or mid-header
      {"Content-Length: 99999999999999999999\r\n\r\n", "large"},
      {"Content-Length: " + std::to_string(big.size()) + "\r\n\r\n" + big, "[" + big + "]end"},
      {std::string(MessageReader::kMaxHeader + 10, 'h'), "large"},
      {"\r\n\r\n", "end"},
  };
  for (const Case& c : cases) {
    // Piece 1 splits every header and body at every byte; 1 << 20 hands over each stream whole.
    for (std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(1) << 20}) {
      EXPECT_EQ(ReadAll(c.stream, piece), c.expected) << c.stream.substr(0, 60) << " in pieces of " << piece;
    }
  }
}

TEST(MessageReader, FrameIsReadBack) {
  // The escaped character takes three UTF-8 bytes, so the 9-character body is 11 bytes long.
  const std::string body = "{\"a\":\"\xE3\x81\x82\"}";
  EXPECT_EQ(Frame(body), "Content-Length: 11\r\n\r\n" + body);
  // Two frames back to back, the second with an empty body, read as two messages and then a clean
  // end.
  EXPECT_EQ(ReadAll(Frame(body) + Frame(""), 3), "[" + body + "][]end");
}

}  // namespace
}  // namespace mirel
