// A small pool of persistent worker threads for the dense loops of one solve.
//
// Run(count, task) calls task(index) for every index 0 .. count-1: the
// calling thread and every worker that is free take the indices one by one
// until none is left, and Run returns when every call has returned. A worker
// that comes late (asleep, or not given a processor by the system) finds
// nothing left to take, and the calling thread never waits for it to start;
// it waits only for calls already under way.
//
// The hand-off is a counter the workers watch: after a task a worker spins on
// it for a short while (the next loop of an iteration follows within
// microseconds) and only then sleeps on a condition variable, so a hand-off
// costs about a cache-line transfer while the iterations run and nothing
// while the pool is idle. Starting the pool costs one thread creation per
// worker; a hand-off O(1) plus one atomic increment per index.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace opt {

class WorkerPool {
public:
    // Starts threads - 1 workers (none for threads <= 1). Should the system
    // refuse a thread, the pool makes do with those it has.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The calling thread and the workers.
    int Threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Calls task(index) once for every index 0 .. count-1, concurrently on
    // whichever threads take them; returns when every call has returned.
    // Should calls throw (std::bad_alloc in a call's scratch space, say), the
    // other calls still run and Run then throws the first exception caught,
    // on the calling thread. The task must not call Run itself.
    template <typename Task>
    void Run(int count, Task& task) {
        RunTasks(count, &Call<Task>, &task);
    }

    // Every hardware thread of the machine, at least 1.
    static int HardwareThreads();

private:
    template <typename Task>
    static void Call(void* task, int index) {
        (*static_cast<Task*>(task))(index);
    }
    void RunTasks(int count, void (*call)(void*, int), void* task);
    // Takes indices of the current task and runs them until none is left.
    void TakeTasks();
    // Runs one call, keeping what it throws for the calling thread.
    void CallKeepingException(int index);
    void Work();
    // Waits until the generation differs from `seen`, spinning first; returns it.
    std::uint64_t AwaitGeneration(std::uint64_t seen);

    std::vector<std::thread> workers_;
    // The task of the current generation: written before the generation is
    // raised, read by a worker only after it has joined that generation.
    void (*call_)(void*, int) = nullptr;
    void* task_ = nullptr;
    int count_ = 0;
    std::atomic<bool> stopping_{false};
    alignas(64) std::atomic<std::uint64_t> generation_{0};
    // The latest generation whose indices are all done: workers that see it
    // no longer join it.
    alignas(64) std::atomic<std::uint64_t> closed_{0};
    alignas(64) std::atomic<int> active_{0};    // workers inside a generation
    alignas(64) std::atomic<int> next_{0};      // the next index to take
    alignas(64) std::atomic<int> finished_{0};  // indices whose calls returned
    alignas(64) std::atomic<int> sleepers_{0};  // workers asleep on wake_
    std::mutex mutex_;
    std::condition_variable wake_;
    // The first exception of the current task's calls, under failedMutex_.
    std::exception_ptr failure_;
    std::mutex failedMutex_;
};

}  // namespace opt
