// polymesh from an arbitrary input: the solids, and the whole path to a print file.
//
// The solids: the input file read as each command reads it (pieces, diamond with both cell
// kinds, board, tray, cubes, box), and every solid it makes built. A run either ends with a
// message and status 1, or every solid is a sound mesh: closed and edge-manifold, facing
// outwards, in one part.
//
// The print file: the input split at its first "%%%" into command-line words and the file (an
// input without one is all file, with a command line chosen by its size). The words go
// through the command-line parser; a command line it takes is run with its files and its
// print file moved into the scratch folder: the layout on the plate and the writer of the
// format it names, into a file of the same name each time. The run ends with a message, or
// with a print file whose size agrees with what it holds; either way nothing is left beside it.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "cli/progress_line.h"
#include "fuzz/program_run.h"
#include "polymesh/command_line.h"
#include "polymesh/polymesh.h"
#include "testsupport/mesh_check.h"

using mesh::Mesh;
using mesh::NamedMesh;
using mesh::PrintFormat;
using mesh::SolidList;
using polymesh::ModelSolids;
using polymesh::PolymeshOptions;
using testsupport::CheckMesh;
using testsupport::MeshReport;

namespace {

// Checking costs more than building; the largest meshes are only built.
constexpr size_t MaxCheckedTriangles = 200000;
// The most triangles a print file of one input may hold, so that a run stays short and the
// scratch folder small; the writer is stopped by an exception beyond.
constexpr size_t MaxWrittenTriangles = 400000;
// The most facets per circle a print file is written with; the parser's bound has its tests.
constexpr int MaxWrittenSegments = 12;
// The most solids a 3MF file of one input is written with: under the sanitizers each of
// lib3mf's objects costs far more than its triangles (a checkerboard of 4,901 pieces takes
// about 9 s, close to the fuzzer's timeout); STL files take any number.
constexpr size_t MaxWritten3mfSolids = 500;

struct TooLarge {};

void CheckSolid(const Mesh& mesh) {
  FUZZ_CHECK(!mesh.triangles.empty());
  if (mesh.triangles.size() > MaxCheckedTriangles) return;
  const MeshReport report = CheckMesh(mesh);
  FUZZ_CHECK(report.closed && report.volume > 0 && report.components == 1);
}

void CheckSolids(const std::string& path) {
  using polymesh::Command;
  struct Case {
    Command command;
    int files;
    bool smooth;  // diamond: the rounded cell; fit: its options at the ends of their ranges
  };
  for (const Case& command :
       {Case{Command::Pieces, 1, false}, Case{Command::Diamond, 2, false},
        Case{Command::Diamond, 2, true}, Case{Command::Board, 1, false},
        Case{Command::Tray, 1, false}, Case{Command::Cubes, 1, false}, Case{Command::Box, 1, false},
        Case{Command::Fit, 1, false}, Case{Command::Fit, 1, true}}) {
    PolymeshOptions options;
    options.command = command.command;
    options.files.assign(static_cast<size_t>(command.files), path);
    options.smooth = command.smooth;
    options.segments = 8;  // few facets: more inputs a second, the same constructions
    if (options.command == Command::Fit && command.smooth) {
      options.smooth = false;
      options.gaps = {1e-6, 5};
      options.gapTexts = {"0.000001", "5"};
      options.labelDepth = 1e4;
    }
    const CallEnd end = Capture([&] {
      const SolidList solids = ModelSolids(options);
      for (size_t i = 0; i < solids.count; ++i) CheckSolid(solids.make(i).mesh);
    });
    if (!end.returned) FUZZ_CHECK(end.status == 1 && !end.output.empty());
  }
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ' || text[i] == '\n') {
      if (i > start) words.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

// A command line for an input without one: its size picks the command, format and layout.
std::vector<std::string> ChosenWords(size_t size) {
  static const char* const Commands[] = {"pieces", "diamond", "board", "tray"};
  const char* command = Commands[size % 4];
  std::vector<std::string> words = {command, "in.txt"};
  if (size % 4 == 1) words.push_back("in.txt");
  words.push_back("-o");
  words.push_back(size / 4 % 2 ? "out.stl" : "out.3mf");
  if (size / 8 % 2) words.push_back("--assembled");
  if (size % 4 == 1 && size / 16 % 2) words.push_back("--smooth");
  words.push_back("--segments=6");
  return words;
}

bool NothingBesideOut(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("out.")) {
      const std::string name = entry.path().filename().string();
      if (name != "out.stl" && name != "out.3mf") return false;
    }
  }
  return true;
}

void CheckPrintFile(const std::string& out, PrintFormat format, size_t triangles) {
  std::ifstream file(out, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(file), {});
  if (format == PrintFormat::Stl) {
    FUZZ_CHECK(bytes.size() == 84 + 50 * triangles);
    uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, sizeof count);
    FUZZ_CHECK(count == triangles);
  } else {
    FUZZ_CHECK(bytes.size() > 4 && bytes.compare(0, 4, "PK\3\4") == 0);
  }
}

void WritePrint(const std::string& path, std::string_view argumentText, size_t size) {
  const std::vector<std::string> words =
      argumentText.empty() ? ChosenWords(size) : Words(argumentText);
  std::vector<const char*> argv = {"polymesh"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  polymesh::ParsedCommandLine parsed =
      polymesh::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (const auto* error = std::get_if<cli::UsageError>(&parsed)) {
    FUZZ_CHECK(error->line.starts_with("polymesh: ") &&
               error->line.find('\n') == std::string::npos);
    return;
  }
  if (!std::holds_alternative<PolymeshOptions>(parsed)) return;  // --help, --version
  PolymeshOptions options = std::get<PolymeshOptions>(parsed);
  // Every file read is the input, and the print file lies in the scratch folder.
  for (std::string& file : options.files) file = path;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const std::string out = folder + (options.format == PrintFormat::Stl ? "/out.stl" : "/out.3mf");
  std::filesystem::remove(out);
  options.output = out;
  if (options.segments > MaxWrittenSegments) options.segments = MaxWrittenSegments;

  cli::ProgressLine progress;
  std::string failure;
  size_t triangles = 0;
  bool tooLarge = false;
  const CallEnd end = Capture([&] {
    SolidList solids = polymesh::PrintSolids(options, progress);
    if (options.format == PrintFormat::ThreeMf && solids.count > MaxWritten3mfSolids) {
      tooLarge = true;
      return;
    }
    solids.make = [&, make = std::move(solids.make)](size_t i) {
      NamedMesh solid = make(i);
      triangles += solid.mesh.triangles.size();
      if (triangles > MaxWrittenTriangles) throw TooLarge{};
      return solid;
    };
    try {
      failure = mesh::WritePrintFile(out, options.format, solids);
    } catch (const TooLarge&) {
      tooLarge = true;
    }
  });
  FUZZ_CHECK(NothingBesideOut(folder));
  if (!end.returned) {
    FUZZ_CHECK(end.status == 1 && !end.output.empty());
    FUZZ_CHECK(!std::filesystem::exists(out));
  } else if (tooLarge || !failure.empty()) {
    // The 3MF writer turns the exception into a failure; the STL one lets it pass.
    FUZZ_CHECK(failure.empty() || failure.starts_with(out + " cannot be written: "));
    FUZZ_CHECK(!std::filesystem::exists(out));
  } else {
    CheckPrintFile(out, options.format, triangles);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = AsText({data, size});
  const size_t split = text.find("%%%");
  const std::string_view arguments = split == std::string_view::npos ? "" : text.substr(0, split);
  const std::string_view file = split == std::string_view::npos ? text : text.substr(split + 3);
  const std::string path =
      WriteScratchFile("in.txt", {reinterpret_cast<const uint8_t*>(file.data()), file.size()});
  CheckSolids(path);
  WritePrint(path, arguments, size);
  return 0;
}
