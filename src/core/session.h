#pragma once
// Everything one running Zumlo holds apart from its windows: the world, the flags, the colour
// table, the view, the user commands, the interpreter and the project. The window, the
// command-line tool and the tests each make their own instance.

#include <functional>
#include <string>

#include "app/colors.h"
#include "lang/cmd_list.h"
#include "lang/interpreter.h"
#include "lang/random.h"
#include "lang/run_host.h"
#include "lang/stack.h"
#include "project/project.h"
#include "render/scene.h"
#include "render/view.h"
#include "world/globals.h"
#include "world/redraw.h"
#include "world/robot.h"
#include "world/world.h"

namespace zumlo {

struct Session {
  Session() {
    FreshWorld(world, /*resetLimit=*/true);
    project.DeleteProject();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Globals globals;
  World world;
  TColorStringList DefColors;
  View view;
  CmdList cmdList;
  NoRedraw noRedraw;
  Robot robot{world, globals, noRedraw};

  // The interpreter with its pending-command stack and its random generator (seeded from the
  // clock; Seed it for repeatable runs). Until a front end sets a host of its own with
  // interpreter.SetHost, the interpreter runs on a host without windows.
  TStack stack;
  Random random;
  HeadlessHost headlessHost;
  Interpreter interpreter{world, robot, cmdList, globals, stack, random, DefColors, headlessHost};

  // The tasks of the open project, the description box's lines, the window caption; the
  // project file's writer and reader and the task operations.
  Project project{world, view, globals, cmdList, DefColors, noRedraw};
  // What Enter in the input line does with `line`: its blanks are tidied (Unspace) and a line
  // left empty does nothing (false). Otherwise the line goes to the host's history,
  // `beforeRun` is called with it (the window keeps it for recalling and closes the command
  // dictionary), the project counts as changed, and the line runs in slow mode; a run it
  // begins goes on with the host's timer. In pupil mode the line is recorded with the task
  // (Project::RecordLine) and the task's limits hold: a line that uses a forbidden word is
  // refused as a failed run, and a run ends as failed after the task's most statements.
  bool TypeLine(std::string line,
                const std::function<void(const std::string&)>& beforeRun = nullptr);

  // The room picture; draws once given a canvas. A window also hands it to the robot and the
  // project (robot.SetScene(scene), project.SetScene(scene)) so that every change redraws it.
  RoomScene scene{world, globals, view};
};

}  // namespace zumlo
