// Flowchart variables by key and bindable values.
#include "flow/bindable.h"
#include "unit/flow/flow_fixture.h"

namespace lk::test {
namespace {

// Variables are declared either with a type alone or with a first value from which the type
// follows: 3 makes an integer, 0.4f a float.
TEST_F(FlowTest, TypedVariablesReadAndWriteByKey) {
  fc->AddVariable("Door", VariableType::Boolean);
  fc->AddVariable("Count", 3);
  fc->AddVariable("Volume", 0.4f);
  fc->AddVariable("Name", std::string("cat"));
  fc->AddVariable("Cam", Vec3{1, 2, 3});
  fc->AddVariable("Tint", Color{1, 0, 0, 1});
  fc->AddVariable("Target", VariableType::Object);

  fc->SetBooleanVariable("Door", true);
  fc->SetIntegerVariable("Count", 4);
  fc->SetFloatVariable("Volume", 0.8f);
  fc->SetStringVariable("Name", "dog");
  fc->SetVector3Variable("Cam", {4, 5, 6});
  fc->SetObjectVariable("Target", go);
  EXPECT_TRUE(fc->GetBooleanVariable("Door"));
  EXPECT_EQ(fc->GetIntegerVariable("Count"), 4);
  EXPECT_FLOAT_EQ(fc->GetFloatVariable("Volume"), 0.8f);
  EXPECT_EQ(fc->GetStringVariable("Name"), "dog");
  EXPECT_EQ(fc->GetVector3Variable("Cam"), (Vec3{4, 5, 6}));
  EXPECT_EQ(fc->GetColorVariable("Tint"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(fc->GetObjectVariable("Target"), go);
  // Failed reads and writes are logged, so an empty log shows that all of the calls above found
  // their key with the right type.
  EXPECT_TRUE(log::Records().empty());

  // Variables keep their address for the flowchart's life, so code may hold them.
  Variable* cam = fc->GetVariable("Cam");
  fc->AddVariable("More", VariableType::Integer);
  EXPECT_EQ(fc->GetVariable("Cam"), cam);
  // Seven variables from the start of the test, plus "More".
  EXPECT_EQ(fc->variables().size(), 8u);
}

// A bad access logs, reads give the type's empty value, and nothing is created or converted.
TEST_F(FlowTest, MissingOrMistypedVariablesAreLoggedAndChangeNothing) {
  fc->AddVariable("Speed", 2.0f);
  struct Case {
    // The action may hold expectations of its own, so a read is checked for its result as well as
    // for its message.
    std::function<void()> act;
    const char* expected;
  } cases[] = {
      {[&] { fc->SetFloatVariable("Nope", 1); }, "missing variable 'Nope'"},
      {[&] { fc->SetBooleanVariable("Speed", true); }, "variable 'Speed' as boolean: it holds a float"},
      {[&] { EXPECT_EQ(fc->GetIntegerVariable("Speed"), 0); }, "as integer: it holds a float"},
      {[&] { EXPECT_EQ(fc->GetStringVariable("Nope"), ""); }, "cannot read missing variable 'Nope'"},
  };
  for (const auto& c : cases) {
    // Cleared for every case, so that a message left by the case before cannot satisfy this one.
    log::ClearRecords();
    c.act();
    EXPECT_TRUE(log::Contains(c.expected)) << c.expected;
    // back() on an empty list is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(log::Records().empty());
    EXPECT_EQ(log::Records().back().channel, log::Channel::Flow);
  }
  // The refused boolean write left the float as it was.
  EXPECT_FLOAT_EQ(fc->GetFloatVariable("Speed"), 2.0f);
  // The failed write to this key did not declare it.
  EXPECT_FALSE(fc->HasVariable("Nope"));
  // A key cannot change type, and a key is required.
  EXPECT_EQ(fc->AddVariable("Speed", VariableType::Integer), nullptr);
  EXPECT_EQ(fc->AddVariable("", VariableType::Integer), nullptr);
  // Declaring a key again with the same type is allowed and gives the existing variable, not a
  // second one.
  EXPECT_EQ(fc->AddVariable("Speed", VariableType::Float), fc->GetVariable("Speed"));
}

// A bindable value holds either a literal or a variable's key. Get needs something that leads to
// the flowchart, here a command or the flowchart itself.
TEST_F(FlowTest, BindableValuesReadTheLiteralOrTheVariableAtUse) {
  fc->AddVariable("Delay", 1.5f);
  Block* b = fc->CreateBlock("Main");
  Probe* p = AddProbe(b, "p");

  FloatData literal(0.25f);
  FloatData bound = FloatData::Var("Delay");
  EXPECT_FLOAT_EQ(literal.Get(p), 0.25f);
  EXPECT_FLOAT_EQ(bound.Get(p), 1.5f);
  fc->SetFloatVariable("Delay", 3.0f);
  EXPECT_FLOAT_EQ(bound.Get(p), 3.0f);   // read at use, not copied
  EXPECT_FLOAT_EQ(bound.Get(fc), 3.0f);  // through a flowchart as well
  // Setting a bound value writes through to the variable, as the next line reads it back from the
  // flowchart.
  bound.Set(p, 4.0f);
  EXPECT_FLOAT_EQ(fc->GetFloatVariable("Delay"), 4.0f);
  EXPECT_EQ(bound.ToString(), "{Delay}");
  EXPECT_EQ(literal.ToString(), "0.25");

  // A broken binding logs and falls back to the literal.
  FloatData broken = FloatData::Var("Gone");
  // The literal is still stored beside a binding and serves as the fallback.
  broken.value = 9;
  EXPECT_FLOAT_EQ(broken.Get(p), 9.0f);
  EXPECT_TRUE(log::Contains("missing variable 'Gone'"));
  // A float is not converted for an integer binding: the variable holds 4.0 by now, yet the result
  // is the untouched literal, 0.
  IntegerData wrongType = IntegerData::Var("Delay");
  EXPECT_EQ(wrongType.Get(p), 0);
  EXPECT_TRUE(log::Contains("as integer: it holds a float"));
}

// Loads bindable fields straight through their traits, without a level file or a flowchart.
TEST(BindableLoadTest, LiteralsAndVariableReferencesLoadFromJson) {
  LoadContext ctx;
  ctx.file = "test";
  StringData s;
  ASSERT_TRUE(FieldTraits<StringData>::Load(s, Json("hello"), ctx));
  EXPECT_FALSE(s.IsBound());
  EXPECT_EQ(s.value, "hello");
  // The same object is loaded again, so the binding has to take the place of the literal "hello".
  ASSERT_TRUE(FieldTraits<StringData>::Load(s, Json::parse(R"({"var": "Greeting"})"), ctx));
  EXPECT_EQ(s.key, "Greeting");
  EXPECT_EQ(FieldTraits<StringData>::Save(s), Json::parse(R"({"var": "Greeting"})"));

  Vector3Data v;
  ASSERT_TRUE(FieldTraits<Vector3Data>::Load(v, Json::parse("[1, 2]"), ctx));
  // The text gives two numbers; the missing z becomes 0.
  EXPECT_EQ(v.value, (Vec3{1, 2, 0}));

  BooleanData bad;
  EXPECT_FALSE(FieldTraits<BooleanData>::Load(bad, Json(3), ctx));
  // Emptied so that the text searched for below can only come from the second failure.
  ctx.error.clear();
  // An object with "var" is the right form, but an empty name binds to nothing and is refused.
  EXPECT_FALSE(FieldTraits<BooleanData>::Load(bad, Json::parse(R"({"var": ""})"), ctx));
  EXPECT_NE(ctx.error.find("must name a variable"), std::string::npos);
}

// One error string is shared by all comparisons, and it must stay empty through those that are
// allowed.
TEST(VariableValueTest, ComparesAcrossNumericTypesAndRefusesNonsense) {
  std::string err;
  // The comparison is made in floating point: cut down to integers it would be 3 < 3, which is
  // false.
  EXPECT_TRUE(CompareValues(VariableValue(3), CompareOperator::Less, VariableValue(3.5f), &err));
  EXPECT_TRUE(CompareValues(VariableValue(2.0f), CompareOperator::Equals, VariableValue(2), &err));
  EXPECT_TRUE(CompareValues(VariableValue(std::string("a")), CompareOperator::Less,
                            VariableValue(std::string("b")), &err));
  // A Vec2 is compared with a Vec3 as if its z were 0.
  EXPECT_TRUE(
      CompareValues(VariableValue(Vec3{1, 2, 0}), CompareOperator::Equals, VariableValue(Vec2{1, 2}), &err));
  EXPECT_TRUE(err.empty());
  // False is also a normal answer, so only the error text tells a refused comparison from one that
  // simply does not hold.
  EXPECT_FALSE(CompareValues(VariableValue(true), CompareOperator::Less, VariableValue(false), &err));
  EXPECT_NE(err.find("only be compared with == or !="), std::string::npos);
  err.clear();
  EXPECT_FALSE(
      CompareValues(VariableValue(true), CompareOperator::Equals, VariableValue(std::string("x")), &err));
  EXPECT_NE(err.find("cannot compare a boolean with a string"), std::string::npos);
}

}  // namespace
}  // namespace lk::test
