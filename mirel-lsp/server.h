// The language server: answers protocol messages (JSON bodies) with the
// engines' results, and keeps the open documents and the workspace index.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "lexer.h"
#include "symbols.h"
#include "text.h"
#include "workspace.h"

namespace mirel {

class Server {
 public:
  using Clock = std::chrono::steady_clock;
  using Json = nlohmann::json;

  // `send` writes one message body to the client.
  explicit Server(std::function<void(const std::string&)> send) : send_(std::move(send)) {}

  // Handles one message body, malformed ones included.
  void Handle(const std::string& body);
  // Publishes the diagnostics whose wait after a change is over; returns when
  // the next one is due.
  std::optional<Clock::time_point> Tick(Clock::time_point now);

  bool exited() const { return exited_; }
  // 0 after shutdown and exit, 1 for an exit without shutdown.
  int exit_code() const { return shutdown_ ? 0 : 1; }

 private:
  struct Document {
    std::string uri;
    std::string path;
    long long version = 0;
    std::string utf8;
    Text text;
    std::vector<Symbol> symbols;
  };

  void Request(const Json& id, const std::string& method, const Json& params);
  void Notification(const std::string& method, const Json& params);
  void Reply(const Json& id, Json result);
  void Error(const Json& id, int code, const std::string& message);
  void Send(const Json& message);

  Json Initialize(const Json& params);
  void Initialized(const Json& params);
  void Open(const Json& params);
  void Change(const Json& params);
  void Save(const Json& params);
  void Close(const Json& params);
  void WatchedFiles(const Json& params);
  void WorkspaceFolders(const Json& params);
  Json DocumentSymbols(const Json& params);
  Json WorkspaceSymbols(const Json& params);
  Json Definition(const Json& params);
  Json Hover(const Json& params);

  Document& OpenDocument(const Json& params);
  void SetText(Document& doc, std::string utf8);
  void Publish(Document& doc);
  // Every file's declarations, open documents in place of their files on disk.
  void ForEachFile(const std::function<void(const std::string& uri, const std::string& path,
                                            const std::vector<Symbol>& symbols)>& each) const;
  std::string UriOf(const std::string& path) const;

  std::function<void(const std::string&)> send_;
  bool initialized_ = false;
  bool shutdown_ = false;
  bool exited_ = false;
  bool watch_registration_ = false;
  int next_request_ = 1;
  std::chrono::milliseconds debounce_{200};
  scribal::ScanOptions options_;
  Workspace workspace_;
  std::map<std::string, Document> documents_;         // by URI
  std::map<std::string, std::string> open_paths_;      // native path -> URI
  std::map<std::string, Clock::time_point> pending_;  // URI -> when its diagnostics are due
};

}  // namespace mirel
