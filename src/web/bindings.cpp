// The engine handed to JavaScript through embind: `new Module.Engine(width, height)` and the
// methods below, in the page's own names. Lists come back as arrays of strings, the picture as
// a Uint8Array over the engine's memory (valid until the next call that may redraw or resize).

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "web/web_engine.h"

namespace zumlo {
namespace {

using emscripten::val;

val Strings(const std::vector<std::string>& items) {
  val array = val::array();
  for (std::size_t i = 0; i < items.size(); ++i) array.set(i, items[i]);
  return array;
}

val Flags(const std::vector<bool>& items) {
  val array = val::array();
  for (std::size_t i = 0; i < items.size(); ++i) array.set(i, static_cast<bool>(items[i]));
  return array;
}

val Bytes(const std::uint8_t* bytes, std::size_t size) {
  if (!bytes) return val::null();
  return val(emscripten::typed_memory_view(size, bytes));
}

std::size_t PictureSize(const WebEngine& e) {
  return static_cast<std::size_t>(e.Width()) * static_cast<std::size_t>(e.Height()) * 4;
}

val NextPlace(const WebEngine& e) {
  const std::optional<StatementPlace>& place = e.NextPlace();
  if (!place) return val::null();
  val o = val::object();
  o.set("inDefinition", place->In == StatementPlace::Source::Definition);
  o.set("name", place->Name);
  o.set("offset", static_cast<double>(place->Offset));
  o.set("length", static_cast<double>(place->Length));
  return o;
}

// The project's bytes travel as a Uint8Array each way: a file need not be UTF-8.
std::string OpenProject(WebEngine& e, const val& bytes, const std::string& name) {
  const std::vector<std::uint8_t> v = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
  return e.OpenProject(std::string(v.begin(), v.end()), name);
}

// Tasks checked on every room and the course: a chapter's task names read from its bytes.
val TaskNamesOf(const val& bytes, const std::string& name) {
  const std::vector<std::uint8_t> v = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
  return Strings(WebEngine::TaskNamesOf(std::string(v.begin(), v.end()), name));
}

val SaveProject(WebEngine& e) {
  static std::string kept;
  kept = e.SaveProject();
  return val(emscripten::typed_memory_view(kept.size(),
                                           reinterpret_cast<const std::uint8_t*>(kept.data())));
}

// The command dictionary: the editor's words as lists by their class.
val EditorWords(const WebEngine& e) {
  const WebEngine::EditorWordLists lists = e.EditorWords();
  val o = val::object();
  o.set("structure", Strings(lists.Structure));
  o.set("statement", Strings(lists.Statement));
  o.set("condition", Strings(lists.Condition));
  o.set("end", Strings(lists.End));
  o.set("colour", Strings(lists.Colour));
  o.set("name", Strings(lists.Name));
  return o;
}

}  // namespace

EMSCRIPTEN_BINDINGS(zumlo_engine) {
  using namespace emscripten;
  class_<WebEngine>("Engine")
      .constructor<std::int32_t, std::int32_t>()
      .function("setLanguage", &WebEngine::SetLanguage)
      .function("language", &WebEngine::Language)
      .function("text", &WebEngine::Text)
      .function("resize", &WebEngine::Resize)
      .function("width", &WebEngine::Width)
      .function("height", &WebEngine::Height)
      .function("pixels", optional_override(
                              [](const WebEngine& e) { return Bytes(e.Pixels(), PictureSize(e)); }))
      .function("frame", &WebEngine::Frame)
      .function("typeLine", &WebEngine::TypeLine)
      .function("tick", &WebEngine::Tick)
      .function("timerRunning", &WebEngine::TimerRunning)
      .function("fastPending", &WebEngine::FastPending)
      .function("interval", &WebEngine::Interval)
      .function("setInterval", &WebEngine::SetInterval)
      .function("stop", &WebEngine::Stop)
      .function("pause", &WebEngine::Pause)
      .function("step", &WebEngine::Step)
      .function("back", &WebEngine::Back)
      .function("continueRun", &WebEngine::Continue)
      .function("running", &WebEngine::Running)
      .function("stopWindowVisible", &WebEngine::StopWindowVisible)
      .function("debugWindowVisible", &WebEngine::DebugWindowVisible)
      .function("inputEnabled", &WebEngine::InputEnabled)
      .function("canStepBack", &WebEngine::CanStepBack)
      .function("debugValues",
                optional_override([](const WebEngine& e) { return Strings(e.DebugValues()); }))
      .function("nextPlace", optional_override([](const WebEngine& e) { return NextPlace(e); }))
      .function("takeHistory",
                optional_override([](WebEngine& e) { return Strings(e.TakeHistory()); }))
      .function("typedLineIndex", &WebEngine::TypedLineIndex)
      .function("takeError", optional_override([](WebEngine& e) { return Strings(e.TakeError()); }))
      .function("passes", &WebEngine::Passes)
      .function("roomWords",
                optional_override([](const WebEngine& e) { return Strings(e.RoomWordsLines()); }))
      .function("zoomSteps", &WebEngine::ZoomSteps)
      .function("zoom", &WebEngine::Zoom)
      .function("moveOrigin", &WebEngine::MoveOrigin)
      .function("originX", &WebEngine::OriginX)
      .function("originY", &WebEngine::OriginY)
      .function("resizeRoom", &WebEngine::ResizeRoom)
      .function("roomX", &WebEngine::RoomX)
      .function("roomY", &WebEngine::RoomY)
      .function("roomH", &WebEngine::RoomH)
      .function("climbLimit", &WebEngine::ClimbLimit)
      .function("setClimbLimit", &WebEngine::SetClimbLimit)
      .function("setZoom", &WebEngine::SetZoom)
      .function("openProject",
                optional_override([](WebEngine& e, const val& bytes, const std::string& name) {
                  return OpenProject(e, bytes, name);
                }))
      .function("saveProject", optional_override([](WebEngine& e) { return SaveProject(e); }))
      .function("caption", &WebEngine::Caption)
      .function("taskNames",
                optional_override([](const WebEngine& e) { return Strings(e.TaskNames()); }))
      .function("currentTask", &WebEngine::CurrentTask)
      .function("chooseTask", &WebEngine::ChooseTask)
      .function("description",
                optional_override([](const WebEngine& e) { return Strings(e.Description()); }))
      .function("refreshTask", &WebEngine::RefreshTask)
      .function("taskSolved", &WebEngine::TaskSolved)
      .function("solvedMarks",
                optional_override([](const WebEngine& e) { return Flags(e.SolvedMarks()); }))
      .function("showTask", &WebEngine::ShowTask)
      .function("requestPixels", optional_override([](const WebEngine& e) {
                  return Bytes(e.RequestPixels(), PictureSize(e));
                }))
      // Teacher mode
      .function("readServedIni",
                optional_override([](WebEngine& e, int status, const val& bytes) {
                  const std::vector<std::uint8_t> v =
                      emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
                  e.ReadServedIni(status, std::string(v.begin(), v.end()));
                }))
      // High-DPI pictures
      .function("setPixelRatio", &WebEngine::SetPixelRatio)
      .function("pixelRatio", &WebEngine::PixelRatio)
      .function("teacherLock", &WebEngine::TeacherLock)
      .function("teacherHash", &WebEngine::TeacherHash)
      .function("teacherRefusal", &WebEngine::TeacherRefusal)
      .function("takeTeacherTries", &WebEngine::TakeTeacherTries)
      .function("teacherTries", &WebEngine::TeacherTries)
      .function("teacherSecondsLocked", &WebEngine::TeacherSecondsLocked)
      .function("teacherLockMessage", &WebEngine::TeacherLockMessage)
      .function("teacherTry", &WebEngine::TeacherTry)
      .function("startTeacherMode", &WebEngine::StartTeacherMode)
      .function("admin", &WebEngine::Admin)
      .function("direct", &WebEngine::Direct)
      .function("addTask", &WebEngine::AddTask)
      .function("renameTask", &WebEngine::RenameTask)
      .function("removeTask", &WebEngine::RemoveTask)
      .function("setDescription", &WebEngine::SetDescription)
      .function("requestCaption", &WebEngine::RequestCaption)
      .function("editingRequest", &WebEngine::EditingRequest)
      .function("toggleEditingRequest", &WebEngine::ToggleEditingRequest)
      .function("roomNames",
                optional_override([](const WebEngine& e) { return Strings(e.RoomNames()); }))
      .function("currentRoom", &WebEngine::CurrentRoom)
      .function("selectRoom", &WebEngine::SelectRoom)
      .function("addRoom", &WebEngine::AddRoom)
      .function("removeRoom", &WebEngine::RemoveRoom)
      .function("roomHidden", &WebEngine::RoomHidden)
      .function("setRoomHidden", &WebEngine::SetRoomHidden)
      .function("solution",
                optional_override([](const WebEngine& e) { return Strings(e.Solution()); }))
      .function("maxSteps", &WebEngine::MaxSteps)
      .function("forbidden", &WebEngine::Forbidden)
      .function("ownCommand", &WebEngine::OwnCommand)
      .function("setTaskRules", &WebEngine::SetTaskRules)
      .function("makeRequiredRooms", &WebEngine::MakeRequiredRooms)
      .function("keptProject", optional_override([](WebEngine& e) {
                  static std::string kept;
                  kept = e.KeptProject();
                  return val(emscripten::typed_memory_view(
                      kept.size(), reinterpret_cast<const std::uint8_t*>(kept.data())));
                }))
      // Tasks checked on every room and the course.
      .function("requestTitle", &WebEngine::RequestTitle)
      .function("requestWords",
                optional_override([](const WebEngine& e) { return Strings(e.RequestWords()); }))
      .function("requestDifferences", optional_override([](const WebEngine& e) {
                  return Strings(e.RequestDifferences());
                }))
      .function("taskNamesOf",
                optional_override([](const WebEngine&, const val& bytes, const std::string& name) {
                  return TaskNamesOf(bytes, name);
                }))
      // The command dictionary.
      .function("commandNames",
                optional_override([](const WebEngine& e) { return Strings(e.CommandNames()); }))
      .function("dictionaryItem", &WebEngine::DictionaryItem)
      .function("dictionaryTitle", &WebEngine::DictionaryTitle)
      .function("definitionText", &WebEngine::DefinitionText)
      .function("definitionCaret", &WebEngine::DefinitionCaret)
      .function("editDefinition", &WebEngine::EditDefinition)
      .function("keepCaret", &WebEngine::KeepCaret)
      .function("definitionHint", &WebEngine::DefinitionHint)
      .function("chooseCommand", &WebEngine::ChooseCommand)
      .function("newCommand", &WebEngine::NewCommand)
      .function("renameCommand", optional_override([](WebEngine& e, const std::string& name) {
                  return Strings(e.RenameCommand(name));
                }))
      .function("deleteQuestion", &WebEngine::DeleteQuestion)
      .function("deleteCommand", &WebEngine::DeleteCommand)
      .function("editorWords", optional_override([](const WebEngine& e) { return EditorWords(e); }))
      .function("dictionaryChanges", &WebEngine::DictionaryChanges)
      // Keyboard and screen readers
      .function("roomRows",
                optional_override([](const WebEngine& e) { return Strings(e.RoomRowsLines()); }));
}

}  // namespace zumlo
