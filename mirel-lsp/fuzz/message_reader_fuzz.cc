// Fuzz target: arbitrary bytes through the message reader, each message read
// handed to a server that has been initialized without a workspace.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "framing.h"
#include "server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t pos = 0;
  // Small reads, so messages are cut at every place.
  mirel::MessageReader reader([&](char* buffer, std::size_t room) {
    const std::size_t n = std::min<std::size_t>({room, size - pos, 1 + (pos % 13)});
    std::copy(data + pos, data + pos + n, buffer);
    pos += n;
    return n;
  });
  mirel::Server server([](const std::string&) {});
  server.Handle(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})");
  for (int messages = 0; messages < 64; ++messages) {
    std::string body;
    const mirel::MessageReader::Status status = reader.Next(&body);
    if (status == mirel::MessageReader::Status::kBadHeader) continue;
    if (status != mirel::MessageReader::Status::kMessage) break;
    // Folders named by the input would walk this machine's disks.
    if (body.find("WorkspaceFolders") != std::string::npos) continue;
    server.Handle(body);
    server.Tick(mirel::Server::Clock::now() + std::chrono::hours(1));
    if (server.exited()) break;
  }
  return 0;
}
