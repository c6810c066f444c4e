/*
 * Chooses which section of an If group runs by scanning the block's command list each time, with
 * no stored jump targets. Both scans start after the current command, skip null and disabled
 * commands, and count nested If and End pairs so that inner groups are passed over. A false If
 * looks for a branch to enter, while an Else If or Else reached from above looks only for the
 * closing End.
 */
#include "flow/condition_commands.h"

#include "engine/platform/log.h"
#include "flow/flowchart.h"

namespace lk {

bool Condition::EvaluateCondition() const {
  if (variable.empty()) {
    log::Error(Describe() + ": no variable to compare", log::Channel::Flow);
    return false;
  }
  Flowchart* f = GetFlowchart();
  Variable* v = flow_detail::LookupVariable(f, variable, cache_);
  if (!v) {
    log::Error(Describe() + ": missing variable '" + variable + "'", log::Channel::Flow);
    return false;
  }
  // With no value set, the variable is compared with the default of its own type; a value that
  // cannot be read makes the condition false.
  VariableValue rhs = DefaultValue(v->type());
  if (value.hasValue && !value.Get(f, &rhs)) return false;
  std::string error;
  bool result = CompareValues(v->value(), compare, rhs, &error);
  if (!error.empty()) log::Error(Describe() + ": " + error, log::Channel::Flow);
  return result;
}

std::string Condition::GetSummary() const {
  if (variable.empty()) return "Error: No variable selected";
  return variable + " " + CompareOperatorText(compare) + " " +
         (value.hasValue ? value.ToString() : "default");
}

void Condition::Reflect(TypeBuilder<Condition>& t) {
  t.Field("variable", &Condition::variable)
      .Field("compare", &Condition::compare)
      .Field("value", &Condition::value);
}

// For the list If, A, If, End, Else, B, End, a false first If goes to depth 1 at index 2, back to
// 0 at index 3, and continues at index 5, just after the Else.
void Condition::ContinueAtNextBranch() {
  const Block* b = GetBlock();
  const int n = static_cast<int>(b->commands().size());
  int depth = 0;
  for (int i = CommandIndex() + 1; i < n; ++i) {
    Command* c = b->CommandAt(i);
    if (!c || !c->enabled()) continue;
    if (dynamic_cast<If*>(c)) {
      ++depth;
    } else if (dynamic_cast<End*>(c)) {
      if (depth == 0) {
        Continue(i + 1);
        return;
      }
      --depth;
    } else if (depth == 0) {
      if (auto* elseIf = dynamic_cast<ElseIf*>(c)) {
        if (elseIf->EvaluateCondition()) {
          // Continues past the Else If, not at it, because its own OnEnter would skip the section
          // just chosen.
          Continue(i + 1);
          return;
        }
      } else if (dynamic_cast<Else*>(c)) {
        Continue(i + 1);
        return;
      }
    }
  }
  log::Warning(Describe() + ": no matching End; the block ends here", log::Channel::Flow);
  Continue(n);
}

int IndexAfterMatchingEnd(const Command& from) {
  const Block* b = from.GetBlock();
  if (!b) return 0;
  const int n = static_cast<int>(b->commands().size());
  int depth = 0;
  for (int i = from.CommandIndex() + 1; i < n; ++i) {
    Command* c = b->CommandAt(i);
    if (!c || !c->enabled()) continue;
    if (dynamic_cast<If*>(c)) {
      ++depth;
    } else if (dynamic_cast<End*>(c)) {
      if (depth == 0) return i + 1;
      --depth;
    }
  }
  return n;
}

void If::OnEnter() {
  if (EvaluateCondition())
    Continue();
  else
    ContinueAtNextBranch();
}

// Reached by running off the end of the section above: that branch was taken, so skip the rest.
void ElseIf::OnEnter() {
  Continue(IndexAfterMatchingEnd(*this));
}
void Else::OnEnter() {
  Continue(IndexAfterMatchingEnd(*this));
}

}  // namespace lk
