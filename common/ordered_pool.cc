/*
 * A thread pool that runs jobs concurrently but hands their done callbacks, and any exceptions, to
 * the calling thread in the order the jobs were added. Add first waits until fewer than window_
 * items are outstanding, then queues the job for the workers and delivers every finished item at
 * the front. Flush waits for all items. items_ keeps items in add order, while pending_ points the
 * workers at the ones not yet started.
 */
#include "ordered_pool.h"

#include <algorithm>
#include <cstdint>

namespace kit {

unsigned CoreCount(unsigned limit) { return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(limit, 1u)); }

OrderedPool::OrderedPool(unsigned threads, std::size_t window) : window_(std::max<std::size_t>(window, 1)) {
  for (unsigned i = 0; i < std::max(threads, 1u); ++i) threads_.emplace_back([this] { Work(); });
}

OrderedPool::~OrderedPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void OrderedPool::Add(Job job, Done done) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Keeping window_ - 1 items before adding one bounds the outstanding items at window_. A window
  // of 1 makes each Add wait for the previous job.
  Drain(lock, window_ - 1);
  Item& item = items_.emplace_back();
  item.done = std::move(done);
  if (job) {
    item.job = std::move(job);
    pending_.push_back(&item);
    work_ready_.notify_one();
  } else {
    item.finished = true;
  }
  Drain(lock, SIZE_MAX);
}

void OrderedPool::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  Drain(lock, 0);
}

void OrderedPool::Drain(std::unique_lock<std::mutex>& lock, std::size_t keep) {
  while (!items_.empty()) {
    if (!items_.front().finished) {
      if (items_.size() <= keep) return;
      item_done_.wait(lock);
      continue;
    }
    Item item = std::move(items_.front());
    items_.pop_front();
    lock.unlock();
    // The item is already removed and the lock released, so a job's exception leaves Add or Flush
    // on the calling thread and later items can still be delivered by the next call.
    if (item.error) std::rethrow_exception(item.error);
    if (item.done) item.done();
    lock.lock();
  }
}

void OrderedPool::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (stopping_) return;
    Item* item = pending_.front();
    pending_.pop_front();
    lock.unlock();
    std::exception_ptr error;
    try {
      item->job();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    item->error = error;
    item->finished = true;
    // Only the caller waits on item_done_, so notify_one is enough to wake it to check the front
    // item.
    item_done_.notify_one();
  }
}

}  // namespace kit
