#pragma once
// A flowchart: typed variables by key and named blocks of commands, on one scene object.
//
// Variables: a missing key or a value of the wrong type is logged on the flow channel; a getter then
// returns the type's default and a setter changes nothing.
// Blocks: ExecuteBlock starts a block at its first command (or a given index). Starting a block that is
// already running logs a warning and changes nothing: the run in progress is not restarted. A flowchart
// whose object is deactivated or destroyed stops its blocks (waiting commands get OnStopExecuting).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "flow/block.h"
#include "flow/command.h"
#include "flow/event_handler.h"
#include "flow/variable.h"

namespace lk {

class Flowchart : public Component {
 public:
  Flowchart();
  ~Flowchart() override;

  // ---- variables ----
  /// Adds a variable with the type's default value; an existing key of the same type is returned as it
  /// is; a key taken by another type, or an empty key, gives nullptr (logged).
  Variable* AddVariable(const std::string& key, VariableType type);
  /// Adds a variable holding initial (or sets an existing one of the same type).
  Variable* AddVariable(const std::string& key, const VariableValue& initial);
  /// The variable with key, or nullptr (quietly; for code that probes).
  Variable* GetVariable(const std::string& key) const;
  /// True when a variable has that key.
  bool HasVariable(const std::string& key) const { return GetVariable(key) != nullptr; }
  /// Every variable in the order they were declared.
  const std::vector<std::unique_ptr<Variable>>& variables() const { return variables_; }
  /// The value of key when it holds the type, else nullptr (logged).
  const VariableValue* GetValue(const std::string& key, VariableType type) const;
  /// Sets key to value when it holds value's type; false (logged, nothing changed) otherwise.
  bool SetValue(const std::string& key, const VariableValue& value);

  /// The boolean variable's value (the default when missing or of another type, logged).
  bool GetBooleanVariable(const std::string& key) const;
  /// Sets the boolean variable (nothing changes when missing or of another type, logged).
  void SetBooleanVariable(const std::string& key, bool value);
  /// The integer variable's value (the default when missing or of another type, logged).
  int GetIntegerVariable(const std::string& key) const;
  /// Sets the integer variable (nothing changes when missing or of another type, logged).
  void SetIntegerVariable(const std::string& key, int value);
  /// The float variable's value (the default when missing or of another type, logged).
  float GetFloatVariable(const std::string& key) const;
  /// Sets the float variable (nothing changes when missing or of another type, logged).
  void SetFloatVariable(const std::string& key, float value);
  /// The string variable's value (the default when missing or of another type, logged).
  std::string GetStringVariable(const std::string& key) const;
  /// Sets the string variable (nothing changes when missing or of another type, logged).
  void SetStringVariable(const std::string& key, const std::string& value);
  /// The vector2 variable's value (the default when missing or of another type, logged).
  Vec2 GetVector2Variable(const std::string& key) const;
  /// Sets the vector2 variable (nothing changes when missing or of another type, logged).
  void SetVector2Variable(const std::string& key, Vec2 value);
  /// The vector3 variable's value (the default when missing or of another type, logged).
  Vec3 GetVector3Variable(const std::string& key) const;
  /// Sets the vector3 variable (nothing changes when missing or of another type, logged).
  void SetVector3Variable(const std::string& key, Vec3 value);
  /// The colour variable's value (the default when missing or of another type, logged).
  Color GetColorVariable(const std::string& key) const;
  /// Sets the colour variable (nothing changes when missing or of another type, logged).
  void SetColorVariable(const std::string& key, Color value);
  /// The object variable's target, or nullptr.
  GameObject* GetObjectVariable(const std::string& key) const;
  /// Sets the object variable (nothing changes when missing or of another type, logged).
  void SetObjectVariable(const std::string& key, GameObject* value);
  /// The transform variable's value (the default when missing or of another type, logged).
  Transform* GetTransformVariable(const std::string& key) const;
  /// Sets the transform variable (nothing changes when missing or of another type, logged).
  void SetTransformVariable(const std::string& key, Transform* value);
  /// The sprite variable's value (the default when missing or of another type, logged).
  std::shared_ptr<Sprite> GetSpriteVariable(const std::string& key) const;
  /// Sets the sprite variable (nothing changes when missing or of another type, logged).
  void SetSpriteVariable(const std::string& key, std::shared_ptr<Sprite> value);
  /// The animator held by the variable, or nullptr.
  Animator* GetAnimatorVariable(const std::string& key) const;
  /// Sets the animator variable (nothing changes when missing or of another type, logged).
  void SetAnimatorVariable(const std::string& key, Animator* animator);
  /// The clip variable's value (the default when missing or of another type, logged).
  std::shared_ptr<AudioClip> GetClipVariable(const std::string& key) const;
  /// Sets the clip variable (nothing changes when missing or of another type, logged).
  void SetClipVariable(const std::string& key, std::shared_ptr<AudioClip> value);

  /// Changes whenever variables are added (bindings cache their lookups against it).
  uint64_t VariablesStamp() const { return variablesStamp_; }

  // ---- blocks ----
  /// Adds an empty block (for flowcharts built in code); nullptr (logged) when the name is taken or empty.
  Block* CreateBlock(const std::string& name);
  /// Adds a command of type T to this object and appends it to block.
  template <class T>
  T* AddCommand(Block* block) {
    T* c = gameObject()->AddComponent<T>();
    if (c && block) block->AddCommand(c);
    return c;
  }
  /// Adds an event handler of type T to this object as the handler of block.
  template <class T>
  T* AddHandler(Block* block) {
    T* h = gameObject()->AddComponent<T>();
    if (h && block) block->SetHandler(h);
    return h;
  }
  /// The block with that name, or nullptr (quietly).
  Block* FindBlock(const std::string& name) const;
  /// Every block in order.
  const std::vector<std::unique_ptr<Block>>& blocks() const { return blocks_; }

  /// Starts the named block at startIndex; onComplete runs when that run ends (finished or stopped).
  /// False (logged) when there is no such block, it is running already, or the flowchart is inactive.
  bool ExecuteBlock(const std::string& name, int startIndex = 0, std::function<void()> onComplete = {});
  /// Starts a block of this flowchart (see above).
  bool ExecuteBlock(Block* block, int startIndex = 0, std::function<void()> onComplete = {});
  /// Starts the named block from its first command: the by-name method scene data calls (a gesture's
  /// event, a button) to run a block of a level's flowchart.
  void StartBlock(const std::string& name) { ExecuteBlock(name); }
  /// True when any block is running or waiting.
  bool HasExecutingBlocks() const;
  /// True when the named block is running or waiting.
  bool IsBlockRunning(const std::string& name) const;
  /// The running blocks.
  std::vector<Block*> GetExecutingBlocks() const;
  /// Stops the named block if it runs.
  void StopBlock(const std::string& name);
  /// Stops a block of this flowchart if it runs.
  void StopBlock(Block* block);
  /// Stops every running block.
  void StopAllBlocks();

  // ---- messages ----
  /// Starts every block of this flowchart whose handler waits for that message; returns how many.
  int ReceiveMessage(const std::string& message);
  /// Sends a message to every active flowchart; returns how many blocks it started.
  static int BroadcastMessage(const std::string& message);
  /// Every enabled flowchart on an active object, in the order they were enabled.
  static std::vector<Flowchart*> All();

  // ---- checks ----
  /// Problems a level author should fix: command summaries that start with "Error:", duplicate block
  /// names, bindings to missing variables or of the wrong type, handlers without a block.
  std::vector<std::string> Validate() const;

  /// A text listing of the variables and blocks with each command's display name and summary, indented
  /// by If/End nesting (for the level linter).
  std::string Listing() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Flowchart>& t);

 private:
  friend struct FlowchartIo;
  Variable* AddVariableUnchecked(const std::string& key, VariableType type);
  void LogVariableProblem(const std::string& key, VariableType wanted, const char* what) const;

  std::vector<std::unique_ptr<Variable>> variables_;
  std::unordered_map<std::string, Variable*> variableIndex_;
  uint64_t variablesStamp_ = 0;
  std::vector<std::unique_ptr<Block>> blocks_;
  bool registered_ = false;
};

}  // namespace lk
