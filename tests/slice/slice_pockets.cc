// Checks that every engraved label of a print file shows in the layers that PrusaSlicer cut
// from it, at its depth:
//
//   slice_pockets PRINT_FILE LAYERS.sl1 DEPTH
//
// PRINT_FILE is polymesh's 3MF or STL; LAYERS.sl1 PrusaSlicer's SLA export of it (its
// prusaslicer.ini and one PNG image a layer), sliced with the display covering the bed from
// its origin, landscape and unmirrored, so that pixel column c and row r stand for the point
// ((c + 0.5) w, H - (r + 0.5) w) of the plate, w the pixel's width and H the display's height.
//
// The pockets are found in the print file's own meshes: a flat face that looks up DEPTH below
// another one that looks up is a pocket's floor (a label cut into a top face or the tray's
// floor), and one that looks down DEPTH above another that looks down is the floor of a pocket
// in a bottom face. Inside each floor, the pixels whose centres keep 1.5 pixels from its
// outline are the pocket's points. Each layer whose slice lies within the pocket's depth must
// have all of them empty, and the two layers on the other side of its floor must have them
// all filled. Each glyph's floor (its triangles joined through corners) is a pocket of its
// own, and one without a point fails, since it cannot be seen.
// PrusaSlicer slices each layer at its middle, layer i at (i + 0.5) times the layer height,
// one layer height for the first as for the others. Status 0 when every pocket shows, 1 when
// one does not or on a fault, 2 on a usage error.
#include <png.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "mesh/mesh.h"
#include "testsupport/print_file_reader.h"

namespace {

using mesh::Mesh;
using mesh::Vec3;

// A grey image of 8 bits a pixel, row by row from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// Decodes a PNG image into 8-bit grey pixels; throws on anything that is not one.
Image DecodePng(const std::vector<uint8_t>& file) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) {
    throw std::runtime_error(std::string("not a PNG image: ") + png.message);
  }
  png.format = PNG_FORMAT_GRAY;
  Image image{static_cast<int>(png.width), static_cast<int>(png.height),
              std::vector<uint8_t>(PNG_IMAGE_SIZE(png))};
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("a PNG image that cannot be read: ") + png.message);
  }
  return image;
}

// The files of the SLA export: its settings, and its layers' images in the order of their
// names (which number them from the bottom).
class LayerArchive {
 public:
  explicit LayerArchive(const std::string& path) {
    int error = 0;
    archive_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive_) throw std::runtime_error("cannot open " + path + " as a zip archive");
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive_, 0); ++i) {
      const std::string name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0);
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) layers_.push_back(name);
    }
    std::sort(layers_.begin(), layers_.end());
  }
  ~LayerArchive() { zip_discard(archive_); }
  LayerArchive(const LayerArchive&) = delete;
  LayerArchive& operator=(const LayerArchive&) = delete;

  std::vector<uint8_t> Read(const std::string& name) const {
    zip_stat_t stat;
    zip_file_t* file = nullptr;
    std::vector<uint8_t> bytes;
    if (zip_stat(archive_, name.c_str(), 0, &stat) == 0 &&
        (file = zip_fopen(archive_, name.c_str(), 0)) != nullptr) {
      bytes.resize(stat.size);
      const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
      zip_fclose(file);
      if (read == static_cast<zip_int64_t>(stat.size)) return bytes;
    }
    throw std::runtime_error("cannot read " + name + " from the layer archive");
  }

  // A setting of prusaslicer.ini, "key = value".
  std::string Setting(const std::string& key) const {
    const std::vector<uint8_t> bytes = Read("prusaslicer.ini");
    const std::string text(bytes.begin(), bytes.end());
    const std::string line = "\n" + key + " = ";
    const size_t at = ("\n" + text).find(line);
    if (at == std::string::npos) throw std::runtime_error("no " + key + " in prusaslicer.ini");
    const size_t start = at + line.size() - 1;
    return text.substr(start, text.find('\n', start) - start);
  }

  const std::vector<std::string>& Layers() const { return layers_; }

 private:
  zip_t* archive_ = nullptr;
  std::vector<std::string> layers_;
};

// A pocket: its floor's triangles (their corners in the plan) and outline, and the heights
// of its floor and of the face it is cut into.
struct Pocket {
  size_t solid = 0;
  double floorZ = 0, faceZ = 0;
  std::vector<std::pair<mesh::Point2, mesh::Point2>> outline;
  std::vector<std::array<mesh::Point2, 3>> triangles;
};

double Round(double z) { return std::round(z * 1e5) / 1e5; }

// The flat triangles of the mesh that look up (or down), by their height.
std::map<double, std::vector<mesh::Triangle>> FlatFaces(const Mesh& solid, bool up) {
  std::map<double, std::vector<mesh::Triangle>> faces;
  for (const mesh::Triangle& t : solid.triangles) {
    const Vec3 a = solid.vertices[t[0]], b = solid.vertices[t[1]], c = solid.vertices[t[2]];
    if (Round(a.z) != Round(b.z) || Round(a.z) != Round(c.z)) continue;
    const double turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (turn == 0 || (turn > 0) != up) continue;
    faces[Round(a.z)].push_back(t);
  }
  return faces;
}

std::vector<Pocket> FindPockets(const std::vector<Mesh>& solids, double depth) {
  std::vector<Pocket> pockets;
  for (size_t s = 0; s < solids.size(); ++s) {
    const Mesh& solid = solids[s];
    for (const bool up : {true, false}) {
      const auto faces = FlatFaces(solid, up);
      for (const auto& [z, triangles] : faces) {
        const double faceZ = Round(up ? z + depth : z - depth);
        if (faces.count(faceZ) == 0) continue;
        // Each glyph's floor is a pocket of its own: the triangles joined through corners.
        std::vector<uint32_t> parent(solid.vertices.size());
        for (uint32_t v = 0; v < parent.size(); ++v) parent[v] = v;
        auto root = [&](uint32_t v) {
          while (parent[v] != v) v = parent[v] = parent[parent[v]];
          return v;
        };
        for (const mesh::Triangle& t : triangles) {
          parent[root(t[1])] = root(t[0]);
          parent[root(t[2])] = root(t[0]);
        }
        std::map<uint32_t, size_t> pocketOf;
        std::map<size_t, std::map<std::pair<uint32_t, uint32_t>, int>> edges;
        for (const mesh::Triangle& t : triangles) {
          const auto [found, fresh] = pocketOf.emplace(root(t[0]), pockets.size());
          if (fresh) pockets.push_back({s, z, faceZ, {}, {}});
          Pocket& pocket = pockets[found->second];
          std::array<mesh::Point2, 3> corners;
          for (int k = 0; k < 3; ++k) {
            const uint32_t from = t[k], to = t[(k + 1) % 3];
            ++edges[found->second][{std::min(from, to), std::max(from, to)}];
            corners[k] = mesh::PlanOf(solid.vertices[from]);
          }
          pocket.triangles.push_back(corners);
        }
        // The outline: the edges of one floor triangle only.
        for (const auto& [index, counts] : edges) {
          for (const auto& [edge, count] : counts) {
            if (count != 1) continue;
            pockets[index].outline.push_back({mesh::PlanOf(solid.vertices[edge.first]),
                                              mesh::PlanOf(solid.vertices[edge.second])});
          }
        }
      }
    }
  }
  return pockets;
}

double SegmentDistance(mesh::Point2 p, mesh::Point2 a, mesh::Point2 b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  const double t =
      length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

bool InTriangle(mesh::Point2 p, const std::array<mesh::Point2, 3>& t) {
  double sign[3];
  for (int k = 0; k < 3; ++k) {
    const mesh::Point2 a = t[k], b = t[(k + 1) % 3];
    sign[k] = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  }
  return (sign[0] >= 0 && sign[1] >= 0 && sign[2] >= 0) ||
         (sign[0] <= 0 && sign[1] <= 0 && sign[2] <= 0);
}

// The pixel grid of the layers.
struct Raster {
  int columns = 0, rows = 0;
  double pixel = 0, height = 0;  // mm
};

// The pocket's points: pixels whose centres lie in its floor, 1.5 pixels from its outline.
std::vector<std::pair<int, int>> PocketPixels(const Pocket& pocket, const Raster& raster) {
  std::set<std::pair<int, int>> pixels;
  for (const auto& t : pocket.triangles) {
    double minX = t[0].x, maxX = minX, minY = t[0].y, maxY = minY;
    for (const mesh::Point2& p : t) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int c0 = static_cast<int>(std::floor(minX / raster.pixel));
    const int c1 = static_cast<int>(std::ceil(maxX / raster.pixel));
    const int r0 = static_cast<int>(std::floor((raster.height - maxY) / raster.pixel));
    const int r1 = static_cast<int>(std::ceil((raster.height - minY) / raster.pixel));
    for (int r = std::max(r0, 0); r <= std::min(r1, raster.rows - 1); ++r) {
      for (int c = std::max(c0, 0); c <= std::min(c1, raster.columns - 1); ++c) {
        const mesh::Point2 p{(c + 0.5) * raster.pixel, raster.height - (r + 0.5) * raster.pixel};
        if (!InTriangle(p, t)) continue;
        bool clear = true;
        for (const auto& [a, b] : pocket.outline) {
          if (SegmentDistance(p, a, b) < 1.5 * raster.pixel) {
            clear = false;
            break;
          }
        }
        if (clear) pixels.insert({c, r});
      }
    }
  }
  return {pixels.begin(), pixels.end()};
}

int Check(const char* printPath, const char* layersPath, double depth) {
  const std::string path = printPath;
  std::vector<Mesh> solids;
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".stl") == 0) {
    solids.push_back(testsupport::ReadBinaryStl(path));
  } else {
    for (mesh::NamedMesh& named : testsupport::Read3mf(path).meshes) {
      solids.push_back(std::move(named.mesh));
    }
  }
  const LayerArchive archive(layersPath);
  if (archive.Setting("display_orientation") != "landscape" ||
      archive.Setting("display_mirror_x") != "0" || archive.Setting("display_mirror_y") != "0") {
    std::printf("FAILED: the layers must be sliced landscape and unmirrored\n");
    return 1;
  }
  Raster raster;
  raster.columns = std::atoi(archive.Setting("display_pixels_x").c_str());
  raster.rows = std::atoi(archive.Setting("display_pixels_y").c_str());
  raster.pixel = std::atof(archive.Setting("display_width").c_str()) / raster.columns;
  raster.height = std::atof(archive.Setting("display_height").c_str());
  const double layer = std::atof(archive.Setting("layer_height").c_str());
  if (std::atof(archive.Setting("initial_layer_height").c_str()) != layer || !(layer > 0)) {
    std::printf("FAILED: the first layer must be as high as the others\n");
    return 1;
  }
  const std::vector<Pocket> pockets = FindPockets(solids, depth);
  std::printf("%zu solids, %zu pockets %g mm deep, %zu layers of %g mm\n", solids.size(),
              pockets.size(), depth, archive.Layers().size(), layer);
  if (pockets.empty()) {
    std::printf("FAILED: no pockets\n");
    return 1;
  }
  std::map<size_t, Image> images;
  auto image = [&](size_t i) -> const Image& {
    auto found = images.find(i);
    if (found == images.end())
      found = images.emplace(i, DecodePng(archive.Read(archive.Layers()[i]))).first;
    return found->second;
  };
  bool ok = true;
  for (const Pocket& pocket : pockets) {
    const std::vector<std::pair<int, int>> pixels = PocketPixels(pocket, raster);
    const double low = std::min(pocket.floorZ, pocket.faceZ),
                 high = std::max(pocket.floorZ, pocket.faceZ);
    const bool up = pocket.faceZ > pocket.floorZ;
    // The layers whose slice lies within the pocket, and the two beyond its floor.
    std::vector<size_t> inside, beyond;
    for (size_t i = 0; i < archive.Layers().size(); ++i) {
      const double z = (static_cast<double>(i) + 0.5) * layer;
      if (z > low + 1e-6 && z < high - 1e-6) inside.push_back(i);
      const double past = up ? pocket.floorZ - z : z - pocket.floorZ;
      if (past > 1e-6 && past < 2 * layer) beyond.push_back(i);
    }
    size_t holes = 0, filled = 0;
    for (const size_t i : inside) {
      const Image& slice = image(i);
      bool empty = true;
      for (const auto& [c, r] : pixels) {
        empty = empty && slice.pixels[static_cast<size_t>(r) * slice.width + c] < 128;
      }
      holes += empty;
    }
    for (const size_t i : beyond) {
      const Image& slice = image(i);
      bool full = true;
      for (const auto& [c, r] : pixels) {
        full = full && slice.pixels[static_cast<size_t>(r) * slice.width + c] >= 128;
      }
      filled += full;
    }
    const size_t expected = static_cast<size_t>(std::lround(depth / layer));
    const bool shows = !pixels.empty() && inside.size() == expected && holes == inside.size() &&
                       beyond.size() == 2 && filled == beyond.size();
    std::printf(
        "%s solid %zu, pocket from %g to %g: %zu points, empty in %zu of %zu layers "
        "within, filled in %zu of %zu beyond its floor\n",
        shows ? "ok" : "FAILED:", pocket.solid, pocket.faceZ, pocket.floorZ, pixels.size(), holes,
        inside.size(), filled, beyond.size());
    ok = ok && shows;
  }
  std::printf(ok ? "ok\n" : "FAILED\n");
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: slice_pockets PRINT_FILE LAYERS.sl1 DEPTH\n", stderr);
    return 2;
  }
  try {
    return Check(argv[1], argv[2], std::atof(argv[3]));
  } catch (const std::exception& e) {
    std::printf("FAILED: %s\n", e.what());
    return 1;
  }
}
