/*
 * Gives the flow tests a command with a scripted ending. Its tag goes into one trace shared by the
 * whole process before the command ends, so commands run next are recorded after it. A waiting
 * probe returns without a call, leaving it to the test to continue or stop it.
 */
#include "unit/flow/flow_fixture.h"

namespace lk {

// The names stand in the order of Mode's enumerators; change both together.
template <>
struct EnumNames<test::Probe::Mode> {
  static constexpr bool kHasNames = true;
  static std::vector<std::string> Names() { return {"continue", "jump", "stop", "wait"}; }
};

namespace test {

std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

void Probe::OnEnter() {
  ++entered;
  Trace().push_back(tag);
  switch (mode) {
    case Mode::Continue:
      Continue();
      break;
    case Mode::Jump:
      Continue(jumpTo);
      break;
    case Mode::Stop:
      StopParentBlock();
      break;
    case Mode::Wait:
      break;
  }
}

void Probe::OnStopExecuting() {
  ++stopped;
  Trace().push_back(tag + ":stopped");
}

void Probe::Reflect(TypeBuilder<Probe>& t) {
  t.Field("tag", &Probe::tag).Field("mode", &Probe::mode).Field("jumpTo", &Probe::jumpTo);
}

void RegisterTestTypes() {
  RegisterFlowTypes();
  RegisterCommand<Probe>("TestProbe", "Test", "Probe", "Records that it ran.");
}

}  // namespace test
}  // namespace lk
