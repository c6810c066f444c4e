// Loading, cloning and saving a flowchart's variables and blocks (the "variables" and "blocks" fields).
#include "engine/res/object_loader.h"
#include "flow/flowchart.h"

namespace lk {

// Flowchart names this struct as a friend, which lets these functions fill its private lists. It
// must stay outside the unnamed namespace, or the friend declaration would refer to a different
// type.
struct FlowchartIo {
  static bool LoadVariables(Flowchart& f, const Json& j, LoadContext& ctx);
  static bool LoadBlocks(Flowchart& f, const Json& j, LoadContext& ctx);
  static void CopyVariables(const Flowchart& s, Flowchart& d, CloneContext& ctx);
  static void CopyBlocks(const Flowchart& s, Flowchart& d, CloneContext& ctx);
  static Json SaveVariables(const Flowchart& f);
  static Json SaveBlocks(const Flowchart& f);
};

namespace {

// Writes a component as its type name plus one member per reflected field. "enabled" appears only
// when it is false, and fields that save as null are left out to keep the data short.
Json SaveComponent(const Component& c) {
  Json out = Json::object();
  out["type"] = c.Type() ? c.Type()->name : "?";
  if (!c.enabled()) out["enabled"] = false;
  if (c.Type())
    for (const auto& f : c.Type()->fields) {
      Json v = f.save(c);
      if (!v.is_null()) out[f.name] = std::move(v);
    }
  return out;
}

}  // namespace

// Adds the variables in list order and stops at the first error; those added before it stay in the
// flowchart, so a failed load leaves it partly filled.
bool FlowchartIo::LoadVariables(Flowchart& f, const Json& j, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of variables");
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& v = j[i];
    std::string where = "variable " + std::to_string(i);
    if (!v.is_object()) return ctx.Fail(where + ": expected {\"key\": ..., \"type\": ..., \"value\": ...}");
    if (!ctx.OnlyKeys(v, {"key", "type", "value"}, where)) return false;
    if (!v.contains("key") || !v["key"].is_string() || v["key"].get<std::string>().empty())
      return ctx.Fail(where + ": needs a \"key\"");
    const std::string key = v["key"].get<std::string>();
    where = "variable '" + key + "'";
    VariableType type;
    if (!v.contains("type") || !v["type"].is_string() ||
        !ParseVariableType(v["type"].get<std::string>(), &type))
      return ctx.Fail(where +
                      ": \"type\" must be one of boolean, integer, float, string, vector2, vector3, color, "
                      "object, transform, sprite, animator, clip");
    // This check is what permits the unchecked add below, and it makes a repeated key an error
    // even when both entries have the same type.
    if (f.GetVariable(key)) return ctx.Fail(where + " is declared twice");
    Variable* var = f.AddVariableUnchecked(key, type);
    // The declared type decides how the value is read: {"key": "lives", "type": "integer",
    // "value": 3} is loaded as an integer. Without "value" the variable keeps its type's default.
    if (v.contains("value")) {
      VariableValue value;
      if (!LoadValue(type, v["value"], value, ctx)) {
        ctx.error += " (in " + where + ")";
        return false;
      }
      var->SetValue(value);
    }
  }
  return true;
}

// Creates each block, then loads its handler and commands as components of the flowchart's own
// object and links them to the block. The first error ends the load, with the block and command
// position in the message; what was created until then remains.
bool FlowchartIo::LoadBlocks(Flowchart& f, const Json& j, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of blocks");
  GameObject* go = f.gameObject();
  // Loading a nested component can leave ctx.field pointing at one of that component's fields. The
  // name is kept here and put back so that errors about the block list name the right field.
  const std::string field = ctx.field;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& bj = j[i];
    ctx.field = field;
    if (!bj.is_object()) return ctx.Fail("block " + std::to_string(i) + ": expected an object");
    if (!ctx.OnlyKeys(bj, {"name", "description", "handler", "commands"}, "block " + std::to_string(i)))
      return false;
    if (!bj.contains("name") || !bj["name"].is_string() || bj["name"].get<std::string>().empty())
      return ctx.Fail("block " + std::to_string(i) + ": needs a \"name\"");
    const std::string name = bj["name"].get<std::string>();
    // With the empty name ruled out above, this also guarantees that CreateBlock returns a block,
    // so its result is used without a null check.
    if (f.FindBlock(name)) return ctx.Fail("block '" + name + "' is declared twice");
    Block* block = f.CreateBlock(name);
    if (bj.contains("description")) {
      if (!bj["description"].is_string())
        return ctx.Fail("block '" + name + "': \"description\" must be a string");
      block->SetDescription(bj["description"].get<std::string>());
    }
    if (bj.contains("handler") && !bj["handler"].is_null()) {
      Component* c = LoadComponentInto(go, bj["handler"], ctx);
      if (!c) {
        ctx.error += " (in block '" + name + "', handler)";
        return false;
      }
      // Any component type can be loaded here, so whether it is a handler is known only after it
      // has been created.
      auto* h = dynamic_cast<EventHandler*>(c);
      if (!h) {
        ctx.field = field;
        return ctx.Fail("block '" + name + "': \"" + c->Type()->name + "\" is not an event handler");
      }
      block->SetHandler(h);
    }
    if (bj.contains("commands")) {
      const Json& cj = bj["commands"];
      if (!cj.is_array()) return ctx.Fail("block '" + name + "': \"commands\" must be a list");
      for (size_t k = 0; k < cj.size(); ++k) {
        ctx.field = field;
        const std::string at = " (in block '" + name + "', command " + std::to_string(k) + ")";
        Component* c = LoadComponentInto(go, cj[k], ctx);
        if (!c) {
          ctx.error += at;
          return false;
        }
        auto* cmd = dynamic_cast<Command*>(c);
        if (!cmd) {
          ctx.field = field;
          // Fail has to come first, since the position is then appended to the error text it sets.
          ctx.Fail("\"" + c->Type()->name + "\" is not a command");
          ctx.error += at;
          return false;
        }
        // Appended directly to the list; the indices are brought up to date once per block, after
        // the last command.
        block->commands_.push_back(Ref<Command>(cmd));
      }
    }
    block->RefreshIndices();
  }
  ctx.field = field;
  return true;
}

void FlowchartIo::CopyVariables(const Flowchart& s, Flowchart& d, CloneContext& ctx) {
  // The list and the index are cleared together because the index holds raw pointers to the
  // variables owned by the list.
  d.variables_.clear();
  d.variableIndex_.clear();
  for (const auto& v : s.variables_)
    d.AddVariableUnchecked(v->key(), v->type())->SetValue(CopyValue(v->value(), ctx));
}

void FlowchartIo::CopyBlocks(const Flowchart& s, Flowchart& d, CloneContext& ctx) {
  // Commands and handlers are components of the copied object, copied on their own; the copy's blocks
  // only have to point at those copies.
  d.blocks_.clear();
  // Block order is kept, and so is command order, apart from commands that were destroyed or have
  // no copy, which are dropped.
  for (const auto& sb : s.blocks_) {
    Block* nb = d.CreateBlock(sb->name());
    nb->SetDescription(sb->description());
    for (const auto& ref : sb->commands()) {
      Command* sc = ref.Get();
      auto* dc = sc ? dynamic_cast<Command*>(ctx.Remap(sc)) : nullptr;
      // Getting the same pointer back means the command was not copied. Linking it anyway would
      // make the new block run a command that belongs to the source.
      if (dc && dc != sc) nb->commands_.push_back(Ref<Command>(dc));
    }
    if (EventHandler* sh = sb->handler()) {
      auto* dh = dynamic_cast<EventHandler*>(ctx.Remap(sh));
      if (dh && dh != sh) nb->SetHandler(dh);
    }
    nb->RefreshIndices();
  }
}

// Saves the values held now, not those first loaded, so saving during play records the changed
// state.
Json FlowchartIo::SaveVariables(const Flowchart& f) {
  Json out = Json::array();
  for (const auto& v : f.variables_)
    out.push_back(
        {{"key", v->key()}, {"type", VariableTypeName(v->type())}, {"value", SaveValue(v->value())}});
  return out;
}

Json FlowchartIo::SaveBlocks(const Flowchart& f) {
  Json out = Json::array();
  for (const auto& b : f.blocks_) {
    Json bj = {{"name", b->name()}};
    if (!b->description().empty()) bj["description"] = b->description();
    if (EventHandler* h = b->handler()) bj["handler"] = SaveComponent(*h);
    Json commands = Json::array();
    // Destroyed commands are skipped, so later ones move up: if command 1 of 0, 1, 2 is gone, the
    // old command 2 is saved at position 1.
    for (const auto& c : b->commands())
      if (c) commands.push_back(SaveComponent(*c));
    bj["commands"] = std::move(commands);
    out.push_back(std::move(bj));
  }
  return out;
}

// Ties each custom field to its load, copy and save functions, which must agree on one format.
// StartBlock is registered by name so that scene data can call it.
void Flowchart::Reflect(TypeBuilder<Flowchart>& t) {
  t.Custom("variables", &FlowchartIo::LoadVariables, &FlowchartIo::CopyVariables, &FlowchartIo::SaveVariables)
      .Custom("blocks", &FlowchartIo::LoadBlocks, &FlowchartIo::CopyBlocks, &FlowchartIo::SaveBlocks)
      .Method("StartBlock", &Flowchart::StartBlock);
}

}  // namespace lk
