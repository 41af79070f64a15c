#include "session.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "server.h"

namespace mirel {

namespace {

// Shared by the reader thread and the session; the reader may outlive the session.
struct Inbox {
  std::mutex lock;
  std::condition_variable ready;
  std::deque<std::string> messages;
  bool ended = false;  // no more input
  bool stop = false;   // the session is over; the reader stops at its next message
  bool gone = false;   // the reader has returned
};

}  // namespace

int RunSession(ByteSource read, const std::function<bool(const std::string&)>& write) {
  const auto box = std::make_shared<Inbox>();
  std::thread reader([box, read = std::move(read)]() mutable {
    MessageReader messages(std::move(read));
    for (;;) {
      std::string body;
      const MessageReader::Status status = messages.Next(&body);
      std::lock_guard<std::mutex> hold(box->lock);
      if (status == MessageReader::Status::kMessage) {
        box->messages.push_back(std::move(body));
      } else if (status == MessageReader::Status::kBadHeader) {
        box->messages.push_back(std::string());  // answered as a parse error
      } else {
        box->ended = true;
      }
      box->gone = box->ended || box->stop;
      box->ready.notify_one();
      if (box->gone) return;
    }
  });
  std::mutex& lock = box->lock;
  std::condition_variable& ready = box->ready;
  std::deque<std::string>& inbox = box->messages;
  bool& ended = box->ended;

  bool client_gone = false;
  Server server([&](const std::string& body) {
    if (!client_gone && !write(Frame(body))) client_gone = true;
  });
  std::optional<Server::Clock::time_point> next;
  int code = 1;
  for (;;) {
    std::string body;
    bool have = false;
    {
      std::unique_lock<std::mutex> hold(lock);
      const auto waiting = [&] { return !inbox.empty() || ended; };
      if (next) ready.wait_until(hold, *next, waiting);
      else ready.wait(hold, waiting);
      if (!inbox.empty()) {
        body = std::move(inbox.front());
        inbox.pop_front();
        have = true;
      } else if (ended) {
        break;
      }
    }
    if (have) server.Handle(body);
    if (server.exited()) {
      code = server.exit_code();
      break;
    }
    next = server.Tick(Server::Clock::now());
    if (client_gone) break;
  }
  // A client closes the input after "exit": the reader is given a moment to see
  // that and is then waited for, because under Wine a process that ends while
  // another of its threads is on its way out can be killed instead of ending
  // with its code. A reader still blocked on a read that only the client can end
  // is left behind; the process ends without it.
  bool gone;
  {
    std::unique_lock<std::mutex> hold(lock);
    box->stop = true;
    gone = ready.wait_for(hold, std::chrono::milliseconds(250), [&] { return box->gone; });
  }
  if (gone) reader.join();
  else reader.detach();
  return code;
}

}  // namespace mirel
