/*
 * Draws the SVG of a CardDocument into a PDF stream. The SVG is parsed once, then each page group
 * is drawn by its id on its own page of one cairo surface, whose bytes go through WriteOut to the
 * descriptor. The first failure becomes the returned text and an empty string means success. The
 * descriptor is left open for the caller.
 */
#include "polychallenge/card_pdf.h"

#include <cairo.h>

#include <cstring>
#include <memory>

#include <cairo-pdf.h>
#include <librsvg/rsvg.h>

#include "fileio/full_write.h"

namespace polychallenge {

namespace {

// A4's width of 210 mm becomes about 595.28 points.
constexpr double PointsPerMm = 72 / 25.4;

struct Output {
  int fd;
  int error = 0;
};

// After the first failed write nothing more is written and its error is kept, so a later call
// cannot replace the cause that WriteCardPdf reports.
cairo_status_t WriteOut(void* closure, const unsigned char* data, unsigned int length) {
  Output& out = *static_cast<Output*>(closure);
  if (out.error == 0) out.error = fileio::WriteFully(out.fd, data, length);
  return out.error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

std::string WriteCardPdf(const CardDocument& document, const Paper& paper, int fd) {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.svg.data()),
                                document.svg.size(), &error),
      &g_object_unref);
  if (!handle) {
    std::string why = error ? error->message : "the cards could not be read back";
    if (error) g_error_free(error);
    return why;
  }
  const double width = paper.width * PointsPerMm, height = paper.height * PointsPerMm;
  Output out{fd};
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WriteOut, &out, width, height);
  cairo_t* cr = cairo_create(surface);
  // The whole document, all its pages one under the other, drawn a page at a time.
  const RsvgRectangle viewport{0, 0, width, height * document.pages};
  std::string fault;
  for (int32_t page = 0; page < document.pages && fault.empty(); ++page) {
    cairo_save(cr);
    // The layer is drawn where it stands in the whole document, so the third page (page = 2) is
    // moved up by two paper heights to land on its own sheet.
    cairo_translate(cr, 0, -height * page);
    std::string id = "#page-" + std::to_string(page + 1);
    if (!rsvg_handle_render_layer(handle.get(), cr, id.c_str(), &viewport, &error)) {
      fault = error ? error->message : "a page of the cards could not be drawn";
      if (error) g_error_free(error);
      error = nullptr;
    }
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing sends the last of the PDF through WriteOut, so `out` must still exist here and the
  // status is read only afterwards.
  cairo_surface_finish(surface);
  if (fault.empty() && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    fault = out.error != 0 ? std::strerror(out.error)
                           : cairo_status_to_string(cairo_surface_status(surface));
  }
  cairo_surface_destroy(surface);
  return fault;
}

}  // namespace polychallenge
