#include "polysolve/parallel_solve.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <signal.h>
#include <time.h>
#include <unistd.h>
#endif

namespace polysolve {

namespace {

using Clock = std::chrono::steady_clock;

// How often the calling thread looks at the stop flag and the clock.
constexpr auto WatchInterval = std::chrono::milliseconds(20);

#ifndef __EMSCRIPTEN__
// What the timer's signal looks at for the lone search of the thread it is sent to: the search
// is halted when the stop flag is set or the deadline (of the clock's epoch) has passed.
struct LoneSearch {
  std::atomic<bool>* halt;
  const std::atomic<bool>* stop;
  Clock::rep deadline;
};
static_assert(std::atomic<bool>::is_always_lock_free);
thread_local LoneSearch* loneSearch = nullptr;

extern "C" void LookForTheLoneSearch(int) {
  const LoneSearch* search = loneSearch;
  if (search && ((search->stop && search->stop->load()) ||
                 Clock::now().time_since_epoch().count() >= search->deadline)) {
    search->halt->store(true);
  }
}

// The handler is the process's while a lone search runs in any of its threads; several solves
// may run alone at once, each on a thread of its caller's.
std::mutex handlerMutex;
int handlerUsers = 0;
struct sigaction callersAction {};
#endif

// While it lives, where no thread could be started and the calling thread searches alone: the
// search looks only at halt, and nothing else runs to look at the stop flag and the clock while
// a part is searched (which can take hours), so a timer's signal does, every WatchInterval.
// The timer is the thread's own and its signal goes to that thread alone, so that lone solves
// on several threads of one process each watch their own search.
// The browser's build has no such timer; its page ends a search by ending its worker.
class LoneWatch {
 public:
  LoneWatch(std::atomic<bool>& halt, const std::atomic<bool>* stop, Clock::time_point deadline) {
#ifndef __EMSCRIPTEN__
    if (!stop && deadline == Clock::time_point::max()) return;  // nothing to look at
    search_ = {&halt, stop, deadline.time_since_epoch().count()};
    {
      std::lock_guard<std::mutex> lock(handlerMutex);
      if (handlerUsers++ == 0) {
        struct sigaction action {};
        action.sa_handler = LookForTheLoneSearch;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, &callersAction);
      }
    }
    loneSearch = &search_;
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = SIGALRM;
    event._sigev_un._tid = gettid();
    if (timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0) return;
    armed_ = true;
    const auto tick = std::chrono::duration_cast<std::chrono::nanoseconds>(WatchInterval);
    const timespec every{0, static_cast<long>(tick.count())};
    const itimerspec interval{every, every};
    timer_settime(timer_, 0, &interval, nullptr);
#else
    (void)halt, (void)stop, (void)deadline;
#endif
  }
  LoneWatch(const LoneWatch&) = delete;
  LoneWatch& operator=(const LoneWatch&) = delete;
  ~LoneWatch() {
#ifndef __EMSCRIPTEN__
    if (!search_.halt) return;
    // A signal of the timer still pending is delivered to this thread as the call returns,
    // while the handler still finds this search.
    if (armed_) timer_delete(timer_);
    loneSearch = nullptr;
    std::lock_guard<std::mutex> lock(handlerMutex);
    if (--handlerUsers == 0) sigaction(SIGALRM, &callersAction, nullptr);
#endif
  }

 private:
#ifndef __EMSCRIPTEN__
  LoneSearch search_{};
  timer_t timer_{};
  bool armed_ = false;
#endif
};

struct PartState {
  int64_t solutions = 0, tilings = 0;
  bool finished = false;
  std::vector<std::vector<int32_t>> held;  // solutions to hand on once the part is the first
};

// One solve: the share's parts, the threads that search them, and the hand-over of the
// solutions to print in search order.
class ParallelSolve {
 public:
  ParallelSolve(const ExactCoverSearch& search, const DistinctSolutions& distinct,
                const SolveSettings& settings, std::vector<std::vector<int32_t>> parts,
                bool wholeSearch, ExactCoverSearch::CountMemo& memo)
      : search_(search),
        distinct_(distinct),
        settings_(settings),
        parts_(std::move(parts)),
        state_(parts_.size()),
        memo_(memo),
        counting_(settings.keep == 0 && wholeSearch && distinct.CountsByOrbits()),
        fixed_(counting_ ? distinct.GroupSize() - 1 : 0, 0) {}

  SolveResult Run(int32_t allParts, int32_t firstPart);

 private:
  // Searches parts until none is left; alone (the only searching thread, the calling one),
  // also does the watcher's work between parts.
  void Work(bool alone);
  void OnSolution(size_t part, std::span<const int32_t> rows, DistinctSolutions::Scratch& scratch);
  // Counts the part's tilings (each a solution of that weight, or with weight 0 a tiling for
  // Burnside's lemma), or those that task's element of G fixes; false when stopped.
  bool CountPart(size_t part, int32_t weight, ExactCoverSearch::CountMemo& memo);
  bool CountFixed(size_t task);
  void FinishPart(size_t part);
  // With the lock held: hands on the held solutions of the first unfinished part and of every
  // finished one before it, and moves head_ past the finished ones.
  void Advance();
  // Hands on a solution of the given part.
  void Emit(std::span<const int32_t> rows, size_t part);
  // With the lock held: ends the search, the first reason given standing.
  void Halt(SolveEnd why);
  void Watch();
  // Runs one thread's work. An exception (out of memory) halts the search and is kept, for Run
  // to throw again once every thread has ended.
  template <class Work>
  void Guarded(const Work& work) {
    try {
      work();
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
      Halt(SolveEnd::Interrupted);
    }
  }
  // With counting_: the classes from the tilings of result and the fixed ones.
  void CountClasses(SolveResult& result) const;
  // With the lock held: stops the search on the stop flag or at the time limit, or reports
  // progress when it is time to.
  void Look(std::unique_lock<std::mutex>& lock);
  bool AllDone() const {
    return partsDone_.load() == static_cast<int32_t>(parts_.size()) &&
           fixedDone_.load() == fixed_.size();
  }
  // The solutions found so far: with counting_, the least number of classes that the
  // tilings found so far can make.
  int64_t SolutionsSoFar() const;

  const ExactCoverSearch& search_;
  const DistinctSolutions& distinct_;
  const SolveSettings& settings_;
  const std::vector<std::vector<int32_t>> parts_;
  std::vector<PartState> state_;
  ExactCoverSearch::CountMemo& memo_;  // shared by the threads
  // With counting_, the classes are counted by Burnside's lemma: each part counts its tilings
  // without handing them on, and the first tasks count the tilings fixed by each element of G
  // but the identity, into fixed_.
  const bool counting_;
  std::vector<int64_t> fixed_;
  std::atomic<size_t> fixedDone_{0};
  std::atomic<int64_t> tilingsSoFar_{0};

  std::atomic<size_t> nextTask_{0};  // the tasks of fixed_, then the parts
  std::atomic<int64_t> solutionsSoFar_{0};
  std::atomic<int32_t> partsDone_{0};
  std::atomic<bool> halt_{false};
  std::atomic<bool> keepDone_{false};  // emitted_ reached settings_.keep

  std::mutex mutex_;  // guards what follows, and the waits on wake_
  std::condition_variable wake_;
  bool halted_ = false;  // why_ is given
  SolveEnd why_ = SolveEnd::Finished;
  std::exception_ptr failure_;
  size_t head_ = 0;  // the first part not finished
  int64_t emitted_ = 0, heldTotal_ = 0;
  int32_t waiting_ = 0;             // threads waiting for the parts before theirs
  int32_t keptThrough_ = 0;         // the parts up to the one of the last solution to hand on
  std::vector<int32_t> keptParts_;  // the part of each solution handed on
  Clock::time_point deadline_ = Clock::time_point::max(), nextProgress_;
  Clock::duration progressInterval_{};
};

void ParallelSolve::Emit(std::span<const int32_t> rows, size_t part) {
  settings_.emit(rows);
  keptParts_.push_back(static_cast<int32_t>(part));
  if (++emitted_ < settings_.keep) return;
  keepDone_.store(true);
  keptThrough_ = static_cast<int32_t>(head_) + 1;
  if (settings_.stopAtKeep) Halt(SolveEnd::EnoughKept);
}

void ParallelSolve::Halt(SolveEnd why) {
  if (halted_) return;
  halted_ = true;
  why_ = why;
  halt_.store(true);
  wake_.notify_all();
}

void ParallelSolve::Advance() {
  while (head_ < parts_.size()) {
    PartState& state = state_[head_];
    for (const std::vector<int32_t>& rows : state.held) {
      if (emitted_ >= settings_.keep) break;
      Emit(rows, head_);
    }
    heldTotal_ -= static_cast<int64_t>(state.held.size());
    std::vector<std::vector<int32_t>>().swap(state.held);
    if (!state.finished) break;
    ++head_;
  }
}

void ParallelSolve::OnSolution(size_t part, std::span<const int32_t> rows,
                               DistinctSolutions::Scratch& scratch) {
  int32_t weight = distinct_.Weigh(rows, scratch);
  if (weight == 0) return;
  PartState& state = state_[part];
  ++state.solutions;
  state.tilings += weight;
  solutionsSoFar_.fetch_add(1, std::memory_order_relaxed);
  if (settings_.keep == 0 || keepDone_.load(std::memory_order_relaxed)) return;

  std::unique_lock<std::mutex> lock(mutex_);
  if (emitted_ >= settings_.keep) return;
  if (part != head_) {
    // Of the part's solutions, at most the first keep - emitted_ can still be handed on.
    if (static_cast<int64_t>(state.held.size()) >= settings_.keep - emitted_) return;
    if (heldTotal_ < settings_.held) {
      state.held.emplace_back(rows.begin(), rows.end());
      ++heldTotal_;
      return;
    }
    // Enough is held: wait until the parts before this one are done. The first unfinished
    // part never waits, so this ends.
    ++waiting_;
    while (head_ != part && !halt_.load()) wake_.wait_for(lock, WatchInterval);
    --waiting_;
    if (emitted_ >= settings_.keep) return;
    if (head_ != part) {
      // Stopped while waiting: held all the same (one over the bound for each waiting
      // thread), so that the end of the search hands it on with the others it counted.
      state.held.emplace_back(rows.begin(), rows.end());
      ++heldTotal_;
      return;
    }
  }
  Emit(rows, part);
}

void ParallelSolve::FinishPart(size_t part) {
  std::lock_guard<std::mutex> lock(mutex_);
  state_[part].finished = true;
  partsDone_.fetch_add(1);
  Advance();
  // The watcher looks on its own every WatchInterval; it is woken for the end only.
  if (waiting_ > 0 || AllDone()) wake_.notify_all();
}

bool ParallelSolve::CountPart(size_t part, int32_t weight, ExactCoverSearch::CountMemo& memo) {
  int64_t found = search_.Count(parts_[part], halt_, memo);
  if (found < 0) return false;
  if (weight == 0) {
    state_[part].tilings = found;
    tilingsSoFar_.fetch_add(found, std::memory_order_relaxed);
  } else {
    state_[part].solutions = found;
    state_[part].tilings = found * weight;
    solutionsSoFar_.fetch_add(found, std::memory_order_relaxed);
  }
  FinishPart(part);
  return true;
}

bool ParallelSolve::CountFixed(size_t task) {
  int64_t fixed = distinct_.FixedBy(static_cast<int32_t>(task) + 1, search_.Copies(), halt_);
  if (fixed < 0) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  fixed_[task] = fixed;
  fixedDone_.fetch_add(1);
  if (AllDone()) wake_.notify_all();
  return true;
}

int64_t ParallelSolve::SolutionsSoFar() const {
  if (!counting_) return solutionsSoFar_.load();
  int64_t group = distinct_.GroupSize();
  return (tilingsSoFar_.load() + group - 1) / group;
}

void ParallelSolve::Work(bool alone) {
  DistinctSolutions::Scratch scratch;
  for (size_t task; (task = nextTask_.fetch_add(1)) < fixed_.size() + parts_.size();) {
    if (halt_.load()) break;
    if (task < fixed_.size()) {
      if (!CountFixed(task)) break;
      continue;
    }
    size_t part = task - fixed_.size();
    // Parts whose tilings need no look (each a solution of its own) are counted alone too.
    int32_t weight = settings_.keep == 0 ? distinct_.CountedAsFound(parts_[part]) : 0;
    if (counting_ || weight > 0) {
      if (!CountPart(part, weight, memo_)) break;
    } else {
      ExactCoverSearch::Sink sink = [&](std::span<const int32_t> rows) {
        OnSolution(part, rows, scratch);
      };
      if (!search_.Run(parts_[part], halt_, sink)) break;
      FinishPart(part);
    }
    if (alone) {
      std::unique_lock<std::mutex> lock(mutex_);
      Look(lock);
    }
  }
}

void ParallelSolve::Look(std::unique_lock<std::mutex>& lock) {
  const Clock::time_point now = Clock::now();
  const Clock::time_point shown = settings_.progressClock ? settings_.progressClock() : now;
  if (settings_.stop && settings_.stop->load()) {
    Halt(SolveEnd::Interrupted);
  } else if (now >= deadline_) {
    Halt(SolveEnd::TimeLimit);
  } else if (settings_.progress && shown >= nextProgress_ && !AllDone()) {
    lock.unlock();
    settings_.progress({SolutionsSoFar(), partsDone_.load(), static_cast<int32_t>(parts_.size())});
    lock.lock();
    nextProgress_ += progressInterval_;
    if (nextProgress_ < shown) nextProgress_ = shown + progressInterval_;
  }
}

void ParallelSolve::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!AllDone() && !halt_.load()) {
    // The stop flag is set by a signal handler, which wakes no one: it is looked at often.
    wake_.wait_for(lock, WatchInterval);
    Look(lock);
  }
}

void ParallelSolve::CountClasses(SolveResult& result) const {
  int64_t group = distinct_.GroupSize();
  if (result.end != SolveEnd::Finished || fixedDone_.load() != fixed_.size()) {
    result.solutions = (result.tilings + group - 1) / group;
    return;
  }
  // Burnside's lemma: the classes are the mean number of tilings that an element of G fixes.
  int64_t fixed = result.tilings;
  for (int64_t count : fixed_) fixed += count;
  if (fixed % group != 0) {
    std::fprintf(stderr, "internal error: %lld fixed tilings under %lld symmetries\n",
                 static_cast<long long>(fixed), static_cast<long long>(group));
    std::abort();
  }
  result.solutions = fixed / group;
}

SolveResult ParallelSolve::Run(int32_t allParts, int32_t firstPart) {
  if (settings_.stop && settings_.stop->load()) {
    std::lock_guard<std::mutex> lock(mutex_);
    Halt(SolveEnd::Interrupted);
  }
  if (settings_.keep == 0) keepDone_.store(true);
  const int32_t threads = std::min<int32_t>(std::max(settings_.threads, 0),
                                            static_cast<int32_t>(parts_.size() + fixed_.size()));
  const Clock::time_point start = Clock::now();
  nextProgress_ = settings_.progressClock ? settings_.progressClock() : start;
  if (settings_.timeLimit > 0) {
    deadline_ = start + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(settings_.timeLimit));
  }
  progressInterval_ = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(settings_.progressSeconds));
  nextProgress_ += progressInterval_;
  std::vector<std::thread> pool;
  if (!halt_.load()) {
    for (int32_t i = 0; i < threads; ++i) {
      // Where no thread can be started (a build without threads, as the browser's, or a
      // process short of memory for their stacks), the calling thread searches alone: the
      // results do not depend on the number of threads.
      try {
        pool.emplace_back([this] { Guarded([this] { Work(false); }); });
      } catch (const std::system_error&) {
        break;
      }
    }
    if (pool.empty()) {
      LoneWatch watch(halt_, settings_.stop, deadline_);
      Guarded([this] { Work(true); });
      std::unique_lock<std::mutex> lock(mutex_);
      Look(lock);  // when the timer halted the search, this says why
    } else {
      Guarded([this] { Watch(); });
    }
  }
  for (std::thread& thread : pool) thread.join();
  if (failure_) std::rethrow_exception(failure_);

  SolveResult result;
  result.allParts = allParts;
  result.firstPart = firstPart;
  result.parts = static_cast<int32_t>(parts_.size());
  result.partsDone = partsDone_.load();
  std::lock_guard<std::mutex> lock(mutex_);
  // Having handed on its solutions ends a search for the first ones even when the other
  // threads happen to finish the rest, so that the result is the same on any number of them.
  result.end = why_ == SolveEnd::EnoughKept ? SolveEnd::EnoughKept
               : AllDone()                  ? SolveEnd::Finished
                                            : why_;
  if (result.end == SolveEnd::EnoughKept) {
    result.solutions = emitted_;
  } else {
    for (const PartState& state : state_) {
      result.solutions += state.solutions;
      result.tilings += state.tilings;
    }
  }
  if (counting_) CountClasses(result);
  // A search cut short hands on what it holds of the parts after the one it stopped in.
  for (size_t part = 0; part < state_.size(); ++part) {
    for (const std::vector<int32_t>& rows : state_[part].held) {
      if (emitted_ >= settings_.keep) break;
      settings_.emit(rows);
      keptParts_.push_back(static_cast<int32_t>(part));
      ++emitted_;
    }
  }
  result.kept = emitted_;
  result.keptThrough = keptThrough_;
  result.keptParts = std::move(keptParts_);
  return result;
}

}  // namespace

void ShareOfParts(int32_t all, int32_t part, int32_t partCount, int32_t& first, int32_t& count) {
  int64_t begin = static_cast<int64_t>(all) * (part - 1) / partCount;
  int64_t end = static_cast<int64_t>(all) * part / partCount;
  first = static_cast<int32_t>(begin);
  count = static_cast<int32_t>(end - begin);
}

std::vector<std::vector<int32_t>> CutSearch(const ExactCoverSearch& search, int32_t partCount) {
  return search.SplitInto(std::max(SearchParts, partCount));
}

SolveResult Solve(const ExactCoverSearch& search, const DistinctSolutions& distinct,
                  const SolveSettings& settings) {
  std::vector<std::vector<int32_t>> all = CutSearch(search, settings.partCount);
  int32_t first = 0, count = 0;
  ShareOfParts(static_cast<int32_t>(all.size()), settings.part, settings.partCount, first, count);
  std::vector<std::vector<int32_t>> share(std::make_move_iterator(all.begin() + first),
                                          std::make_move_iterator(all.begin() + first + count));
  ExactCoverSearch::CountMemo memo;
  ParallelSolve solve(search, distinct, settings, std::move(share), settings.partCount == 1, memo);
  return solve.Run(static_cast<int32_t>(all.size()), first);
}

SolveResult SolveParts(const ExactCoverSearch& search, const DistinctSolutions& distinct,
                       const SolveSettings& settings, std::span<const std::vector<int32_t>> all,
                       int32_t first, int32_t count, ExactCoverSearch::CountMemo& memo) {
  std::vector<std::vector<int32_t>> parts(all.begin() + first, all.begin() + first + count);
  ParallelSolve solve(search, distinct, settings, std::move(parts), false, memo);
  return solve.Run(static_cast<int32_t>(all.size()), first);
}

}  // namespace polysolve
