/*
 * Serves the language server protocol over JSON-RPC bodies: Handle checks each body and passes it
 * to Request, which answers through Reply or Error, or to Notification, which never answers. Open
 * documents are kept by URI, with open_paths_ mapping each native path back to its URI, so
 * diagnostics and symbol lookups see unsaved text ahead of the workspace's scan of the disk. Edits
 * only schedule diagnostics in pending_, and Tick publishes the ones that are due. Initialize must
 * come first, shutdown refuses later requests, and the exit notification sets exited_ for the
 * caller.
 */
#include "server.h"

#include "diagnose.h"
#include "find.h"
#include "path.h"
#include "uri.h"

namespace mirel {
namespace {

// JSON-RPC and protocol error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
// The protocol's code for a request that arrives before initialize.
constexpr int kServerNotInitialized = -32002;

// Messages nest a few levels; the JSON values copy themselves recursively, so a
// deeper one is refused before it is parsed.
constexpr std::size_t kMaxNesting = 512;

// A cheap scan, not a parse: brackets inside strings are skipped by tracking quotes and backslash
// escapes, and closers without an opener are ignored, so 513 opening brackets in a row are refused
// while other malformed text is left for the parser.
bool NestedTooDeep(const std::string& body) {
  std::size_t depth = 0;
  bool in_string = false, escaped = false;
  for (const char c : body) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

using Json = Server::Json;

// A parameter error carried to the reply.
struct BadParams {
  // Sent back as the error message of a request.
  std::string what;
};

Json Position(int line, int character) { return {{"line", line}, {"character", character}}; }
Json Range(int line, int start, int end) { return {{"start", Position(line, start)}, {"end", Position(line, end)}}; }

// A symbol without a name span falls back to its whole line.
Json NameRange(const Symbol& s) {
  return s.name_end > s.name_start ? Range(s.line, s.name_start, s.name_end) : Range(s.line, 0, s.line_length);
}

// Missing members and non-objects throw BadParams, which Handle turns into an invalid-params reply
// for requests and drops for notifications.
const Json& Member(const Json& object, const char* name) {
  if (!object.is_object() || !object.contains(name)) throw BadParams{std::string("missing ") + name};
  return object[name];
}

std::string StringMember(const Json& object, const char* name) {
  const Json& v = Member(object, name);
  if (!v.is_string()) throw BadParams{std::string(name) + " is no string"};
  return v.get<std::string>();
}

int IntMember(const Json& object, const char* name) {
  const Json& v = Member(object, name);
  if (!v.is_number_integer()) throw BadParams{std::string(name) + " is no integer"};
  const long long n = v.get<long long>();
  // Clamped into 0 to 2^30: -5 gives 0 and 5000000000 gives 1073741824, so the value always fits
  // an int.
  return n < 0 ? 0 : n > (1 << 30) ? (1 << 30) : static_cast<int>(n);
}

bool FlagOf(const Json& object, const char* name, bool fallback) {
  // A missing or non-boolean member gives the fallback instead of an error.
  if (object.is_object() && object.contains(name) && object[name].is_boolean()) return object[name].get<bool>();
  return fallback;
}

std::string FileNameOf(const std::string& path) { return std::string(scribal::FileNamePart(path)); }

}  // namespace

// Strings with invalid UTF-8 are replaced rather than making dump throw.
void Server::Send(const Json& message) { send_(message.dump(-1, ' ', false, Json::error_handler_t::replace)); }

void Server::Reply(const Json& id, Json result) { Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}}); }

void Server::Error(const Json& id, int code, const std::string& message) {
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void Server::Handle(const std::string& body) {
  if (NestedTooDeep(body)) {
    // Errors found before the id is read are sent with a null id.
    Error(nullptr, kParseError, "nested too deep");
    return;
  }
  // Parsing without exceptions marks bad JSON as discarded.
  const Json message = Json::parse(body, nullptr, false);
  if (message.is_discarded()) {
    Error(nullptr, kParseError, "parse error");
    return;
  }
  if (!message.is_object()) {
    Error(nullptr, kInvalidRequest, "a message is an object");
    return;
  }
  const bool has_id = message.contains("id");
  const Json id = has_id ? message["id"] : Json();
  // Only integer, string or null ids are accepted; any other id is answered with a null id.
  if (has_id && !id.is_number_integer() && !id.is_string() && !id.is_null()) {
    Error(nullptr, kInvalidRequest, "bad id");
    return;
  }
  if (!message.contains("method")) {
    // A reply to one of our requests, or nothing usable.
    if (has_id && (message.contains("result") || message.contains("error"))) return;
    Error(has_id ? id : Json(), kInvalidRequest, "no method");
    return;
  }
  if (!message["method"].is_string()) {
    // A notification gets no reply, even with a malformed method.
    if (has_id) Error(id, kInvalidRequest, "method is no string");
    return;
  }
  const std::string method = message["method"].get<std::string>();
  const Json params = message.contains("params") ? message["params"] : Json::object();
  if (!has_id) {
    try {
      // Notifications cannot be answered, so their parameter errors are swallowed.
      Notification(method, params);
    } catch (const BadParams&) {
    } catch (const Json::exception&) {
    }
    return;
  }
  try {
    // Exceptions become replies: BadParams and JSON access errors as invalid params, any other
    // standard exception as an internal error.
    Request(id, method, params);
  } catch (const BadParams& e) {
    Error(id, kInvalidParams, e.what);
  } catch (const Json::exception& e) {
    Error(id, kInvalidParams, e.what());
  } catch (const std::exception& e) {
    Error(id, kInternalError, e.what());
  }
}

void Server::Request(const Json& id, const std::string& method, const Json& params) {
  if (method == "initialize") {
    // A second initialize is refused, so options and folders are set once.
    if (initialized_) return Error(id, kInvalidRequest, "initialize was already sent");
    return Reply(id, Initialize(params));
  }
  if (!initialized_) return Error(id, kServerNotInitialized, "initialize first");
  // After shutdown, every request gets an error, initialize included.
  if (shutdown_) return Error(id, kInvalidRequest, "the server is shutting down");
  if (method == "shutdown") {
    shutdown_ = true;
    return Reply(id, nullptr);
  }
  if (method == "textDocument/documentSymbol") return Reply(id, DocumentSymbols(params));
  if (method == "workspace/symbol") return Reply(id, WorkspaceSymbols(params));
  if (method == "textDocument/definition") return Reply(id, Definition(params));
  if (method == "textDocument/hover") return Reply(id, Hover(params));
  Error(id, kMethodNotFound, "unknown method " + method);
}

void Server::Notification(const std::string& method, const Json& params) {
  // Exit acts at any time, even before initialize; the caller watches exited_.
  if (method == "exit") {
    exited_ = true;
    return;
  }
  // Every other notification is ignored before initialize and after shutdown.
  if (!initialized_ || shutdown_) return;
  if (method == "initialized") Initialized(params);
  else if (method == "textDocument/didOpen") Open(params);
  else if (method == "textDocument/didChange") Change(params);
  else if (method == "textDocument/didSave") Save(params);
  else if (method == "textDocument/didClose") Close(params);
  else if (method == "workspace/didChangeWatchedFiles") WatchedFiles(params);
  else if (method == "workspace/didChangeWorkspaceFolders") WorkspaceFolders(params);
  // Others ($/cancelRequest, $/setTrace, ...) need nothing.
}

Json Server::Initialize(const Json& params) {
  initialized_ = true;
  const Json options = params.is_object() && params.contains("initializationOptions") ? params["initializationOptions"]
                                                                                     : Json::object();
  // Missing or non-boolean options leave both flags off.
  options_.multibyte_identifiers = FlagOf(options, "multibyteIdentifiers", false);
  options_.permit_cr_in_string = FlagOf(options, "permitCrInString", false);
  if (options.is_object() && options.contains("debounceMs") && options["debounceMs"].is_number_integer()) {
    // A negative debounce is raised to 0, so changes publish on the next Tick.
    debounce_ = std::chrono::milliseconds(std::max<long long>(0, options["debounceMs"].get<long long>()));
  }
  if (params.is_object()) {
    const Json* caps = params.contains("capabilities") ? &params["capabilities"] : nullptr;
    if (caps && caps->is_object() && caps->contains("workspace") && (*caps)["workspace"].is_object()) {
      const Json& ws = (*caps)["workspace"];
      if (ws.contains("didChangeWatchedFiles")) {
        watch_registration_ = FlagOf(ws["didChangeWatchedFiles"], "dynamicRegistration", false);
      }
    }
    std::vector<std::string> roots;
    // workspaceFolders wins over rootUri when both are sent; a URI that gives no native path adds
    // no folder.
    if (params.contains("workspaceFolders") && params["workspaceFolders"].is_array()) {
      for (const Json& f : params["workspaceFolders"]) {
        if (f.is_object() && f.contains("uri") && f["uri"].is_string()) roots.push_back(f["uri"].get<std::string>());
      }
    } else if (params.contains("rootUri") && params["rootUri"].is_string()) {
      roots.push_back(params["rootUri"].get<std::string>());
    }
    for (const std::string& uri : roots) {
      const std::string folder = PathOfUri(uri);
      if (!folder.empty()) workspace_.AddFolder(folder);
    }
  }
  // Change kind 1 asks the client for full-document sync; Change still applies ranged edits if any
  // arrive.
  return {
      {"capabilities",
       {{"positionEncoding", "utf-16"},
        {"textDocumentSync", {{"openClose", true}, {"change", 1}, {"save", {{"includeText", false}}}}},
        {"documentSymbolProvider", true},
        {"workspaceSymbolProvider", true},
        {"definitionProvider", true},
        {"hoverProvider", true},
        {"workspace", {{"workspaceFolders", {{"supported", true}, {"changeNotifications", true}}}}}}},
      {"serverInfo", {{"name", "mirel-lsp"}, {"version", "1.0"}}}};
}

void Server::Initialized(const Json&) {
  // Watchers are registered only when the client supports dynamic registration; the request takes
  // the next id, and Handle drops the client's reply.
  if (!watch_registration_) return;
  const Json watchers = Json::array({{{"globPattern", "**/*.{dde,DDE,aya,AYA}"}}});
  Send({{"jsonrpc", "2.0"},
        {"id", next_request_++},
        {"method", "client/registerCapability"},
        {"params",
         {{"registrations", Json::array({{{"id", "mirel-watch"},
                                          {"method", "workspace/didChangeWatchedFiles"},
                                          {"registerOptions", {{"watchers", watchers}}}}})}}}});
}

// Rebuilt in order from the UTF-8 text, so the text and symbols always match the stored string.
void Server::SetText(Document& doc, std::string utf8) {
  doc.utf8 = std::move(utf8);
  doc.text = Text::FromUtf8(doc.utf8);
  doc.symbols = ScanSymbols(doc.text);
}

void Server::Open(const Json& params) {
  const Json& item = Member(params, "textDocument");
  const std::string uri = StringMember(item, "uri");
  Document doc;
  doc.uri = uri;
  doc.path = PathOfUri(uri);
  if (item.contains("version") && item["version"].is_number_integer()) doc.version = item["version"].get<long long>();
  SetText(doc, StringMember(item, "text"));
  // Reopening a URI first drops its old path entry, in case the path changed.
  if (const auto old = documents_.find(uri); old != documents_.end()) open_paths_.erase(old->second.path);
  Document& stored = documents_[uri] = std::move(doc);
  if (!stored.path.empty()) open_paths_[stored.path] = uri;
  // A pending publish is dropped because Publish runs right away.
  pending_.erase(uri);
  Publish(stored);
}

Server::Document& Server::OpenDocument(const Json& params) {
  const std::string uri = StringMember(Member(params, "textDocument"), "uri");
  const auto it = documents_.find(uri);
  // For notifications this BadParams is swallowed; for requests it becomes an invalid-params
  // reply.
  if (it == documents_.end()) throw BadParams{"document not open: " + uri};
  return it->second;
}

void Server::Change(const Json& params) {
  Document& doc = OpenDocument(params);
  const Json& item = params["textDocument"];
  if (item.contains("version") && item["version"].is_number_integer()) doc.version = item["version"].get<long long>();
  const Json& changes = Member(params, "contentChanges");
  if (!changes.is_array()) throw BadParams{"contentChanges is no array"};
  std::string text = doc.utf8;
  // Changes apply in order, each to the result of the one before; a change without a range
  // replaces the whole text.
  for (const Json& change : changes) {
    const std::string replacement = StringMember(change, "text");
    if (change.contains("range")) {
      const Json& range = change["range"];
      const Json& start = Member(range, "start");
      const Json& end = Member(range, "end");
      text = ApplyEdit(text, IntMember(start, "line"), IntMember(start, "character"), IntMember(end, "line"),
                       IntMember(end, "character"), replacement);
    } else {
      text = replacement;
    }
  }
  SetText(doc, std::move(text));
  // Publishing is deferred: each change moves the deadline to now plus debounce_, so a burst of
  // changes publishes once after it stops.
  pending_[doc.uri] = Clock::now() + debounce_;
}

void Server::Save(const Json& params) {
  Document& doc = OpenDocument(params);
  // Only scripts are rescanned in the workspace; diagnostics publish at once, replacing any
  // pending ones.
  if (!doc.path.empty() && Workspace::IsScript(doc.path)) workspace_.Rescan(doc.path);
  pending_.erase(doc.uri);
  Publish(doc);
}

void Server::Close(const Json& params) {
  Document& doc = OpenDocument(params);
  // Copied because the document is erased below, which would leave doc dangling.
  const std::string uri = doc.uri;
  const std::string path = doc.path;
  // An empty list clears the client's diagnostics for the closed document.
  Send({{"jsonrpc", "2.0"},
        {"method", "textDocument/publishDiagnostics"},
        {"params", {{"uri", uri}, {"diagnostics", Json::array()}}}});
  pending_.erase(uri);
  open_paths_.erase(path);
  documents_.erase(uri);
  // The file on disk is what counts again.
  if (!path.empty() && workspace_.files().count(path)) workspace_.Rescan(path);
}

void Server::WatchedFiles(const Json& params) {
  const Json& changes = Member(params, "changes");
  if (!changes.is_array()) return;
  for (const Json& change : changes) {
    if (!change.is_object() || !change.contains("uri") || !change["uri"].is_string()) continue;
    const std::string path = PathOfUri(change["uri"].get<std::string>());
    if (path.empty() || !Workspace::IsScript(path)) continue;
    // Type 3 is a deletion among the protocol's file-change kinds; a missing type counts as 2, a
    // change, and rescans.
    const int type = change.contains("type") && change["type"].is_number_integer() ? change["type"].get<int>() : 2;
    if (type == 3) workspace_.Remove(path);
    else workspace_.Rescan(path);
  }
  // An included file may have changed: the open documents are checked again.
  for (auto& [uri, doc] : documents_) pending_[uri] = Clock::now() + debounce_;
}

void Server::WorkspaceFolders(const Json& params) {
  const Json& event = Member(params, "event");
  // Removals run before additions, so a folder both removed and added in one event stays.
  for (const char* kind : {"removed", "added"}) {
    if (!event.contains(kind) || !event[kind].is_array()) continue;
    for (const Json& f : event[kind]) {
      if (!f.is_object() || !f.contains("uri") || !f["uri"].is_string()) continue;
      const std::string folder = PathOfUri(f["uri"].get<std::string>());
      if (folder.empty()) continue;
      if (std::string(kind) == "added") {
        workspace_.AddFolder(folder);
        continue;
      }
      // Paths are collected first because Remove changes the map being walked.
      std::vector<std::string> gone;
      for (const auto& [path, symbols] : workspace_.files()) {
        if (path.compare(0, folder.size(), folder) == 0) gone.push_back(path);
      }
      for (const std::string& path : gone) workspace_.Remove(path);
    }
  }
}

void Server::Publish(Document& doc) {
  // Lets the compile read open documents by path, with their unsaved text.
  const auto open = [this](const std::string& path) -> const Text* {
    const auto it = open_paths_.find(path);
    return it == open_paths_.end() ? nullptr : &documents_.at(it->second).text;
  };
  Json diagnostics = Json::array();
  // A document without a native path is diagnosed under its URI.
  const std::string path = doc.path.empty() ? doc.uri : doc.path;
  for (const Problem& p : Diagnose(path, doc.text, options_, open)) {
    // Every problem is sent with severity 1, an error; code 0 is left out.
    Json d = {{"range", Range(p.line, p.start, p.end)}, {"severity", 1}, {"source", p.source}, {"message", p.message}};
    if (p.code) d["code"] = p.code;
    diagnostics.push_back(std::move(d));
  }
  Send({{"jsonrpc", "2.0"},
        {"method", "textDocument/publishDiagnostics"},
        {"params", {{"uri", doc.uri}, {"version", doc.version}, {"diagnostics", std::move(diagnostics)}}}});
}

std::optional<Server::Clock::time_point> Server::Tick(Clock::time_point now) {
  std::optional<Clock::time_point> next;
  for (auto it = pending_.begin(); it != pending_.end();) {
    // Due entries are erased before publishing; a document closed meanwhile is skipped.
    if (it->second <= now) {
      const std::string uri = it->first;
      it = pending_.erase(it);
      if (const auto doc = documents_.find(uri); doc != documents_.end()) Publish(doc->second);
    } else {
      if (!next || it->second < *next) next = it->second;
      ++it;
    }
  }
  // The earliest deadline still waiting, or none, so the caller knows when Tick next has work.
  return next;
}

std::string Server::UriOf(const std::string& path) const {
  const auto it = open_paths_.find(path);
  // An open path answers with the URI the client used for it; other paths get a URI built from the
  // path.
  return it != open_paths_.end() ? it->second : UriOfPath(path);
}

void Server::ForEachFile(const std::function<void(const std::string&, const std::string&,
                                                  const std::vector<Symbol>&)>& each) const {
  // Open documents overwrite the workspace's symbols for the same path, so unsaved edits win; the
  // maps order files by path, and documents without a path come last under their URI.
  std::map<std::string, const std::vector<Symbol>*> files;
  for (const auto& [path, symbols] : workspace_.files()) files[path] = &symbols;
  std::map<std::string, const Document*> unnamed;
  for (const auto& [uri, doc] : documents_) {
    if (doc.path.empty()) unnamed[uri] = &doc;
    else files[doc.path] = &doc.symbols;
  }
  for (const auto& [path, symbols] : files) each(UriOf(path), path, *symbols);
  for (const auto& [uri, doc] : unnamed) each(uri, uri, doc->symbols);
}

Json Server::DocumentSymbols(const Json& params) {
  const Document& doc = OpenDocument(params);
  Json out = Json::array();
  // range covers the symbol's whole line, selectionRange its name.
  for (const Symbol& s : doc.symbols) {
    out.push_back({{"name", ToUtf8(s.name)},
                   {"detail", ToUtf8(s.display)},
                   {"kind", SymbolKind(s.kind)},
                   {"range", Range(s.line, 0, s.line_length)},
                   {"selectionRange", NameRange(s)}});
  }
  return out;
}

Json Server::WorkspaceSymbols(const Json& params) {
  // The query is converted to the script code page, the one the symbol names are held in, before
  // matching.
  const std::string query = ToCp932(StringMember(params, "query"));
  Json out = Json::array();
  ForEachFile([&](const std::string& uri, const std::string& path, const std::vector<Symbol>& symbols) {
    for (const Symbol& s : symbols) {
      if (!sprigwell::ContainsNoCase(s.name, query)) continue;
      out.push_back({{"name", ToUtf8(s.name)},
                     {"kind", SymbolKind(s.kind)},
                     {"containerName", ToUtf8(FileNameOf(path))},
                     {"location", {{"uri", uri}, {"range", NameRange(s)}}}});
    }
  });
  return out;
}

namespace {

struct Place {
  int line;
  int character;
};

Place PositionOf(const Json& params) {
  const Json& position = Member(params, "position");
  return {IntMember(position, "line"), IntMember(position, "character")};
}

}  // namespace

Json Server::Definition(const Json& params) {
  const Document& doc = OpenDocument(params);
  const Place at = PositionOf(params);
  // The word under the position is matched by exact name across every file; null when there is no
  // word or no match.
  const Word word = WordAt(doc.text, doc.text.Offset(at.line, at.character));
  if (word.text.empty()) return nullptr;
  Json out = Json::array();
  ForEachFile([&](const std::string& uri, const std::string&, const std::vector<Symbol>& symbols) {
    for (const Symbol& s : symbols) {
      if (s.name == word.text) out.push_back({{"uri", uri}, {"range", NameRange(s)}});
    }
  });
  if (out.empty()) return nullptr;
  return out;
}

Json Server::Hover(const Json& params) {
  const Document& doc = OpenDocument(params);
  const Place at = PositionOf(params);
  const Word word = WordAt(doc.text, doc.text.Offset(at.line, at.character));
  if (word.text.empty()) return nullptr;
  std::string value;
  ForEachFile([&](const std::string&, const std::string& path, const std::vector<Symbol>& symbols) {
    for (const Symbol& s : symbols) {
      if (s.name != word.text) continue;
      if (!value.empty()) value += "\n\n";
      value += ToUtf8(s.display) + "\n" + ToUtf8(FileNameOf(path)) + " : " + std::to_string(s.line + 1);
    }
  });
  if (value.empty()) return nullptr;
  // The hover range is the word itself, turned from byte offsets in its line into UTF-16 columns.
  const int line = doc.text.LineOf(word.start);
  const std::size_t begin = doc.text.Offset(line, 0);
  return {{"contents", {{"kind", "plaintext"}, {"value", value}}},
          {"range", Range(line, doc.text.Column16(line, word.start - begin), doc.text.Column16(line, word.end - begin))}};
}

}  // namespace mirel
