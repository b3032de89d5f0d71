#include "testsupport/lib3mf_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include <Model/COM/NMR_DLLInterfaces.h>

#include "fileio/full_write.h"

namespace testsupport {

using namespace NMR;
using fileio::WriteFully;
using mesh::NamedMesh;
using mesh::SolidList;
using mesh::Triangle;
using mesh::Vec3;

namespace {

// A lib3mf object that is released when it goes out of scope.
class Handle {
 public:
  Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (object_) lib3mf_release(object_);
  }
  PLib3MFBase* get() const { return object_; }
  PLib3MFBase** out() { return &object_; }

 private:
  PLib3MFBase* object_ = nullptr;
};

// Where lib3mf's writer puts the file: fd, and the first error that writing met.
struct Sink {
  int fd;
  int error = 0;
};

// lib3mf's stream callbacks return 0 for success. They never report a failure to lib3mf: a
// failed callback ends lib3mf's export with an exception, its package writer then finishes the
// zip from its destructor, throws again, and the process ends. So a failure is only noted, and
// every later call succeeds at once and writes nothing.
extern "C" uint32_t WriteToSink(uint8_t* data, uint32_t size, void* user) {
  Sink& sink = *static_cast<Sink*>(user);
  if (sink.error != 0) return 0;
  sink.error = WriteFully(sink.fd, data, size);
  return 0;
}

extern "C" uint32_t SeekInSink(uint64_t position, void* user) {
  Sink& sink = *static_cast<Sink*>(user);
  if (sink.error != 0) return 0;
  if (lseek(sink.fd, static_cast<off_t>(position), SEEK_SET) < 0) {
    sink.error = errno;
    return 0;
  }
  return 0;
}

std::string Failure(const char* what, PLib3MFBase* object) {
  DWORD code = 0;
  LPCSTR message = nullptr;
  std::string text = what;
  if (object && lib3mf_getlasterror(object, &code, &message) == LIB3MF_OK && message) {
    text += ": ";
    text += message;
  }
  return text;
}

// 64-bit FNV-1a, to make identifiers out of a solid's bytes.
class Hash {
 public:
  explicit Hash(uint64_t seed) : value_(0xcbf29ce484222325u ^ seed) {}
  void Add(const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      value_ ^= static_cast<const uint8_t*>(data)[i];
      value_ *= 0x100000001b3u;
    }
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_;
};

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

struct SolidUuids {
  std::string object, item;
};

// The identifiers of the index-th solid, made from its name, index and mesh.
SolidUuids UuidsOf(size_t index, const std::string& name,
                   const std::vector<MODELMESHVERTEX>& vertices,
                   const std::vector<MODELMESHTRIANGLE>& triangles, Hash& build) {
  Hash high(1), low(2);
  for (Hash* hash : {&high, &low}) {
    const uint64_t number = index;
    hash->Add(&number, sizeof number);
    hash->Add(name.data(), name.size());
    hash->Add(vertices.data(), vertices.size() * sizeof(MODELMESHVERTEX));
    hash->Add(triangles.data(), triangles.size() * sizeof(MODELMESHTRIANGLE));
  }
  const uint64_t h = high.value(), l = low.value();
  build.Add(&h, sizeof h);
  build.Add(&l, sizeof l);
  return {MakeUuid(h, l), MakeUuid(h ^ 0x9e3779b97f4a7c15u, l * 0xff51afd7ed558ccdu + 1)};
}

std::string AddSolid(PLib3MFBase* model, size_t index, const NamedMesh& named,
                     std::vector<MODELMESHVERTEX>& vertices,
                     std::vector<MODELMESHTRIANGLE>& triangles, Hash& build) {
  if (std::string fault = mesh::CoordinateFault(named); !fault.empty()) return fault;
  Handle object;
  if (lib3mf_model_addmeshobject(model, object.out()) != LIB3MF_OK) {
    return Failure("a 3MF mesh object cannot be added", model);
  }
  vertices.clear();
  for (const Vec3& v : named.mesh.vertices) {
    vertices.push_back(
        {{static_cast<FLOAT>(v.x), static_cast<FLOAT>(v.y), static_cast<FLOAT>(v.z)}});
  }
  triangles.clear();
  for (const Triangle& t : named.mesh.triangles) triangles.push_back({{t[0], t[1], t[2]}});
  const SolidUuids uuids = UuidsOf(index, named.name, vertices, triangles, build);
  if (lib3mf_meshobject_setgeometry(object.get(), vertices.data(),
                                    static_cast<DWORD>(vertices.size()), triangles.data(),
                                    static_cast<DWORD>(triangles.size())) != LIB3MF_OK ||
      lib3mf_object_setnameutf8(object.get(), named.name.c_str()) != LIB3MF_OK ||
      lib3mf_object_setuuidutf8(object.get(), uuids.object.c_str()) != LIB3MF_OK) {
    return Failure("a 3MF mesh object cannot be filled", object.get());
  }
  Handle item;
  if (lib3mf_model_addbuilditem(model, object.get(), nullptr, item.out()) != LIB3MF_OK ||
      lib3mf_builditem_setuuidutf8(item.get(), uuids.item.c_str()) != LIB3MF_OK) {
    return Failure("a 3MF build item cannot be added", model);
  }
  return "";
}

std::string Write3mfModel(int fd, const SolidList& solids) {
  Handle model;
  if (lib3mf_createmodel(model.out()) != LIB3MF_OK) return "the 3MF model cannot be made";
  if (lib3mf_model_setunit(model.get(), MODELUNIT_MILLIMETER) != LIB3MF_OK) {
    return Failure("the 3MF unit cannot be set", model.get());
  }
  std::vector<MODELMESHVERTEX> vertices;
  std::vector<MODELMESHTRIANGLE> triangles;
  Hash build(3), buildLow(4);
  for (size_t i = 0; i < solids.count; ++i) {
    std::string failure = AddSolid(model.get(), i, solids.make(i), vertices, triangles, build);
    if (!failure.empty()) return failure;
  }
  const uint64_t count = solids.count, high = build.value();
  buildLow.Add(&count, sizeof count);
  buildLow.Add(&high, sizeof high);
  if (lib3mf_model_setbuilduuidutf8(model.get(), MakeUuid(high, buildLow.value()).c_str()) !=
      LIB3MF_OK) {
    return Failure("the 3MF build cannot be named", model.get());
  }
  Handle writer;
  if (lib3mf_model_querywriter(model.get(), "3mf", writer.out()) != LIB3MF_OK) {
    return Failure("the 3MF writer cannot be made", model.get());
  }
  Sink sink{fd};
  const LIB3MFRESULT result =
      lib3mf_writer_writetocallback(writer.get(), reinterpret_cast<void*>(&WriteToSink),
                                    reinterpret_cast<void*>(&SeekInSink), &sink);
  if (sink.error != 0) return std::strerror(sink.error);
  if (result != LIB3MF_OK) return Failure("the 3MF file cannot be written", writer.get());
  return "";
}

}  // namespace

std::string Write3mfWithLib3mf(int fd, const SolidList& solids) {
  // lib3mf reports most failures by its result codes, but some (of its zip stream, of memory)
  // escape as exceptions.
  try {
    return Write3mfModel(fd, solids);
  } catch (const std::exception& e) {
    return std::string("the 3MF file cannot be made: ") + e.what();
  } catch (...) {
    return "the 3MF file cannot be made";
  }
}

}  // namespace testsupport
