#include "mesh/zip_writer.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <new>
#include <string>
#include <vector>

#ifndef PUZZLE_ZLIB
#define PUZZLE_ZLIB 0
#endif

#if PUZZLE_ZLIB
#include <signal.h>
#include <zlib.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#endif

namespace mesh {

namespace {

// A streamed entry is cut into chunks of this many bytes, each compressed on its own.
constexpr size_t ChunkSize = 64 << 10;

// Fields as zip has them: little-endian, of 2, 4 or 8 bytes.
class Record {
 public:
  Record& U16(uint64_t v) { return Put(v, 2); }
  Record& U32(uint64_t v) { return Put(v, 4); }
  Record& U64(uint64_t v) { return Put(v, 8); }
  Record& Text(std::string_view text) {
    bytes_.append(text);
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  Record& Put(uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<char>(v >> (8 * i) & 0xff));
    return *this;
  }
  std::string bytes_;
};

constexpr uint32_t LocalHeader = 0x04034b50, CentralHeader = 0x02014b50, Descriptor = 0x08074b50;
constexpr uint32_t EndOfDirectory = 0x06054b50, Zip64EndOfDirectory = 0x06064b50,
                   Zip64Locator = 0x07064b50;
constexpr uint16_t Stored = 0, Deflated = 8;
// Every entry is dated 1 January 1980 at midnight, the first day that zip can say.
constexpr uint16_t DosTime = 0, DosDate = (0 << 9) | (1 << 5) | 1;
// Zip 2.0 (deflate), and 4.5 for the entries with 64-bit sizes; made on MS-DOS (no Unix
// permissions to carry).
constexpr uint16_t Version = 20, Version64 = 45;
// General purpose flag 3: the sizes and CRC follow the data.
constexpr uint16_t SizesAfterData = 1 << 3;
constexpr uint32_t Unknown32 = 0xffffffff;

#if PUZZLE_ZLIB

uint32_t CrcOf(uint32_t crc, std::string_view data) {
  return static_cast<uint32_t>(
      crc32_z(crc, reinterpret_cast<const Bytef*>(data.data()), data.size()));
}

// Raw deflate at the fastest level: a 3MF model is plain text of a few dozen characters
// repeated, which it compresses almost as far as the slower levels do.
class Deflater {
 public:
  Deflater() {
    if (deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw std::bad_alloc();
    }
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  ~Deflater() { deflateEnd(&stream_); }

  // The deflate data of input, from a fresh start: ended with the final block when last,
  // otherwise with an empty stored block that ends on a byte, so that the data of the next
  // chunk may follow it.
  std::string Compress(std::string_view input, bool last) {
    deflateReset(&stream_);
    std::string& output = buffer_;
    output.resize(deflateBound(&stream_, input.size()) + 16);
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream_.avail_in = static_cast<uInt>(input.size());
    size_t done = 0;
    while (true) {
      stream_.next_out = reinterpret_cast<Bytef*>(output.data() + done);
      stream_.avail_out = static_cast<uInt>(output.size() - done);
      deflate(&stream_, last ? Z_FINISH : Z_SYNC_FLUSH);
      done = output.size() - stream_.avail_out;
      // Finished when deflate had room left over: all its output is out.
      if (stream_.avail_out != 0) break;
      output.resize(2 * output.size());
    }
    return output.substr(0, done);
  }

 private:
  z_stream stream_{};
  std::string buffer_;
};

// The chunks of a streamed entry compressed by worker threads while the caller makes the
// next ones, and handed back in their order.
class ChunkPipeline {
 public:
  static constexpr unsigned MaxThreads = 8;

  struct Chunk {
    std::string input, output;
    uint32_t crc = 0;
    bool done = false;
    std::exception_ptr failure;  // what compressing it threw (out of memory)
  };

  ChunkPipeline() {
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, MaxThreads);
    // The workers take no signals: SIGINT and SIGTERM are the writing thread's to handle.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    workers_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) {
      // Where no more threads can be started (no memory for their stacks or their state),
      // fewer work; with none, the caller compresses each chunk itself. Nothing passes on
      // before the signals are unblocked again.
      try {
        workers_.emplace_back([this] { Work(); });
      } catch (...) {
        break;
      }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
  }
  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;
  ~ChunkPipeline() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  // Queues input; while more chunks wait than the workers can keep busy, first hands the
  // oldest one to take, once compressed.
  void Push(std::string input, const std::function<void(Chunk&)>& take) {
    if (workers_.empty()) {
      Chunk chunk{std::move(input), {}, 0, true, nullptr};
      Compress(alone_, chunk);
      take(chunk);
      return;
    }
    while (queue_.size() >= 2 * workers_.size()) TakeOldest(take);
    {
      std::lock_guard lock(mutex_);
      queue_.push_back({std::move(input), {}, 0, false, nullptr});
    }
    queued_.notify_one();
  }
  void Drain(const std::function<void(Chunk&)>& take) {
    while (!queue_.empty()) TakeOldest(take);
  }

 private:
  void TakeOldest(const std::function<void(Chunk&)>& take) {
    std::unique_lock lock(mutex_);
    waiting_ = true;
    compressed_.wait(lock, [&] { return queue_.front().done; });
    waiting_ = false;
    Chunk chunk = std::move(queue_.front());
    queue_.pop_front();
    --next_;
    lock.unlock();
    if (chunk.failure) std::rethrow_exception(chunk.failure);
    take(chunk);
  }
  // Compresses the chunk's input with deflater (made first if there is none yet); what that
  // throws is kept in the chunk, for the writing thread to throw again.
  static void Compress(std::unique_ptr<Deflater>& deflater, Chunk& chunk) {
    try {
      if (!deflater) deflater = std::make_unique<Deflater>();
      chunk.output = deflater->Compress(chunk.input, false);
      chunk.crc = CrcOf(0, chunk.input);
    } catch (...) {
      chunk.failure = std::current_exception();
    }
  }
  void Work() {
    std::unique_ptr<Deflater> deflater;
    std::unique_lock lock(mutex_);
    while (true) {
      queued_.wait(lock, [&] { return stopping_ || next_ < queue_.size(); });
      if (stopping_) return;
      Chunk& chunk = queue_[next_++];  // a deque keeps its elements where they are
      lock.unlock();
      Chunk done{{}, {}, 0, true, nullptr};
      done.input = std::move(chunk.input);
      Compress(deflater, done);
      lock.lock();
      chunk = std::move(done);
      // Only the writing thread waits for chunks to be done, and only for the oldest.
      if (waiting_ && &chunk == &queue_.front()) compressed_.notify_one();
    }
  }

  std::unique_ptr<Deflater> alone_;  // the caller's, with no workers
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable queued_;      // a chunk to take, or the end: for the workers
  std::condition_variable compressed_;  // the oldest chunk done: for the writing thread
  std::deque<Chunk> queue_;
  size_t next_ = 0;  // the first chunk of queue_ that no worker has taken
  bool stopping_ = false;
  bool waiting_ = false;  // the writing thread waits on compressed_
};

#else

uint32_t CrcOf(uint32_t crc, std::string_view data) {
  static const std::vector<uint32_t> table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (unsigned char byte : data) crc = table[(crc ^ byte) & 0xff] ^ (crc >> 8);
  return ~crc;
}

#endif

struct Entry {
  std::string name;
  uint16_t method;
  bool streamed;
  uint32_t crc = 0;
  uint64_t packed = 0, size = 0, offset = 0;
};

}  // namespace

bool ZipDeflates() { return PUZZLE_ZLIB; }

struct ZipWriter::State {
  ByteSink sink;
  int error = 0;
  uint64_t written = 0;
  std::vector<Entry> entries;
  std::string chunk;  // the streamed entry's bytes not yet compressed
#if PUZZLE_ZLIB
  std::unique_ptr<ChunkPipeline> pipeline;
#endif

  void Put(std::string_view bytes) {
    if (error == 0 && !bytes.empty()) error = sink(bytes.data(), bytes.size());
    if (error == 0) written += bytes.size();
  }
  void PutLocalHeader(const Entry& e) {
    Record r;
    r.U32(LocalHeader).U16(e.streamed ? Version64 : Version);
    r.U16(e.streamed ? SizesAfterData : 0).U16(e.method).U16(DosTime).U16(DosDate);
    if (e.streamed) {
      // The sizes are not known yet: they come in 64 bits after the data.
      r.U32(0).U32(Unknown32).U32(Unknown32).U16(e.name.size()).U16(20).Text(e.name);
      r.U16(1).U16(16).U64(0).U64(0);
    } else {
      r.U32(e.crc).U32(e.packed).U32(e.size).U16(e.name.size()).U16(0).Text(e.name);
    }
    Put(r.bytes());
  }
  // Takes the compressed or stored bytes of the streamed entry's next chunk.
  void PutChunk(std::string_view input, std::string_view output, uint32_t crc) {
    Entry& e = entries.back();
#if PUZZLE_ZLIB
    e.crc = static_cast<uint32_t>(crc32_combine(e.crc, crc, static_cast<z_off_t>(input.size())));
#else
    e.crc = crc;
#endif
    e.size += input.size();
    e.packed += output.size();
    Put(output);
  }
  void Flush() {
    if (chunk.empty()) return;
#if PUZZLE_ZLIB
    if (!pipeline) pipeline = std::make_unique<ChunkPipeline>();
    pipeline->Push(std::move(chunk),
                   [this](ChunkPipeline::Chunk& c) { PutChunk(c.input, c.output, c.crc); });
#else
    PutChunk(chunk, chunk, CrcOf(entries.back().crc, chunk));
#endif
    chunk.clear();
    chunk.reserve(ChunkSize);  // what was moved away took its room
  }
};

ZipWriter::ZipWriter(ByteSink sink) : state_(std::make_unique<State>()) {
  state_->sink = std::move(sink);
}

ZipWriter::~ZipWriter() = default;

int ZipWriter::error() const { return state_->error; }

void ZipWriter::Add(std::string_view name, std::string_view content) {
  State& s = *state_;
  Entry e{std::string(name), ZipDeflates() ? Deflated : Stored, false};
  e.crc = CrcOf(0, content);
  e.size = content.size();
  e.offset = s.written;
  std::string data(content);
#if PUZZLE_ZLIB
  data = Deflater().Compress(content, true);
#endif
  e.packed = data.size();
  s.PutLocalHeader(e);
  s.Put(data);
  s.entries.push_back(std::move(e));
}

void ZipWriter::Begin(std::string_view name) {
  State& s = *state_;
  s.entries.push_back({std::string(name), ZipDeflates() ? Deflated : Stored, true});
  s.entries.back().offset = s.written;
  s.PutLocalHeader(s.entries.back());
  s.chunk.reserve(ChunkSize);
}

void ZipWriter::Append(std::string_view data) {
  State& s = *state_;
  while (!data.empty()) {
    const size_t n = std::min(data.size(), ChunkSize - s.chunk.size());
    s.chunk.append(data.substr(0, n));
    data.remove_prefix(n);
    if (s.chunk.size() == ChunkSize) s.Flush();
  }
}

void ZipWriter::End() {
  State& s = *state_;
  s.Flush();
#if PUZZLE_ZLIB
  if (s.pipeline) {
    s.pipeline->Drain([&s](ChunkPipeline::Chunk& c) { s.PutChunk(c.input, c.output, c.crc); });
    s.pipeline.reset();
  }
  // The chunks each end with a block that is not the last: an empty final block of fixed
  // codes ends the data.
  s.PutChunk("", std::string_view("\x03\x00", 2), 0);
#endif
  const Entry& e = s.entries.back();
  Record r;
  r.U32(Descriptor).U32(e.crc).U64(e.packed).U64(e.size);
  s.Put(r.bytes());
}

int ZipWriter::Finish() {
  State& s = *state_;
  const uint64_t start = s.written;
  Record r;
  for (const Entry& e : s.entries) {
    r.U32(CentralHeader)
        .U16(e.streamed ? Version64 : Version)
        .U16(e.streamed ? Version64 : Version);
    r.U16(e.streamed ? SizesAfterData : 0).U16(e.method).U16(DosTime).U16(DosDate).U32(e.crc);
    if (e.streamed) {
      r.U32(Unknown32).U32(Unknown32).U16(e.name.size()).U16(20);
    } else {
      r.U32(e.packed).U32(e.size).U16(e.name.size()).U16(0);
    }
    // The entries' local headers come first in the file, well within 32 bits of offset.
    r.U16(0).U16(0).U16(0).U32(0).U32(e.offset).Text(e.name);
    if (e.streamed) r.U16(1).U16(16).U64(e.size).U64(e.packed);
  }
  const uint64_t size = r.bytes().size(), end = start + size;
  const bool large = start >= Unknown32;
  if (large) {
    r.U32(Zip64EndOfDirectory).U64(44).U16(Version64).U16(Version64).U32(0).U32(0);
    r.U64(s.entries.size()).U64(s.entries.size()).U64(size).U64(start);
    r.U32(Zip64Locator).U32(0).U64(end).U32(1);
  }
  r.U32(EndOfDirectory).U16(0).U16(0).U16(s.entries.size()).U16(s.entries.size());
  r.U32(size).U32(large ? Unknown32 : start).U16(0);
  s.Put(r.bytes());
  return s.error;
}

}  // namespace mesh
