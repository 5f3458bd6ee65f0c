#include "solvers/parallel/WorkerPool.h"

#include <chrono>
#include <utility>
#include <system_error>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace opt {

namespace {

// How long a worker watches for the next task before it goes to sleep. An
// iteration hands out its loops a few microseconds apart; between solves the
// workers sleep.
constexpr auto SpinTime = std::chrono::microseconds(50);
// Spins of a thread that waits (a worker for the next task, the calling
// thread for calls under way on the workers) before it yields the processor,
// to other threads on a machine with fewer free cores than threads.
constexpr int SpinsBeforeYield = 256;

// Tells the processor that this is a spin-wait loop.
inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Waits until `done` holds.
template <typename Done>
void SpinUntil(Done done) {
    for (int spins = 0; !done(); ++spins) {
        if (spins < SpinsBeforeYield)
            Relax();
        else
            std::this_thread::yield();
    }
}

}  // namespace

int WorkerPool::HardwareThreads() {
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

WorkerPool::WorkerPool(int threads) {
    for (int part = 1; part < threads; ++part) {
        try {
            workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_.store(true);
        generation_.fetch_add(1);
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::RunTasks(int count, void (*call)(void*, int), void* task) {
    if (workers_.empty() || count <= 1) {
        for (int index = 0; index < count; ++index) call(task, index);
        return;
    }
    call_ = call;
    task_ = task;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    finished_.store(0, std::memory_order_relaxed);
    // Sequentially consistent, like the sleepers' count and check: either this
    // thread sees a sleeper and wakes it, or the sleeper sees the new generation.
    const std::uint64_t generation = generation_.fetch_add(1) + 1;
    if (sleepers_.load() > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_.notify_all();
    }
    TakeTasks();
    SpinUntil([&] { return finished_.load(std::memory_order_acquire) == count; });
    // Closed: a worker that joins from now on leaves at once. Those that
    // joined before may still be looking for an index; the task and its
    // counters stay as they are until they have left.
    closed_.store(generation);
    SpinUntil([&] { return active_.load(std::memory_order_acquire) == 0; });
    if (failure_) {
        std::exception_ptr failure;
        std::swap(failure, failure_);
        std::rethrow_exception(failure);
    }
}

void WorkerPool::TakeTasks() {
    for (;;) {
        const int index = next_.fetch_add(1, std::memory_order_relaxed);
        if (index >= count_) return;
        CallKeepingException(index);
        finished_.fetch_add(1, std::memory_order_release);
    }
}

void WorkerPool::CallKeepingException(int index) {
    try {
        call_(task_, index);
    } catch (...) {
        std::lock_guard<std::mutex> lock(failedMutex_);
        if (!failure_) failure_ = std::current_exception();
    }
}

std::uint64_t WorkerPool::AwaitGeneration(std::uint64_t seen) {
    const auto start = std::chrono::steady_clock::now();
    for (int spins = 1;; ++spins) {
        const std::uint64_t now = generation_.load(std::memory_order_acquire);
        if (now != seen) return now;
        // Briefly on the processor, then offering it to any other thread
        // that waits for it (the calling thread, on a busy machine).
        if (spins < SpinsBeforeYield)
            Relax();
        else
            std::this_thread::yield();
        if (spins % 64 == 0 && std::chrono::steady_clock::now() - start > SpinTime) break;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    sleepers_.fetch_add(1);
    wake_.wait(lock, [&] { return generation_.load() != seen; });
    sleepers_.fetch_sub(1);
    return generation_.load(std::memory_order_acquire);
}

void WorkerPool::Work() {
    std::uint64_t seen = 0;
    for (;;) {
        seen = AwaitGeneration(seen);
        if (stopping_.load()) return;
        // Joins the generation it saw unless that is closed (then the calling
        // thread may already have moved on to another task).
        active_.fetch_add(1);
        if (closed_.load() < seen) TakeTasks();
        active_.fetch_sub(1, std::memory_order_release);
    }
}

}  // namespace opt
