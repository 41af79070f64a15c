#include "ordered_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace kit {
namespace {

// Jobs that take random times, some without a job at all: follow-ups come in
// added order, each after its own job, and never more held than the window.
TEST(OrderedPool, FollowUpsInAddedOrderWithinTheWindow) {
  for (unsigned threads : {1u, 2u, 4u}) {
    for (std::size_t window : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
      std::mt19937 random(threads * 100 + static_cast<unsigned>(window));
      std::atomic<int> held{0}, most{0};
      std::vector<int> order;
      OrderedPool pool(threads, window);
      for (int i = 0; i < 300; ++i) {
        auto result = std::make_shared<int>(-1);
        const int delay = static_cast<int>(random() % 300);
        OrderedPool::Job job;
        if (i % 5 != 2) {
          job = [result, i, delay, &held, &most] {
            const int now = ++held;
            for (int m = most; now > m && !most.compare_exchange_weak(m, now);) {
            }
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            *result = i;
            --held;
          };
        } else {
          *result = i;
        }
        pool.Add(std::move(job), [result, &order] { order.push_back(*result); });
      }
      pool.Flush();
      ASSERT_EQ(300u, order.size());
      for (int i = 0; i < 300; ++i) ASSERT_EQ(i, order[static_cast<std::size_t>(i)]) << threads << "/" << window;
      EXPECT_LE(most, static_cast<int>(std::min<std::size_t>(threads, window)));
    }
  }
}

// A failing job stops the follow-ups at its place; a failing follow-up passes
// its exception through; the pool can be dropped either way.
TEST(OrderedPool, ExceptionsReachTheCaller) {
  std::vector<int> order;
  {
    OrderedPool pool(2, 4);
    bool thrown = false;
    try {
      for (int i = 0; i < 100; ++i) {
        pool.Add([i] { if (i == 10) throw std::runtime_error("job 10"); },
                 [i, &order] { order.push_back(i); });
      }
      pool.Flush();
    } catch (const std::runtime_error& e) {
      thrown = true;
      EXPECT_STREQ("job 10", e.what());
    }
    EXPECT_TRUE(thrown);
    ASSERT_EQ(10u, order.size());
    EXPECT_EQ(9, order.back());
  }
  OrderedPool pool(2, 2);
  EXPECT_THROW(
      {
        for (int i = 0; i < 50; ++i) pool.Add([] {}, [i] { if (i == 3) throw std::logic_error("follow-up"); });
        pool.Flush();
      },
      std::logic_error);
}

}  // namespace
}  // namespace kit
