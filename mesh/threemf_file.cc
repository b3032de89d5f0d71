#include "mesh/threemf_file.h"

#include <vector>

#include <Model/COM/NMR_DLLInterfaces.h>

namespace mesh {

using namespace NMR;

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

}  // namespace

std::string Write3mf(const std::string& path, const SolidList& solids) {
  Handle model;
  if (lib3mf_createmodel(model.out()) != LIB3MF_OK) return "the 3MF model cannot be made";
  if (lib3mf_model_setunit(model.get(), MODELUNIT_MILLIMETER) != LIB3MF_OK) {
    return Failure("the 3MF unit cannot be set", model.get());
  }
  std::vector<MODELMESHVERTEX> vertices;
  std::vector<MODELMESHTRIANGLE> triangles;
  for (size_t i = 0; i < solids.count; ++i) {
    const NamedMesh named = solids.make(i);
    Handle object;
    if (lib3mf_model_addmeshobject(model.get(), object.out()) != LIB3MF_OK) {
      return Failure("a 3MF mesh object cannot be added", model.get());
    }
    vertices.clear();
    for (const Vec3& v : named.mesh.vertices) {
      vertices.push_back(
          {{static_cast<FLOAT>(v.x), static_cast<FLOAT>(v.y), static_cast<FLOAT>(v.z)}});
    }
    triangles.clear();
    for (const Triangle& t : named.mesh.triangles) triangles.push_back({{t[0], t[1], t[2]}});
    if (lib3mf_meshobject_setgeometry(object.get(), vertices.data(),
                                      static_cast<DWORD>(vertices.size()), triangles.data(),
                                      static_cast<DWORD>(triangles.size())) != LIB3MF_OK ||
        lib3mf_object_setnameutf8(object.get(), named.name.c_str()) != LIB3MF_OK) {
      return Failure("a 3MF mesh object cannot be filled", object.get());
    }
    Handle item;
    if (lib3mf_model_addbuilditem(model.get(), object.get(), nullptr, item.out()) != LIB3MF_OK) {
      return Failure("a 3MF build item cannot be added", model.get());
    }
  }
  Handle writer;
  if (lib3mf_model_querywriter(model.get(), "3mf", writer.out()) != LIB3MF_OK) {
    return Failure("the 3MF writer cannot be made", model.get());
  }
  if (lib3mf_writer_writetofileutf8(writer.get(), path.c_str()) != LIB3MF_OK) {
    return Failure("the 3MF file cannot be written", writer.get());
  }
  return "";
}

}  // namespace mesh
