#pragma once
// Everything one running Zumlo holds apart from its windows: the world, the flags, the colour
// table, the view, the user commands, the interpreter and the project. The window, the
// command-line tool and the tests each make their own instance.

#include "app/colors.h"
#include "lang/cmd_list.h"
#include "render/scene.h"
#include "render/view.h"
#include "world/globals.h"
#include "world/redraw.h"
#include "world/robot.h"
#include "world/world.h"

namespace zumlo {

struct Session {
  Session() { FreshWorld(world, /*resetLimit=*/true); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Globals globals;
  World world;
  TColorStringList DefColors;
  View view;
  CmdList cmdList;
  NoRedraw noRedraw;
  Robot robot{world, globals, noRedraw};
  // The room picture; draws once given a canvas. A window also hands it to the robot
  // (robot.SetScene(scene)) so that every action redraws the room.
  RoomScene scene{world, globals, view};
};

}  // namespace zumlo
