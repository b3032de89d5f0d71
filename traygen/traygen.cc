/*
 * Turns the command line into either an immediate exit status or one input path, then reads
 * settings and drawn cells from the same text and passes both on to the model writer.
 */
#include "traygen/traygen.h"

#include <optional>
#include <variant>

#include "cli/out_of_memory.h"
#include "pieces/drawn_pieces.h"
#include "pieces/finger_notches.h"
#include "pieces/tray_region.h"
#include "pieces/tray_settings.h"
#include "textscan/output.h"
#include "textscan/run_end.h"
#include "traygen/command_line.h"
#include "traygen/tray_model.h"

namespace traygen {

using pieces::FindTrayRegion;
using pieces::PlaceFingerNotches;
using pieces::ReadTraySettings;
using pieces::TraySettings;

int RunTraygen(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (const std::optional<int> status = cli::Answer(parsed, "traygen", TraygenHelp)) {
    return *status;
  }
  // Must follow the check above: std::get throws if parsed holds anything but the options.
  const char* path = std::get<TraygenOptions>(parsed).file;
  return cli::RunWithinMemory(path, [path] {
    const InputText text = LoadInputTextOrFail(path);
    // Everything is read before anything is written, so a fault leaves only its message.
    FailureSubject subject(path);
    const TraySettings settings = ReadTraySettings(text);
    const pieces::DrawnCells drawing = pieces::ReadDrawnCells(text);
    // Points into drawing's own storage, so drawing must stay alive and unresized until the model
    // is written.
    const int8_t* cells = drawing.values.data();
    // Region and notches are arguments, so both are computed before writing starts.
    WriteTrayModel(settings, FindTrayRegion(cells, drawing.width, drawing.height),
                   PlaceFingerNotches(cells, drawing.width, drawing.height));
    return FinishedStatus(0);
  });
}

}  // namespace traygen
