/*
 * Fills the type registry with everything flowchart data can name, once per process. The engine
 * types that flow fields refer to go in first, then the base classes and components, then the
 * concrete event handlers and commands. Handlers and commands also carry a category, a title and a
 * help text, and commands a colour. A new command or handler needs its own entry here, placed
 * after its base class.
 */
#include "flow/register_types.h"

#include "engine/anim/register_types.h"
#include "engine/audio/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "flow/audio_commands.h"
#include "flow/block_commands.h"
#include "flow/clickable2d.h"
#include "flow/condition_commands.h"
#include "flow/drag_handlers.h"
#include "flow/draggable2d.h"
#include "flow/flowchart.h"
#include "flow/handlers.h"
#include "flow/object_commands.h"
#include "flow/set_variable.h"
#include "flow/store_commands.h"
#include "flow/tween_command.h"

namespace lk {
namespace {
// Colours follow the command categories, with grey kept for Comment alone. Flow and Variable have
// equal values but separate constants, so either can be changed without touching the other.
constexpr Color kFlowColor = ColorFromRgba8(253, 253, 150);
constexpr Color kVariableColor = ColorFromRgba8(253, 253, 150);
constexpr Color kObjectColor = ColorFromRgba8(235, 191, 217);
constexpr Color kSpriteColor = ColorFromRgba8(221, 184, 169);
constexpr Color kAudioColor = ColorFromRgba8(242, 209, 176);
constexpr Color kAnimationColor = ColorFromRgba8(170, 204, 169);
constexpr Color kCommentColor = ColorFromRgba8(220, 220, 220);
}  // namespace

void RegisterFlowTypes() {
  static bool done = false;
  if (done) return;
  // The flag is set before the work starts, so a nested call made during registration returns at
  // once instead of registering everything twice.
  done = true;
  // Fields of flow types refer to colliders, sprite renderers, animators and audio sources.
  RegisterPhysicsTypes();
  // SetAnimatorBool has an animator field and SetSpriteOrder a list of sprite renderers, so both
  // of these registrations must stay ahead of the commands below.
  RegisterAnimTypes();
  RegisterRenderTypes();
  RegisterAudioTypes();

  auto& types = TypeRegistry::Global();
  // These entries take just a name, with no category or help text. Command and EventHandler are
  // here as base classes: the handlers name EventHandler as their base in Reflect, so it is
  // registered before them.
  types.Register<Flowchart>("Flowchart");
  types.Register<Command>("Command");
  types.Register<EventHandler>("EventHandler");
  types.Register<DragEventHandler>("DragEventHandler");
  types.Register<DragTargetHandler>("DragTargetHandler");
  types.Register<Clickable2D>("Clickable2D");
  types.Register<Draggable2D>("Draggable2D");
  types.Register<Condition>("Condition");
  types.Register<TweenCommand>("TweenCommand");

  // The arguments are the registered name, the category, the title and the help text, in that
  // order. The category is independent of the base class: ObjectClicked derives from EventHandler
  // like GameStarted but is listed under Sprite.
  RegisterEventHandler<GameStarted>(
      "GameStarted", "Flow", "Game Started",
      "Runs the block before the first frame the flowchart's object is active in.");
  RegisterEventHandler<MessageReceived>("MessageReceived", "Flow", "Message Received",
                                        "Runs the block when a Send Message command sends this message.");
  RegisterEventHandler<ObjectClicked>("ObjectClicked", "Sprite", "Object Clicked",
                                      "Runs the block when the object's Clickable2D is tapped.");
  RegisterEventHandler<DragStarted>("DragStarted", "Sprite", "Drag Started",
                                    "Runs the block when the Draggable2D starts a drag.");
  // Entered and Exited report changes in contact during a drag, while Completed depends on where
  // the object is released.
  RegisterEventHandler<DragEntered>(
      "DragEntered", "Sprite", "Drag Entered",
      "Runs the block when the dragged object starts touching the target collider.");
  RegisterEventHandler<DragExited>(
      "DragExited", "Sprite", "Drag Exited",
      "Runs the block when the dragged object stops touching the target collider.");
  RegisterEventHandler<DragCompleted>(
      "DragCompleted", "Sprite", "Drag Completed",
      "Runs the block when the dragged object is released over the target collider.");

  // If, Else If, Else and End are separate commands, and their order in the block forms the
  // section. With a false If followed by a true Else If, the Else If commands run and the Else
  // commands are skipped.
  RegisterCommand<If>("If", "Flow", "If",
                      "Runs the commands up to the next Else If, Else or End when the "
                      "variable compares true with the value.",
                      kFlowColor);
  RegisterCommand<ElseIf>(
      "ElseIf", "Flow", "Else If",
      "Runs the commands up to the next Else If, Else or End when no earlier branch ran and "
      "the variable compares true with the value.",
      kFlowColor);
  RegisterCommand<Else>("Else", "Flow", "Else", "Runs the commands up to the End when no earlier branch ran.",
                        kFlowColor);
  RegisterCommand<End>("End", "Flow", "End", "Closes an If section.", kFlowColor);
  RegisterCommand<Wait>("Wait", "Flow", "Wait", "Waits seconds of game time, then continues.", kFlowColor);
  RegisterCommand<Call>("Call", "Flow", "Call",
                        "Starts another block, then continues, waits until it ends, or stops this block.",
                        kFlowColor);
  // The registered name is given by hand and need not equal the class name: StopBlockCommand is
  // "StopBlock", and likewise SendMessageCommand is "SendMessage" and DestroyCommand is "Destroy".
  // Renaming a class therefore leaves its registered name as it was, as long as the string is
  // kept.
  RegisterCommand<StopBlockCommand>("StopBlock", "Flow", "Stop Block", "Stops a running block.", kFlowColor);
  RegisterCommand<StopFlowchart>("StopFlowchart", "Flow", "Stop Flowchart",
                                 "Stops every running block of the listed flowcharts.", kFlowColor);
  // Label and Jump are matched by key and not by position, so commands can be inserted between
  // them without changing where a Jump lands.
  RegisterCommand<Label>("Label", "Flow", "Label", "Marks a place in the block that Jump can go to.",
                         kFlowColor);
  RegisterCommand<Jump>("Jump", "Flow", "Jump", "Continues at the Label with the given key.", kFlowColor);
  RegisterCommand<SendMessageCommand>("SendMessage", "Flow", "Send Message",
                                      "Starts the Message Received blocks of this or every flowchart.",
                                      kFlowColor);
  // This is the one command registered with an empty category.
  RegisterCommand<Comment>("Comment", "", "Comment", "A note for the level author; does nothing.",
                           kCommentColor);
  RegisterCommand<SetVariable>(
      "SetVariable", "Variable", "Set Variable",
      "Assigns to a variable, or adds, subtracts, multiplies, divides or toggles it.", kVariableColor);
  // With a save key of "score", the value is stored under "_score". Load Variable has to use the
  // same save key to find it.
  RegisterCommand<SaveVariable>("SaveVariable", "Variable", "Save Variable",
                                "Stores a variable in the settings store, under \"_\" and the save key.",
                                kVariableColor);
  RegisterCommand<LoadVariable>("LoadVariable", "Variable", "Load Variable",
                                "Reads a variable back from the settings store when it was saved.",
                                kVariableColor);
  RegisterCommand<SetActive>("SetActive", "Scripting", "Set Active", "Activates or deactivates an object.",
                             kObjectColor);
  RegisterCommand<DestroyCommand>("Destroy", "Scripting", "Destroy",
                                  "Destroys an object at the end of the frame.", kObjectColor);
  // The argument is a text field, so a method that needs a number has to parse it from the string.
  RegisterCommand<InvokeMethod>(
      "InvokeMethod", "Scripting", "Invoke Method",
      "Calls a method by name, with one text argument, on every component of an object.", kObjectColor);
  // Sprite and Animation each hold a single command here, with a colour of their own; the Sprite
  // category is shared with the tap and drag handlers above.
  RegisterCommand<SetSpriteOrder>("SetSpriteOrder", "Sprite", "Set Sprite Order",
                                  "Sets the sorting order of sprite renderers.", kSpriteColor);
  RegisterCommand<SetAnimatorBool>("SetAnimatorBool", "Animation", "Set Animator Bool",
                                   "Sets a bool parameter of an animator.", kAnimationColor);
  RegisterCommand<PlaySound>("PlaySound", "Audio", "Play Sound", "Plays a clip once at a volume.",
                             kAudioColor);
  RegisterCommand<PlayMusic>("PlayMusic", "Audio", "Play Music", "Plays a music clip, looping by default.",
                             kAudioColor);
  RegisterCommand<StopMusic>("StopMusic", "Audio", "Stop Music", "Stops the music.", kAudioColor);
  // Set Music Volume concerns the music, while Set Audio Volume below acts on one audio source in
  // the scene; the two are separate settings.
  RegisterCommand<SetMusicVolume>("SetMusicVolume", "Audio", "Set Music Volume", "Sets the music volume.",
                                  kAudioColor);
  RegisterCommand<SetAudioVolume>("SetAudioVolume", "Audio", "Set Audio Volume",
                                  "Sets the volume of an audio source in the scene.", kAudioColor);
}

}  // namespace lk
