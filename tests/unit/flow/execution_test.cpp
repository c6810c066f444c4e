// The block executor: the three ways a command ends, waiting, stopping, restarts and runaway loops.
#include "unit/flow/flow_fixture.h"

namespace lk::test {
namespace {

using Mode = Probe::Mode;

TEST_F(FlowTest, CommandsContinueJumpOrStopTheirBlock) {
  // a continues, b jumps to 3 (skipping c), d stops the block before e.
  Block* b = fc->CreateBlock("Main");
  AddProbe(b, "a");
  // Jump targets are command indices counted from 0, so 3 is d.
  AddProbe(b, "b", Mode::Jump, 3);
  AddProbe(b, "c");
  AddProbe(b, "d", Mode::Stop);
  AddProbe(b, "e");
  // Commands that do not wait run to the end inside this call; no frame is needed.
  EXPECT_TRUE(fc->ExecuteBlock("Main"));
  EXPECT_EQ(Trace(), T({"a", "b", "d"}));
  EXPECT_FALSE(b->IsRunning());
  EXPECT_FALSE(fc->HasExecutingBlocks());
  // Counts runs of the block, not its commands.
  EXPECT_EQ(b->ExecutionCount(), 1);
}

TEST_F(FlowTest, JumpToTheBlockSizeEndsTheBlockAndOutsideItStopsWithAnError) {
  Block* b = fc->CreateBlock("Main");
  // The block has two commands, so 2 is one past the last: a normal end that skips b and still
  // calls the completion callback.
  AddProbe(b, "a", Mode::Jump, 2);
  AddProbe(b, "b");
  bool done = false;
  fc->ExecuteBlock(b, 0, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(Trace(), T({"a"}));

  Trace().clear();
  // 7 lies beyond the end index 2, so this run is stopped and logged as an error instead of ending
  // normally.
  static_cast<Probe*>(b->CommandAt(0))->jumpTo = 7;
  fc->ExecuteBlock(b);
  EXPECT_FALSE(b->IsRunning());
  EXPECT_TRUE(log::Contains("outside the block"));
}

TEST_F(FlowTest, AWaitingCommandHoldsItsBlockUntilItContinues) {
  Block* b = fc->CreateBlock("Main");
  AddProbe(b, "a");
  Probe* w = AddProbe(b, "w", Mode::Wait);
  AddProbe(b, "c");
  fc->ExecuteBlock("Main");
  EXPECT_EQ(Trace(), T({"a", "w"}));
  EXPECT_TRUE(fc->IsBlockRunning("Main"));
  EXPECT_EQ(b->ActiveCommandIndex(), 1);
  EXPECT_TRUE(w->IsExecuting());
  Frames(3);
  EXPECT_EQ(Trace().size(), 2u);  // nothing polls it

  // The block resumes inside this call, so c has already run when it returns.
  w->Continue();
  EXPECT_EQ(Trace(), T({"a", "w", "c"}));
  EXPECT_FALSE(b->IsRunning());
  EXPECT_FALSE(w->IsExecuting());
}

TEST_F(FlowTest, LateOrRepeatedContinuesAreIgnored) {
  Block* b = fc->CreateBlock("Main");
  Probe* w = AddProbe(b, "w", Mode::Wait);
  AddProbe(b, "c", Mode::Wait);
  fc->ExecuteBlock(b);
  w->Continue();
  // The call comes from a command that is no longer the active one. If it were obeyed, c would be
  // passed over while still waiting; the index below stays at 1.
  w->Continue();  // second call: the block is at c now
  EXPECT_EQ(Trace(), T({"w", "c"}));
  EXPECT_EQ(b->ActiveCommandIndex(), 1);
  EXPECT_TRUE(log::Contains("continue ignored"));

  fc->StopBlock("Main");
  // Here c was the last active command, but its block has been stopped, and a late continue must
  // not bring it back to life.
  b->CommandAt(1)->Continue();  // a callback arriving after the block was stopped
  EXPECT_FALSE(b->IsRunning());
}

TEST_F(FlowTest, StoppingABlockTellsTheWaitingCommand) {
  Block* b = fc->CreateBlock("Main");
  Probe* w = AddProbe(b, "w", Mode::Wait);
  bool done = false;
  fc->ExecuteBlock(b, 0, [&] { done = true; });
  fc->StopBlock("Main");
  // The command learns of the stop through OnStopExecuting, once, which is its chance to drop
  // whatever it was waiting for.
  EXPECT_EQ(w->stopped, 1);
  EXPECT_TRUE(done);  // the completion callback also runs for a stopped block
  EXPECT_FALSE(fc->HasExecutingBlocks());

  // A command stopping its own block is not told it was stopped.
  Block* s = fc->CreateBlock("Self");
  Probe* stopper = AddProbe(s, "s", Mode::Stop);
  fc->ExecuteBlock(s);
  EXPECT_EQ(stopper->stopped, 0);
}

TEST_F(FlowTest, StartingARunningBlockWarnsAndDoesNotRestartIt) {
  Block* b = fc->CreateBlock("Main");
  AddProbe(b, "a");
  AddProbe(b, "w", Mode::Wait);
  fc->ExecuteBlock("Main");
  // The refused start leaves the run in progress untouched: same trace, same active index, and no
  // extra execution counted.
  EXPECT_FALSE(fc->ExecuteBlock("Main"));
  EXPECT_TRUE(log::Contains("already running"));
  EXPECT_EQ(Trace(), T({"a", "w"}));
  EXPECT_EQ(b->ActiveCommandIndex(), 1);
  EXPECT_EQ(b->ExecutionCount(), 1);
}

// A start that cannot happen returns false, and the lookups and the stop accept an unknown name.
TEST_F(FlowTest, MissingBlocksAndInactiveFlowchartsStartNothing) {
  EXPECT_FALSE(fc->ExecuteBlock("Nope"));
  EXPECT_TRUE(log::Contains("no block named 'Nope'"));
  EXPECT_EQ(fc->FindBlock("Nope"), nullptr);
  EXPECT_FALSE(fc->IsBlockRunning("Nope"));
  fc->StopBlock("Nope");  // harmless

  ProbeBlock("Main", "a");
  go->SetActive(false);
  EXPECT_FALSE(fc->ExecuteBlock("Main"));
  EXPECT_TRUE(Trace().empty());
  // The start refused while inactive is not made up for later: a runs once, from the new call
  // only.
  go->SetActive(true);
  EXPECT_TRUE(fc->ExecuteBlock("Main"));
  EXPECT_EQ(Trace(), T({"a"}));
}

TEST_F(FlowTest, DeactivatingTheFlowchartStopsItsBlocks) {
  Block* b = fc->CreateBlock("Main");
  Probe* w = AddProbe(b, "w", Mode::Wait);
  fc->ExecuteBlock(b);
  // The stop happens within SetActive, with no frame, and reaches the waiting command just as
  // StopBlock does.
  go->SetActive(false);
  EXPECT_FALSE(b->IsRunning());
  EXPECT_EQ(w->stopped, 1);
}

TEST_F(FlowTest, DisabledAndDestroyedCommandsArePassedOver) {
  Block* b = ProbeBlock("Main", "abc");
  b->CommandAt(1)->SetEnabled(false);
  fc->ExecuteBlock(b);
  EXPECT_EQ(Trace(), T({"a", "c"}));

  Trace().clear();
  scene.Destroy(b->CommandAt(0));
  // Destroy is given a frame to take effect before the block runs again. With a destroyed and b
  // still disabled, only c is left.
  Frames(1);
  fc->ExecuteBlock(b);
  EXPECT_EQ(Trace(), T({"c"}));
}

TEST_F(FlowTest, ABlockCanBeRestartedFromItsCompletionCallback) {
  Block* b = ProbeBlock("Main", "ab");
  int runs = 0;
  // The callback needs a name to pass itself on to the next run. The block must already count as
  // finished when it is called, or the restart would be refused as already running.
  std::function<void()> again = [&] {
    // runs reaches 1 and 2, which restart the block, then 3, which does not: three runs in all.
    if (++runs < 3) fc->ExecuteBlock(b, 0, again);
  };
  fc->ExecuteBlock(b, 0, again);
  EXPECT_EQ(Trace(), T({"a", "b", "a", "b", "a", "b"}));
  EXPECT_FALSE(b->IsRunning());
}

TEST_F(FlowTest, AnEndlessLoopYieldsToTheNextFrame) {
  // a jumps to itself for ever: the block must give the frame back after kMaxStepsPerFrame steps.
  Block* b = fc->CreateBlock("Loop");
  AddProbe(b, "a", Mode::Jump, 0);
  Frames(1);
  fc->ExecuteBlock(b);
  // The limit is used up inside the starting call, which returns with the block still running.
  // Each later frame adds one more full share of steps.
  EXPECT_EQ(b->StepCount(), static_cast<uint64_t>(Block::kMaxStepsPerFrame));
  EXPECT_TRUE(b->IsRunning());
  EXPECT_EQ(log::Count("in one frame without waiting"), 1);
  Frames(1);
  EXPECT_EQ(b->StepCount(), 2u * Block::kMaxStepsPerFrame);
  Frames(1);
  EXPECT_EQ(log::Count("in one frame without waiting"), 1);  // warned once per run
  fc->StopBlock(b);
  Frames(2);
  // One share from the start and one from each of the two frames before the stop make three; the
  // frames after it add nothing.
  EXPECT_EQ(b->StepCount(), 3u * Block::kMaxStepsPerFrame);
}

TEST_F(FlowTest, BlocksOfAFlowchartRunSideBySide) {
  Block* x = fc->CreateBlock("X");
  AddProbe(x, "x", Mode::Wait);
  Block* y = fc->CreateBlock("Y");
  AddProbe(y, "y", Mode::Wait);
  fc->ExecuteBlock(x);
  fc->ExecuteBlock(y);
  EXPECT_EQ(fc->GetExecutingBlocks().size(), 2u);
  // Blocks are stopped, and their commands told, in the order they were started.
  fc->StopAllBlocks();
  EXPECT_FALSE(fc->HasExecutingBlocks());
  EXPECT_EQ(Trace(), T({"x", "y", "x:stopped", "y:stopped"}));
}

// ProbeBlock gives b index 1, and Describe counts commands from 0 as well.
TEST_F(FlowTest, CommandsKnowTheirFlowchartBlockAndIndex) {
  Block* b = ProbeBlock("Main", "ab");
  Command* c = b->CommandAt(1);
  EXPECT_EQ(c->GetFlowchart(), fc);
  EXPECT_EQ(c->GetBlock(), b);
  EXPECT_EQ(c->CommandIndex(), 1);
  EXPECT_EQ(c->Describe(), "block 'Main' of flowchart 'Chart', command 1 (TestProbe)");
  ASSERT_NE(c->Info(), nullptr);
  // The category comes from the registration in RegisterTestTypes.
  EXPECT_EQ(c->Info()->category, "Test");
}

}  // namespace
}  // namespace lk::test
