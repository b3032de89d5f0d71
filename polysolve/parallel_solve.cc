#include "polysolve/parallel_solve.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace polysolve {

namespace {

struct PartResult {
  int64_t solutions = 0, tilings = 0;
  std::vector<std::vector<int32_t>> kept;
  bool finished = false;
};

}  // namespace

SolveResult Solve(const ExactCoverSearch& search, const DistinctSolutions& distinct,
                  const SolveSettings& settings) {
  std::atomic<bool> never{false};
  const std::atomic<bool>& stop = settings.stop ? *settings.stop : never;
  std::vector<std::vector<int32_t>> parts = search.SplitInto(SearchParts);
  std::vector<PartResult> results(parts.size());

  std::atomic<size_t> nextPart{0};
  std::atomic<int64_t> solutionsSoFar{0};
  std::atomic<int32_t> partsDone{0};
  // Parts from this one on cannot hold any of the first `keep` solutions: those before it that
  // are finished hold them all already.
  std::atomic<size_t> keepBelow{parts.size()};
  std::mutex mutex;  // guards finishedPrefix, and the wake-up of the calling thread
  std::condition_variable wake;
  size_t finishedPrefix = 0;
  int64_t keptInPrefix = 0;

  auto work = [&] {
    DistinctSolutions::Scratch scratch;
    for (size_t part; (part = nextPart.fetch_add(1)) < parts.size();) {
      PartResult& result = results[part];
      ExactCoverSearch::Sink sink = [&](std::span<const int32_t> rows) {
        int32_t weight = distinct.Weigh(rows, scratch);
        if (weight == 0) return;
        ++result.solutions;
        result.tilings += weight;
        solutionsSoFar.fetch_add(1, std::memory_order_relaxed);
        if (static_cast<int64_t>(result.kept.size()) < settings.keep &&
            part < keepBelow.load(std::memory_order_relaxed)) {
          result.kept.emplace_back(rows.begin(), rows.end());
        }
      };
      if (!search.Run(parts[part], stop, sink)) break;
      std::lock_guard<std::mutex> lock(mutex);
      result.finished = true;
      while (finishedPrefix < parts.size() && results[finishedPrefix].finished) {
        keptInPrefix += std::min<int64_t>(results[finishedPrefix].solutions, settings.keep);
        ++finishedPrefix;
        if (keptInPrefix >= settings.keep && keepBelow.load() > finishedPrefix) {
          keepBelow.store(finishedPrefix);
        }
      }
      partsDone.fetch_add(1);
      wake.notify_all();
    }
    std::lock_guard<std::mutex> lock(mutex);
    wake.notify_all();
  };

  int32_t threads =
      std::max<int32_t>(1, std::min<int32_t>(settings.threads, static_cast<int32_t>(parts.size())));
  std::vector<std::thread> pool;
  for (int32_t i = 1; i < threads; ++i) pool.emplace_back(work);
  if (settings.progress) {
    // The calling thread watches, and reports, while the others search.
    // It wakes when the last part is done, and otherwise at every interval (also to notice
    // the stop flag, which a signal handler sets without waking anyone).
    std::thread last(work);
    auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(settings.progressSeconds));
    auto allDone = [&] { return partsDone.load() == static_cast<int32_t>(parts.size()); };
    std::unique_lock<std::mutex> lock(mutex);
    for (auto next = std::chrono::steady_clock::now() + interval; !allDone() && !stop.load();
         next += interval) {
      if (wake.wait_until(lock, next, allDone)) break;
      lock.unlock();
      settings.progress(
          {solutionsSoFar.load(), partsDone.load(), static_cast<int32_t>(parts.size())});
      lock.lock();
    }
    lock.unlock();
    last.join();
  } else {
    work();
  }
  for (std::thread& thread : pool) thread.join();

  SolveResult result;
  result.parts = static_cast<int32_t>(parts.size());
  result.partsDone = partsDone.load();
  result.interrupted = result.partsDone < result.parts;
  for (PartResult& part : results) {
    result.solutions += part.solutions;
    result.tilings += part.tilings;
    for (auto& rows : part.kept) {
      if (static_cast<int64_t>(result.kept.size()) >= settings.keep) break;
      result.kept.push_back(std::move(rows));
    }
  }
  return result;
}

}  // namespace polysolve
