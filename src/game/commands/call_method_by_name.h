#pragma once
// Call Method By Name: sends a named message with one text argument to every component of a named scene
// object, now or after a delay; the block goes on at once either way.
#include <string>

#include "flow/bindable.h"
#include "flow/command.h"

namespace lk::game {

class CallMethodByName : public Command {
 public:
  Ref<GameObject> targetObject;  // filled on enter from targetObjectName
  std::string targetObjectName;
  StringData value;       // the argument, read when the message is sent
  StringData methodName;  // read when the message is sent
  float delay = 0;        // seconds of game time

  void OnEnter() override;
  std::string GetSummary() const override;
  /// Sends methodName(value) to every component of targetObject (components without it ignore it).
  virtual void CallTheMethod();

  static void Reflect(TypeBuilder<CallMethodByName>& t);
};

}  // namespace lk::game
