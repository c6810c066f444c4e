#pragma once
// If / Else If / Else / End: run a section of a block when a variable compares true with a value or with
// another variable ({"var": "Key"}).
//
// If evaluates its condition; when false it walks forward at its own nesting depth and runs the section
// after the first Else If whose condition holds, or after the Else, or goes on after the End. An Else If
// or Else reached by running off the end of a section skips to after its End.
#include <string>

#include "flow/bindable.h"
#include "flow/command.h"
#include "flow/variable.h"

namespace lk {

/// The condition shared by If and Else If.
class Condition : public Command {
 public:
  /// Key of the variable on the left.
  std::string variable;
  CompareOperator compare = CompareOperator::Equals;
  /// The value on the right; a literal of the variable's type, or another variable.
  AnyData value;

  /// True when the condition holds; false (logged) when the variable is missing or cannot be compared.
  bool EvaluateCondition() const;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<Condition>& t);

 protected:
  /// Goes on after the first later branch that applies (see above), or after the End.
  void ContinueAtNextBranch();

 private:
  mutable flow_detail::BindingCache cache_;
};

class If : public Condition {
 public:
  void OnEnter() override;
  bool OpensBlock() const override { return true; }
  static void Reflect(TypeBuilder<If>& t) { t.Base<Condition>(); }
};

class ElseIf : public Condition {
 public:
  void OnEnter() override;
  bool OpensBlock() const override { return true; }
  bool ClosesBlock() const override { return true; }
  static void Reflect(TypeBuilder<ElseIf>& t) { t.Base<Condition>(); }
};

class Else : public Command {
 public:
  void OnEnter() override;
  bool OpensBlock() const override { return true; }
  bool ClosesBlock() const override { return true; }
};

class End : public Command {
 public:
  void OnEnter() override { Continue(); }
  bool ClosesBlock() const override { return true; }
};

/// The index after the End that closes the section holding command `from` (the block's size when none).
int IndexAfterMatchingEnd(const Command& from);

}  // namespace lk
