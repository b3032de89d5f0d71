#include "mesh/threemf_file.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace mesh {

namespace {

constexpr std::string_view ContentTypes =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
    "\t<Default Extension=\"model\" "
    "ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\" />\n"
    "\t<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\" />\n"
    "</Types>\n";

constexpr std::string_view Relationships =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
    "\t<Relationship Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\" "
    "Target=\"/3D/3dmodel.model\" Id=\"rel0\" />\n"
    "</Relationships>\n";

constexpr std::string_view ModelStart =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<model xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\" "
    "unit=\"millimeter\" xml:lang=\"en-US\" "
    "xmlns:m=\"http://schemas.microsoft.com/3dmanufacturing/material/2015/02\" "
    "xmlns:p=\"http://schemas.microsoft.com/3dmanufacturing/production/2015/06\" "
    "xmlns:b=\"http://schemas.microsoft.com/3dmanufacturing/beamlattice/2017/02\" "
    "xmlns:s=\"http://schemas.microsoft.com/3dmanufacturing/slice/2015/07\">\n"
    "\t<resources>\n";

// 64-bit FNV-1a, to make identifiers out of a solid's bytes.
class Fnv {
 public:
  explicit Fnv(uint64_t seed) : value_(0xcbf29ce484222325u ^ seed) {}
  void Add(const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) Add(static_cast<const uint8_t*>(data)[i]);
  }
  void Add(uint8_t byte) { value_ = (value_ ^ byte) * 0x100000001b3u; }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_;
};

// Adds the same bytes to two hashes in one pass.
void AddToBoth(Fnv& a, Fnv& b, const void* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    const uint8_t byte = static_cast<const uint8_t*>(data)[i];
    a.Add(byte);
    b.Add(byte);
  }
}

// A UUID of the random kind (version 4) whose 122 free bits are taken from high and low.
std::string MakeUuid(uint64_t high, uint64_t low) {
  high = (high & ~uint64_t{0xf000}) | 0x4000;
  low = (low & ~(uint64_t{3} << 62)) | (uint64_t{2} << 62);
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>(high >> 16 & 0xffff), static_cast<unsigned>(high & 0xffff),
                static_cast<unsigned>(low >> 48),
                static_cast<unsigned long long>(low & 0xffffffffffffu));
  return text;
}

// The model's text, gathered and handed to the package's entry some ten kilobytes at a time.
class ModelText {
 public:
  explicit ModelText(ZipWriter& zip) : zip_(zip) {}
  ModelText(const ModelText&) = delete;
  ModelText& operator=(const ModelText&) = delete;

  // Room for one line of at most MaxLine characters, to be ended with Done.
  char* Line() { return text_.data() + used_; }
  void Done(char* end) {
    used_ = static_cast<size_t>(end - text_.data());
    if (used_ >= Capacity) Flush();
  }
  void Put(std::string_view text) {
    if (text.size() > MaxLine) {
      Flush();
      zip_.Append(text);
      return;
    }
    Done(std::copy(text.begin(), text.end(), Line()));
  }
  void Flush() {
    zip_.Append(std::string_view(text_.data(), used_));
    used_ = 0;
  }
  // Whether a write has failed, after which the rest is not worth making.
  bool failed() const { return zip_.error() != 0; }
  static constexpr size_t MaxLine = 256;

 private:
  static constexpr size_t Capacity = 16 << 10;
  ZipWriter& zip_;
  std::vector<char> text_ = std::vector<char>(Capacity + MaxLine);
  size_t used_ = 0;
};

char* Put(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

char* PutNumber(char* out, uint64_t n) { return std::to_chars(out, out + 20, n).ptr; }

// A coordinate in the text that this system's 3MF files have always had: its millionths,
// counted in single precision and cut toward zero, with six decimals; zero as "0".
char* PutCoordinate(char* out, float value) {
  int64_t n = static_cast<int64_t>(value * 1e6f);
  if (n < 0) n = -n;
  if (n == 0) {
    *out++ = '0';
    return out;
  }
  if (value < 0) *out++ = '-';
  out = PutNumber(out, static_cast<uint64_t>(n / 1000000));
  *out++ = '.';
  // The six decimals, two at a time.
  static constexpr char Pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  uint32_t fraction = static_cast<uint32_t>(n % 1000000);
  for (int pair = 2; pair >= 0; --pair, fraction /= 100) {
    std::memcpy(out + 2 * pair, Pairs + 2 * (fraction % 100), 2);
  }
  return out + 6;
}

std::string EscapedXml(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '"':
        escaped += "&quot;";
        break;
      case '&':
        escaped += "&amp;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

struct SolidUuids {
  uint64_t high, low;
  std::string object, item;
};

// The identifiers of the index-th solid, made from its name, index and mesh as single
// precision coordinates and vertex numbers.
SolidUuids UuidsOf(size_t index, const NamedMesh& named, const std::vector<float>& coordinates) {
  Fnv high(1), low(2);
  const uint64_t number = index;
  AddToBoth(high, low, &number, sizeof number);
  AddToBoth(high, low, named.name.data(), named.name.size());
  AddToBoth(high, low, coordinates.data(), coordinates.size() * sizeof(float));
  AddToBoth(high, low, named.mesh.triangles.data(), named.mesh.triangles.size() * sizeof(Triangle));
  const uint64_t h = high.value(), l = low.value();
  return {h, l, MakeUuid(h, l), MakeUuid(h ^ 0x9e3779b97f4a7c15u, l * 0xff51afd7ed558ccdu + 1)};
}

void PutMesh(ModelText& model, const std::vector<float>& coordinates,
             const std::vector<Triangle>& triangles) {
  model.Put("\t\t\t<mesh>\n\t\t\t\t<vertices>\n");
  for (size_t i = 0; i < coordinates.size(); i += 3) {
    char* out = Put(model.Line(), "\t\t\t\t\t<vertex x=\"");
    out = Put(PutCoordinate(out, coordinates[i]), "\" y=\"");
    out = Put(PutCoordinate(out, coordinates[i + 1]), "\" z=\"");
    model.Done(Put(PutCoordinate(out, coordinates[i + 2]), "\" />\n"));
  }
  model.Put("\t\t\t\t</vertices>\n\t\t\t\t<triangles>\n");
  for (const Triangle& t : triangles) {
    char* out = Put(model.Line(), "\t\t\t\t\t<triangle v1=\"");
    out = Put(PutNumber(out, t[0]), "\" v2=\"");
    out = Put(PutNumber(out, t[1]), "\" v3=\"");
    model.Done(Put(PutNumber(out, t[2]), "\" />\n"));
  }
  model.Put("\t\t\t\t</triangles>\n\t\t\t</mesh>\n");
}

// Writes the model's objects, then its build; returns what went wrong, if anything did.
std::string PutModel(ModelText& model, const SolidList& solids) {
  model.Put(ModelStart);
  std::vector<float> coordinates;
  std::vector<std::string> items;
  Fnv build(3);
  for (size_t i = 0; i < solids.count && !model.failed(); ++i) {
    const NamedMesh named = solids.make(i);
    if (std::string fault = CoordinateFault(named); !fault.empty()) return fault;
    coordinates.clear();
    for (const Vec3& v : named.mesh.vertices) {
      coordinates.insert(coordinates.end(), {static_cast<float>(v.x), static_cast<float>(v.y),
                                             static_cast<float>(v.z)});
    }
    SolidUuids uuids = UuidsOf(i, named, coordinates);
    build.Add(&uuids.high, sizeof uuids.high);
    build.Add(&uuids.low, sizeof uuids.low);
    model.Put("\t\t<object id=\"" + std::to_string(i + 1) + "\" name=\"" + EscapedXml(named.name) +
              "\" type=\"model\" p:UUID=\"" + uuids.object + "\">\n");
    PutMesh(model, coordinates, named.mesh.triangles);
    model.Put("\t\t</object>\n");
    items.push_back(std::move(uuids.item));
  }
  // The build's identifier: the first half from the solids', the second from their count and
  // the first half.
  Fnv second(4);
  const uint64_t count = solids.count, first = build.value();
  second.Add(&count, sizeof count);
  second.Add(&first, sizeof first);
  model.Put("\t</resources>\n\t<build p:UUID=\"" + MakeUuid(first, second.value()) + "\">\n");
  for (size_t i = 0; i < items.size(); ++i) {
    model.Put("\t\t<item objectid=\"" + std::to_string(i + 1) + "\" p:UUID=\"" + items[i] +
              "\" />\n");
  }
  model.Put("\t</build>\n</model>\n");
  return "";
}

}  // namespace

std::string Write3mf(const ByteSink& sink, const SolidList& solids) {
  ZipWriter zip(sink);
  zip.Add("[Content_Types].xml", ContentTypes);
  zip.Add("_rels/.rels", Relationships);
  zip.Begin("3D/3dmodel.model");
  {
    ModelText model(zip);
    if (std::string fault = PutModel(model, solids); !fault.empty()) return fault;
    model.Flush();
  }
  zip.End();
  if (const int error = zip.Finish()) return std::strerror(error);
  return "";
}

}  // namespace mesh
