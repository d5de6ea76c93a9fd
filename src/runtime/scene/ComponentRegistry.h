#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/objects/Binding.h"
#include "runtime/objects/Component.h"
#include "runtime/scene/FieldRange.h"
#include "runtime/scene/FieldValue.h"
#include "runtime/objects/StateHash.h"
#include "runtime/base/Vec.h"

namespace dtd {

struct AnimClip;
enum class EaseKind : int;
enum class LoopKind : unsigned char;

// Scene data values → runtime structs, checked as FieldValue checks. A value of the wrong shape throws, and the
// loader names the field.
void from_json(const nlohmann::json& j, Vec2& v);
void from_json(const nlohmann::json& j, Vec3& v);
void from_json(const nlohmann::json& j, Color& c);
void from_json(const nlohmann::json& j, Binding& b);
void from_json(const nlohmann::json& j, AnimClip& c);
void from_json(const nlohmann::json& j, EaseKind& e);
void from_json(const nlohmann::json& j, LoopKind& l);

/// Component types that scene data can name, with their fields.
class ComponentRegistry {
 public:
  using Setter = std::function<void(Component&, const nlohmann::json&)>;
  /// Feeds one field of a component to a state hash.
  using Hasher = std::function<void(const Component&, StateHash&)>;
  struct Type {
    std::function<std::unique_ptr<Component>()> make;
    std::map<std::string, Setter, std::less<>> fields;
    std::map<std::string, Hasher, std::less<>> hashed;  ///< every field's hasher, under the same name
  };

  /// Declares the fields of one type, each one a public member under the same name.
  template <class T>
  class Fields {
   public:
    explicit Fields(Type& t) : type_(t) {}
    /// A member of T or of one of its bases; its numbers must also lie in range.
    template <class M, class B>
    Fields& field(const char* name, M B::*member, FieldRange range = {}) {
      static_assert(std::is_base_of_v<B, T>);
      type_.fields[name] = [member, range](Component& c, const nlohmann::json& j) {
        readValue(j, static_cast<T&>(c).*member, range);
      };
      type_.hashed[name] = [member](const Component& c, StateHash& h) { feed(h, static_cast<const T&>(c).*member); };
      return *this;
    }

   private:
    Type& type_;
  };

  /// Registers T under its own type name (T::kType); the returned object declares its fields.
  template <class T>
  Fields<T> add() {
    Type& t = types_[std::string(T::kType)];
    t.make = [] { return Component::make<T>(); };
    return Fields<T>(t);
  }
  const Type* find(std::string_view name) const {
    const auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Type, std::less<>> types_;
};

}  // namespace dtd
