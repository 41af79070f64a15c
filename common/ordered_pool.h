// Runs jobs on a few threads while the caller goes on; each job's follow-up runs
// on the caller's thread, in the order the jobs were added.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kit {

// One thread per core, at most `limit`.
unsigned CoreCount(unsigned limit = 8);

class OrderedPool {
 public:
  using Job = std::function<void()>;
  using Done = std::function<void()>;

  // `window` bounds the jobs held at once (running, waiting or finished but not
  // yet followed up), so memory stays flat however many are added.
  OrderedPool(unsigned threads, std::size_t window);
  // Waits for the running jobs; follow-ups not yet run are dropped.
  ~OrderedPool();
  OrderedPool(const OrderedPool&) = delete;
  OrderedPool& operator=(const OrderedPool&) = delete;

  // Queues `job` (none: nothing to run) and runs the follow-ups that are due. An
  // exception of a job is thrown here or by Flush, in place of its follow-up;
  // one of a follow-up passes through.
  void Add(Job job, Done done);
  // Runs the follow-up of everything added.
  void Flush();

 private:
  struct Item {
    Job job;
    Done done;
    std::exception_ptr error;
    bool finished = false;
  };

  void Work();
  // Follows up the finished items at the head, waiting for the head while more
  // than `keep` items are held.
  void Drain(std::unique_lock<std::mutex>& lock, std::size_t keep);

  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable item_done_;
  std::deque<Item> items_;     // in added order; references stay valid at both ends
  std::deque<Item*> pending_;  // jobs not started
  bool stopping_ = false;
  std::size_t window_;
  std::vector<std::thread> threads_;
};

}  // namespace kit
