#pragma once
// Commands on scene objects: Set Active, Destroy, Set Sprite Order, Invoke Method, and Send Message
// (to flowcharts).
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "flow/bindable.h"
#include "flow/command.h"

namespace lk {

class Flowchart;

/// Activates or deactivates an object, then continues (a missing object is logged).
class SetActive : public Command {
 public:
  ObjectData targetGameObject;
  BooleanData activeState{true};

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<SetActive>& t);
};

/// Destroys an object at the end of the frame, then continues (the rest of the block still runs).
class DestroyCommand : public Command {
 public:
  ObjectData targetGameObject;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<DestroyCommand>& t);
};

/// Sets the sorting order of sprite renderers, then continues.
class SetSpriteOrder : public Command {
 public:
  std::vector<Ref<SpriteRenderer>> targetSprites;
  IntegerData orderInLayer;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<SetSpriteOrder>& t);
};

/// Sets a bool parameter of an animator, then continues.
class SetAnimatorBool : public Command {
 public:
  AnimatorData animator;
  StringData parameterName;
  BooleanData value{true};

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<SetAnimatorBool>& t);
};

/// Calls a method by name, with one string argument, on every component of an object that has it
/// (GameObject::SendMessage), then continues.
class InvokeMethod : public Command {
 public:
  ObjectData targetObject;
  StringData methodName;
  StringData argument;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<InvokeMethod>& t);
};

/// Which flowcharts a message goes to.
enum class MessageTarget { SameFlowchart, AllFlowcharts };
template <>
struct EnumNames<MessageTarget> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static std::vector<std::string> Names() { return {"same", "all"}; }
};

/// Sends a message to the Message Received handlers of this flowchart, of one given flowchart, or of every
/// active flowchart, then continues.
class SendMessageCommand : public Command {
 public:
  MessageTarget messageTarget = MessageTarget::SameFlowchart;
  /// When set, the one flowchart that receives the message (messageTarget is then ignored).
  Ref<Flowchart> targetFlowchart;
  StringData message;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<SendMessageCommand>& t);
};

}  // namespace lk
