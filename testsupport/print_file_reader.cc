/*
 * Reads finished print files back into plain values that a test can compare with what was written.
 * 3MF goes through lib3mf, which yields meshes, unit and build item count, or through libzip,
 * which yields the raw entries and from them the model's XML text. Binary STL is decoded here byte
 * by byte. The readers keep no state between calls, and each reports failure by throwing
 * std::runtime_error.
 */
#include "testsupport/print_file_reader.h"

#include <zip.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <tuple>

#include <Model/COM/NMR_DLLInterfaces.h>

namespace testsupport {

using mesh::Mesh;
using mesh::NamedMesh;
using mesh::Triangle;

using namespace NMR;

namespace {

// Turns a lib3mf status into an exception whose text names the failed step, such as "3MF: read".
void Check(LIB3MFRESULT result, const char* what) {
  if (result != LIB3MF_OK) throw std::runtime_error(std::string("3MF: ") + what);
}

}  // namespace

ThreeMfContent Read3mf(const std::string& path) {
  PLib3MFModel* model = nullptr;
  Check(lib3mf_createmodel(&model), "create model");
  ThreeMfContent content;
  PLib3MFModelReader* reader = nullptr;
  Check(lib3mf_model_queryreader(model, "3mf", &reader), "reader");
  Check(lib3mf_reader_readfromfileutf8(reader, path.c_str()), "read");
  lib3mf_release(reader);
  DWORD unit = 0;
  Check(lib3mf_model_getunit(model, &unit), "unit");
  // Only millimetres get a name; any other unit comes back as the decimal text of its lib3mf enum
  // value.
  content.unit = unit == MODELUNIT_MILLIMETER ? "millimeter" : std::to_string(unit);

  PLib3MFModelResourceIterator* objects = nullptr;
  Check(lib3mf_model_getmeshobjects(model, &objects), "mesh objects");
  BOOL more = false;
  // The iterator starts before the first object, so it must advance before getcurrent; an error
  // status ends the loop just as the end of the list does.
  while (lib3mf_resourceiterator_movenext(objects, &more) == LIB3MF_OK && more) {
    PLib3MFModelResource* object = nullptr;
    Check(lib3mf_resourceiterator_getcurrent(objects, &object), "object");
    NamedMesh named;
    // The name is fetched in two calls, the first with no buffer to learn its length. The buffer
    // has one byte to spare, and going through c_str() drops the terminator and any padding.
    ULONG needed = 0;
    Check(lib3mf_object_getnameutf8(object, nullptr, 0, &needed), "name length");
    std::string name(needed + 1, '\0');
    Check(lib3mf_object_getnameutf8(object, name.data(), needed + 1, &needed), "name");
    named.name = name.c_str();
    DWORD vertexCount = 0, triangleCount = 0;
    Check(lib3mf_meshobject_getvertexcount(object, &vertexCount), "vertex count");
    Check(lib3mf_meshobject_gettrianglecount(object, &triangleCount), "triangle count");
    std::vector<MODELMESHVERTEX> vertices(vertexCount);
    std::vector<MODELMESHTRIANGLE> triangles(triangleCount);
    Check(lib3mf_meshobject_getvertices(object, vertices.data(), vertexCount, nullptr), "vertices");
    Check(lib3mf_meshobject_gettriangleindices(object, triangles.data(), triangleCount, nullptr),
          "triangles");
    // The triangles refer to vertices by position, so these are added first and in file order.
    for (const MODELMESHVERTEX& v : vertices) {
      named.mesh.AddVertex({v.m_fPosition[0], v.m_fPosition[1], v.m_fPosition[2]});
    }
    for (const MODELMESHTRIANGLE& t : triangles) {
      named.mesh.AddTriangle(t.m_nIndices[0], t.m_nIndices[1], t.m_nIndices[2]);
    }
    content.meshes.push_back(std::move(named));
    lib3mf_release(object);
  }
  lib3mf_release(objects);
  PLib3MFModelBuildItemIterator* items = nullptr;
  Check(lib3mf_model_getbuilditems(model, &items), "build items");
  while (lib3mf_builditemiterator_movenext(items, &more) == LIB3MF_OK && more) ++content.buildItems;
  lib3mf_release(items);
  lib3mf_release(model);
  return content;
}

std::vector<std::pair<std::string, std::string>> ReadZipEntries(const std::string& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive)
    throw std::runtime_error(path + ": not a zip archive (libzip error " + std::to_string(error) +
                             ")");
  std::vector<std::pair<std::string, std::string>> entries;
  std::string failure;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0) && failure.empty(); ++i) {
    zip_stat_t stat;
    zip_file_t* file = nullptr;
    // The entry is opened only if its stat succeeded; whichever call fails leaves its message in
    // the archive.
    if (zip_stat_index(archive, i, 0, &stat) != 0 || !(file = zip_fopen_index(archive, i, 0))) {
      failure = zip_strerror(archive);
      break;
    }
    std::string content(stat.size, '\0');
    const zip_int64_t read = zip_fread(file, content.data(), content.size());
    char extra;
    // Reading one byte past the end makes libzip check the entry's CRC.
    if (read != static_cast<zip_int64_t>(content.size()) || zip_fread(file, &extra, 1) != 0) {
      failure = std::string(stat.name) + ": " + zip_file_strerror(file);
    }
    zip_fclose(file);
    entries.emplace_back(stat.name, std::move(content));
  }
  // Closes the archive without writing anything, and comes before the throw so that a failed read
  // releases it too.
  zip_discard(archive);
  if (!failure.empty()) throw std::runtime_error(path + ": " + failure);
  return entries;
}

std::string Read3mfModelText(const std::string& path) {
  for (auto& [name, content] : ReadZipEntries(path)) {
    // The pair is a reference into the temporary vector, which lives until the loop ends, so the
    // text can be moved out.
    if (name == "3D/3dmodel.model") return std::move(content);
  }
  throw std::runtime_error(path + ": no 3D/3dmodel.model");
}

Mesh ReadBinaryStl(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  // An 80-byte header and a 4-byte count come before the triangles. A file that cannot be opened
  // yields no bytes and also ends here.
  if (bytes.size() < 84) throw std::runtime_error(path + ": too short for binary STL");
  uint32_t count = 0;
  std::memcpy(&count, bytes.data() + 80, 4);
  // Each triangle takes 50 bytes: a 12-byte normal, three 12-byte corners and 2 attribute bytes. A
  // cube of 12 triangles thus needs 684 bytes.
  if (bytes.size() != 84 + 50 * static_cast<size_t>(count)) {
    throw std::runtime_error(path + ": size does not match its triangle count");
  }
  Mesh mesh;
  std::map<std::tuple<float, float, float>, uint32_t> index;
  for (uint32_t t = 0; t < count; ++t) {
    Triangle triangle;
    for (int k = 0; k < 3; ++k) {
      float xyz[3];
      // Skips the stored normal: corner 2 of triangle 1 starts at byte 84 + 50 + 12 + 24 = 170.
      std::memcpy(xyz, bytes.data() + 84 + 50 * t + 12 + 12 * k, 12);
      // The 0 is a placeholder, replaced at once when the corner is new. Matching is exact,
      // without tolerance, so a cube's 36 corners become 8 vertices only if their floats agree.
      auto [at, added] = index.try_emplace({xyz[0], xyz[1], xyz[2]}, 0);
      if (added) at->second = mesh.AddVertex({xyz[0], xyz[1], xyz[2]});
      triangle[k] = at->second;
    }
    mesh.triangles.push_back(triangle);
  }
  return mesh;
}

}  // namespace testsupport
