// The engine's entry points for JavaScript: the seven programs' own runs, one call at a time in
// one instance, and polymesh's solids as flat arrays. Nothing here makes or decides anything
// that the programs do not; it only starts their runs in a clean state and catches their end.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include "boardgen/boardgen.h"
#include "cubegen/cubegen.h"
#include "diamondgen/diamondgen.h"
#include "piecegen/piecegen.h"
#include "pieces/design_layers.h"
#include "pieces/drawing_problem.h"
#include "pieces/drawn_pieces.h"
#include "pieces/piece_hues.h"
#include "pieces/setting_note.h"
#include "polychallenge/run.h"
#include "polymesh/polymesh.h"
#include "polysolve/piece_list.h"
#include "polysolve/run.h"
#include "textscan/input_text.h"
#include "textscan/run_end.h"
#include "textscan/setting_place.h"
#include "traygen/traygen.h"

namespace {

// Where a run's standard output and standard error go, in the in-memory file system; the
// JavaScript side reads them after the run.
constexpr const char* StdoutPath = "/engine/stdout";
constexpr const char* StderrPath = "/engine/stderr";

// Points descriptors 1 and 2 at empty capture files. They are files, not a terminal, so the
// programs draw no progress lines, as natively with their output redirected.
bool CaptureStandardStreams() {
  std::fflush(stdout);
  std::fflush(stderr);
  for (auto [fd, path] : {std::pair{STDOUT_FILENO, StdoutPath}, {STDERR_FILENO, StderrPath}}) {
    const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return false;
    const bool moved = file == fd || dup2(file, fd) == fd;
    if (file != fd) close(file);
    if (!moved) return false;
  }
  return true;
}

int RunProgram(const std::string& program, int argc, char** argv) {
  if (program == "piecegen") RunPiecegen(argc, argv);
  if (program == "diamondgen") RunDiamondgen(argc, argv);
  if (program == "boardgen") RunBoardgen(argc, argv);
  if (program == "traygen") return traygen::RunTraygen(argc, argv);
  if (program == "polymesh") return polymesh::RunPolymesh(argc, argv);
  if (program == "polysolve") return polysolve::RunPolysolve(argc, argv);
  if (program == "polychallenge") return polychallenge::RunPolychallenge(argc, argv);
  if (program == "cubegen") return cubegen::RunCubegen(argc, argv);
  std::fprintf(stderr, "engine: no program %s\n", program.c_str());
  return 2;
}

// Runs call as one program run: from a fresh state, with its end caught, its standard streams
// captured by EngineCaptureStreams before. Returns the status.
template <typename Call>
int AsOneRun(Call call) {
  BeginRun();
  // The file mode mask of a usual login (emscripten starts with 0777, which would leave the
  // files a program makes readable by no one).
  umask(022);
  int status = 0;
  try {
    status = call();
  } catch (const RunEnded& ended) {
    status = ended.status;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}

// The solids of the last EngineMeshes call, kept until the next one.
struct FlatSolid {
  std::string name;
  std::vector<float> positions;  // x, y, z of each vertex
  std::vector<uint32_t> triangles;
};
std::vector<FlatSolid> Solids;
// The bed that the solids of the last EngineMeshes call need where they do not fit on the one
// given: width and depth in mm, 0 by 0 when they fit.
double BedNeeded[2] = {0, 0};

// The first drawing block of the last EngineReadDrawing call, as the programs read it, and
// where it stands: its end2d, its start2d line's start and end, its width and height.
pieces::DrawnCells Drawing;
int32_t DrawingPlace[5] = {-1, -1, -1, 0, 0};
// The layers of the last EngineReadDrawing call's text (0 for a flat drawing), and the layer
// read.
int32_t DrawingLayers[2] = {0, 1};
// The hue of every byte as a character of that drawing, by the pieces' colour rule.
std::array<double, 256> DrawingHues = {};
// What is wrong with the drawing of the last EngineReadDrawing call: its kind, row, column,
// and the line's start and end in the text; and the sentence that says it.
int32_t ProblemPlace[5] = {0, 0, 0, -1, -1};
std::string ProblemMessage;
// The run of the last EngineSolveBegin call, its share's parts, the result of the last share
// searched and the shares handed over for the merge.
std::optional<polysolve::PreparedRun> Prepared;
int32_t PreparedParts = 0;
std::vector<int64_t> LastShare;
std::vector<polysolve::ShareResult> Shares;
// The polychallenge run of the last EngineChallengeBegin call, and the words of the last
// tries it made.
std::optional<polychallenge::PreparedChallenges> Challenges;
std::vector<int64_t> LastTries;
// Where the setting of the last EngineReadSetting call stands, and its value.
int32_t SettingAt[11] = {};
double SettingValue = 0;

}  // namespace

extern "C" {

// Points standard output and standard error at empty capture files for the next run; false
// when the file system fails. engine.js calls it before it confines the run to its folder.
EMSCRIPTEN_KEEPALIVE bool EngineCaptureStreams() { return CaptureStandardStreams(); }

// Runs the program named argv[0] with argv as its command line; returns its exit status.
EMSCRIPTEN_KEEPALIVE int EngineRun(int argc, char** argv) {
  return AsOneRun([&] { return RunProgram(argv[0], argc, argv); });
}

// Makes the solids of polymesh's command line argv (argv[0] "polymesh"), laid out as its print
// file would hold them, and keeps them for the functions below; returns the run's status.
EMSCRIPTEN_KEEPALIVE int EngineMeshes(int argc, char** argv) {
  Solids.clear();
  Solids.shrink_to_fit();
  // Kept as the run ends with its message when the solids do not fit.
  mesh::Bed needed{0, 0};
  const int status = AsOneRun([&] {
    std::variant<polymesh::PolymeshOptions, int> start = polymesh::StartRun(argc, argv);
    if (const int* status = std::get_if<int>(&start)) return *status;
    const polymesh::PolymeshOptions& options = std::get<polymesh::PolymeshOptions>(start);
    cli::ProgressLine progress;
    const mesh::SolidList list = polymesh::PrintSolids(options, progress, &needed);
    std::vector<FlatSolid> solids;
    for (size_t i = 0; i < list.count; ++i) {
      mesh::NamedMesh solid = list.make(i);
      FlatSolid flat{std::move(solid.name), {}, {}};
      flat.positions.reserve(3 * solid.mesh.vertices.size());
      for (const mesh::Vec3& v : solid.mesh.vertices) {
        // Single precision, as both print formats store a coordinate.
        flat.positions.insert(
            flat.positions.end(),
            {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)});
      }
      flat.triangles.reserve(3 * solid.mesh.triangles.size());
      for (const mesh::Triangle& t : solid.mesh.triangles) {
        flat.triangles.insert(flat.triangles.end(), t.begin(), t.end());
      }
      solids.push_back(std::move(flat));
    }
    Solids = std::move(solids);
    return FinishedStatus(0);
  });
  BedNeeded[0] = needed.width;
  BedNeeded[1] = needed.depth;
  return status;
}

EMSCRIPTEN_KEEPALIVE const double* EngineBedNeeded() { return BedNeeded; }
EMSCRIPTEN_KEEPALIVE int EngineSolidCount() { return static_cast<int>(Solids.size()); }
EMSCRIPTEN_KEEPALIVE const char* EngineSolidName(int i) { return Solids[i].name.c_str(); }
EMSCRIPTEN_KEEPALIVE const float* EngineSolidPositions(int i) { return Solids[i].positions.data(); }
EMSCRIPTEN_KEEPALIVE int EngineSolidVertexCount(int i) {
  return static_cast<int>(Solids[i].positions.size() / 3);
}
EMSCRIPTEN_KEEPALIVE const uint32_t* EngineSolidTriangles(int i) {
  return Solids[i].triangles.data();
}
EMSCRIPTEN_KEEPALIVE int EngineSolidTriangleCount(int i) {
  return static_cast<int>(Solids[i].triangles.size() / 3);
}
// Bytes of the heap in use, for the tests of many runs in a row.
EMSCRIPTEN_KEEPALIVE int EngineHeapInUse() { return static_cast<int>(mallinfo().uordblks); }

// Reads the drawing block of the file argv[1] with the programs' own reader, for the designer
// page: of a polycube drawing the layer argv[2] (1 the bottom one, by default), with faults
// anywhere in its layers told. Status 0 with the block kept for EngineDrawing*, 3 for a text
// without a block, or 1 with what is wrong with it kept for EngineDrawingProblem*.
EMSCRIPTEN_KEEPALIVE int EngineReadDrawing(int argc, char** argv) {
  return AsOneRun([&] {
    if (argc < 2) return 2;
    const int32_t layer = argc > 2 ? std::atoi(argv[2]) : 1;
    pieces::LayerReading layers = pieces::ReadDesignLayer(LoadInputTextOrFail(argv[1]), layer);
    DrawingLayers[0] = layers.layers;
    DrawingLayers[1] = layers.layer;
    pieces::DesignReading& reading = layers.reading;
    if (const auto& p = reading.problem) {
      const int32_t place[5] = {static_cast<int32_t>(p->kind), p->row, p->column, p->lineStart,
                                p->lineEnd};
      std::copy(std::begin(place), std::end(place), ProblemPlace);
      ProblemMessage = p->message;
      return 1;
    }
    if (!reading.drawing) return 3;
    Drawing = std::move(*reading.drawing);
    const CharMap& definitions = Drawing.definitions;
    // The characters of every layer of a drawing of cubes take their hues together.
    DrawingHues = pieces::CharacterHues(layers.layers ? layers.characters : definitions);
    const int32_t place[5] = {Drawing.end, definitions.lineStart, definitions.lineEnd,
                              Drawing.width, Drawing.height};
    std::copy(std::begin(place), std::end(place), DrawingPlace);
    return 0;
  });
}
EMSCRIPTEN_KEEPALIVE const int32_t* EngineDrawingLayers() { return DrawingLayers; }

// Writes on standard output the text of the file argv[1] with a layer added above layer
// argv[3] ("add") or layer argv[3] removed ("remove", argv[2]), as pieces::WithLayerAdded and
// WithLayerRemoved make it; a drawing they refuse ends the run with its message.
EMSCRIPTEN_KEEPALIVE int EngineEditLayers(int argc, char** argv) {
  return AsOneRun([&] {
    if (argc < 4) return 2;
    const InputText text = LoadInputTextOrFail(argv[1]);
    const int32_t layer = std::atoi(argv[3]);
    const std::string edited = std::strcmp(argv[2], "add") == 0
                                   ? pieces::WithLayerAdded(text, layer)
                                   : pieces::WithLayerRemoved(text, layer);
    std::fwrite(edited.data(), 1, edited.size(), stdout);
    return 0;
  });
}

// Finds the setting name (nameLength bytes) in the text of length bytes as the programs find
// it, integer or decimal, and keeps where it stands for EngineSettingPlace and
// EngineSettingValue: found, occurrences, nameStart, line, lineStart, lineEnd, equals,
// valueStart, valueEnd, the fault's number (NumberFault), inComment. Never ends a run.
EMSCRIPTEN_KEEPALIVE void EngineReadSetting(const uint8_t* text, int length, const char* name,
                                            int nameLength, int integer) {
  const textscan::SettingPlace p = textscan::FindSetting(
      {text, static_cast<size_t>(length)}, {name, static_cast<size_t>(nameLength)},
      integer ? textscan::SettingNumber::Integer : textscan::SettingNumber::Decimal);
  const int32_t place[11] = {
      p.found,    p.occurrences, p.nameStart,  p.line,     p.lineStart,
      p.lineEnd,  p.equals,      p.valueStart, p.valueEnd, static_cast<int32_t>(p.fault),
      p.inComment};
  std::copy(std::begin(place), std::end(place), SettingAt);
  SettingValue = p.value;
}
EMSCRIPTEN_KEEPALIVE const int32_t* EngineSettingPlace() { return SettingAt; }
EMSCRIPTEN_KEEPALIVE double EngineSettingValue() { return SettingValue; }
EMSCRIPTEN_KEEPALIVE const int32_t* EngineDrawingProblem() { return ProblemPlace; }
EMSCRIPTEN_KEEPALIVE const char* EngineDrawingProblemMessage() { return ProblemMessage.c_str(); }
EMSCRIPTEN_KEEPALIVE const int32_t* EngineDrawingPlace() { return DrawingPlace; }
EMSCRIPTEN_KEEPALIVE const uint8_t* EngineDrawingCharacters() { return Drawing.characters.data(); }
EMSCRIPTEN_KEEPALIVE const bool* EngineDrawingDefined() { return Drawing.definitions.defined; }
EMSCRIPTEN_KEEPALIVE const int8_t* EngineDrawingValues() { return Drawing.definitions.value; }
EMSCRIPTEN_KEEPALIVE const double* EngineDrawingHues() { return DrawingHues.data(); }

// Lists the pieces of the drawing of the file argv[1] (one-sided when argv[2] is
// "--one-sided"; a drawing of cubes as polysolve::ListPolycubePieces does) on standard output,
// as JSON: [{ character, name, value, cells, shape, type,
// sameShape }], as polysolve::ListPieces tells them; a fault in the drawing ends the run
// with the reader's message.
EMSCRIPTEN_KEEPALIVE int EnginePieceList(int argc, char** argv) {
  return AsOneRun([&] {
    if (argc < 2) return 2;
    const bool oneSided = argc > 2 && std::strcmp(argv[2], "--one-sided") == 0;
    const InputText text = LoadInputTextOrFail(argv[1]);
    const bool cubes = pieces::IsPolycubeText(text);
    const pieces::PolycubeDrawing layered =
        cubes ? pieces::ReadPolycubeDrawing(text) : pieces::PolycubeDrawing{};
    const pieces::DrawnPieces drawn =
        cubes ? pieces::DrawnPieces{} : pieces::ReadDrawnPieces(text, 1);
    const auto quoted = [](const std::string& text) {
      std::string out = "\"";
      for (char c : text) out += c == '"' || c == '\\' ? std::string{'\\', c} : std::string{c};
      return out + "\"";
    };
    std::string json = "[";
    const std::vector<polysolve::ListedPiece> listed =
        cubes ? polysolve::ListPolycubePieces(layered) : polysolve::ListPieces(drawn, oneSided);
    for (const polysolve::ListedPiece& p : listed) {
      if (json.size() > 1) json += ",";
      json += "{\"character\":" + std::to_string(p.character) +
              ",\"name\":" + quoted(pieces::PieceName(p.character, p.value)) +
              ",\"value\":" + std::to_string(p.value) + ",\"cells\":" + std::to_string(p.cells) +
              ",\"shape\":" + quoted(p.shape) + ",\"type\":" + std::to_string(p.type) +
              ",\"sameShape\":" + std::to_string(p.sameShape) + "}";
    }
    std::fputs((json + "]\n").c_str(), stdout);
    return 0;
  });
}

// Writes on standard output how the programs read the setting argv[2] of the file argv[1]
// where that is not as it is written ("1e30 is read as 1: write a plain decimal"), else
// nothing (also for a value they refuse: their message says why).
EMSCRIPTEN_KEEPALIVE int EngineSettingNote(int argc, char** argv) {
  return AsOneRun([&] {
    if (argc < 3) return 2;
    std::fputs(pieces::SettingNote(LoadInputTextOrFail(argv[1]), argv[2]).c_str(), stdout);
    return 0;
  });
}

// polysolve cut into shares, for solve() in engine.js, on as many instances as it likes: each
// prepares the run (argv[0] "polysolve") once with EngineSolveBegin, searches shares with
// EngineSolveShare, and one of them merges their results with EngineSolveAddShare and
// EngineSolveMerge, which ends the run as polysolve itself does.

// Prepares the run: -1 with the search built and cut (EngineSolveParts tells its parts), or
// the status of a run that needs no search, which it has ended as polysolve does. helper: the
// run only searches shares for another instance's, which merges (polysolve::Preparing).
EMSCRIPTEN_KEEPALIVE int EngineSolveBegin(int argc, char** argv, bool helper) {
  Prepared.reset();
  Shares.clear();
  return AsOneRun([&] {
    std::variant<polysolve::PreparedRun, int> run = polysolve::PrepareRun(
        argc, argv, helper ? polysolve::Preparing::SharesOnly : polysolve::Preparing::WholeRun);
    if (const int* status = std::get_if<int>(&run)) return *status;
    Prepared.emplace(std::move(std::get<polysolve::PreparedRun>(run)));
    PreparedParts = Prepared->Parts();
    return -1;
  });
}
EMSCRIPTEN_KEEPALIVE int EngineSolveParts() { return PreparedParts; }

// Searches the prepared run's parts first to first + count - 1 and keeps the share's result
// as data (polysolve::EncodeShare) for EngineSolveShareWords; returns its number of words.
EMSCRIPTEN_KEEPALIVE int EngineSolveShare(int first, int count) {
  if (!Prepared || first < 0 || count < 0 || first + count > PreparedParts) return -1;
  LastShare = polysolve::EncodeShare(Prepared->SearchParts(first, count));
  return static_cast<int>(LastShare.size());
}
EMSCRIPTEN_KEEPALIVE const int64_t* EngineSolveShareWords() { return LastShare.data(); }

// Hands over the next share's result (words of EncodeShare) for the merge; false when the
// words are not a share's result.
EMSCRIPTEN_KEEPALIVE bool EngineSolveAddShare(const int64_t* words, int length) {
  std::optional<polysolve::ShareResult> share =
      polysolve::DecodeShare({words, static_cast<size_t>(length)});
  if (share) Shares.push_back(std::move(*share));
  return share.has_value();
}

// Merges the shares handed over and ends the prepared run with their result, as polysolve
// ends it: its lines, the solutions to print and the files of --write; returns the status.
EMSCRIPTEN_KEEPALIVE int EngineSolveMerge(int, char**) {
  if (!Prepared) return 70;
  const int status = AsOneRun([&] { return Prepared->Finish(Shares); });
  Shares.clear();
  return status;
}

// Drops the prepared run.
EMSCRIPTEN_KEEPALIVE void EngineSolveEnd() {
  Prepared.reset();
  Shares.clear();
  Shares.shrink_to_fit();
  LastShare.clear();
  LastShare.shrink_to_fit();
}

// polychallenge with its tries made on many instances, for makeChallenges() in engine.js, as
// polysolve's search is shared out above: each instance prepares the run (argv[0]
// "polychallenge") with EngineChallengeBegin and makes batches of tries with
// EngineChallengeTries; one of them takes every batch in number order with
// EngineChallengeTake and ends the run with EngineChallengeFinish, as polychallenge ends it.

// Prepares the run: -1 with the completions built, or the status of a run that needs no tries,
// which it has ended as polychallenge does.
EMSCRIPTEN_KEEPALIVE int EngineChallengeBegin(int argc, char** argv) {
  Challenges.reset();
  return AsOneRun([&] {
    std::variant<polychallenge::PreparedChallenges, int> run =
        polychallenge::PrepareChallenges(argc, argv);
    if (const int* status = std::get_if<int>(&run)) return *status;
    Challenges.emplace(std::move(std::get<polychallenge::PreparedChallenges>(run)));
    return -1;
  });
}

// Makes tries first to first + count - 1 and keeps their words for EngineChallengeTryWords;
// returns their number of words, or -1 without a prepared run.
EMSCRIPTEN_KEEPALIVE int EngineChallengeTries(double first, int count) {
  if (!Challenges || first < 0 || count < 0) return -1;
  LastTries = Challenges->MakeTries(static_cast<int64_t>(first), count);
  return static_cast<int>(LastTries.size());
}
EMSCRIPTEN_KEEPALIVE const int64_t* EngineChallengeTryWords() { return LastTries.data(); }

// Takes the next tries' words: 1 once no more are wanted, 0 while more are, -1 when the words
// are not tries (or no run is prepared).
EMSCRIPTEN_KEEPALIVE int EngineChallengeTake(const int64_t* words, int length) {
  if (!Challenges) return -1;
  std::optional<bool> done = Challenges->TakeTries({words, static_cast<size_t>(length)});
  return done ? *done : -1;
}
EMSCRIPTEN_KEEPALIVE double EngineChallengeFound() {
  return Challenges ? static_cast<double>(Challenges->Found()) : 0;
}
EMSCRIPTEN_KEEPALIVE double EngineChallengeWanted() {
  return Challenges ? static_cast<double>(Challenges->Wanted()) : 0;
}

// Ends the prepared run with the tries taken, as polychallenge ends it: its lines, the
// challenges and the cards of --cards; returns the status. EngineChallengeListing then tells
// where each challenge stands in standard output.
EMSCRIPTEN_KEEPALIVE int EngineChallengeFinish(int, char**) {
  if (!Challenges) return 70;
  return AsOneRun([&] { return Challenges->Finish(); });
}
EMSCRIPTEN_KEEPALIVE const char* EngineChallengeListing() {
  return Challenges ? Challenges->Listing().c_str() : "";
}

// Drops the prepared run.
EMSCRIPTEN_KEEPALIVE void EngineChallengeEnd() {
  Challenges.reset();
  LastTries.clear();
  LastTries.shrink_to_fit();
}

// Frees the kept solids once JavaScript has copied them.
EMSCRIPTEN_KEEPALIVE void EngineReleaseSolids() {
  Solids.clear();
  Solids.shrink_to_fit();
}

}  // extern "C"
