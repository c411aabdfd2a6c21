#pragma once
// Random rooms for the pixel tests: sizes, stacks of a few colours, marks, a random figure for
// the robot, a zoom, a picture size and an origin anywhere around the picture.

#include <memory>
#include <random>

#include "render/view.h"
#include "world/world.h"

namespace zumlo {

inline GraphicHandle SomeFigure(std::mt19937& rng) {
  auto g = std::make_shared<TGraphic>();
  std::uniform_real_distribution<double> coord(-0.3, 1.3);
  for (auto& polygons : *g) {
    for (int i = 0; i < 4; ++i) {
      TColRect r;
      for (int j = 0; j < 4; ++j) r.Points.push_back({coord(rng), coord(rng), coord(rng)});
      r.FgColor = static_cast<TColor>(rng() & 0xFFFFFF);
      r.BkColor = static_cast<TColor>(rng() & 0xFFFFFF);
      polygons.push_back(r);
    }
  }
  return g;
}

struct RandomRoom {
  World world;
  View view;
  int width = 0, height = 0;
};

inline RandomRoom MakeRandomRoom(std::mt19937& rng) {
  RandomRoom r;
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  World& w = r.world;
  w.RoomX = pick(1, 25);
  w.RoomY = pick(1, 25);
  w.RoomH = pick(1, 20);
  w.Current.Bricks = NewBricks(w.RoomX, w.RoomY);
  w.Current.Marks = NewMarks(w.RoomX, w.RoomY);
  const TColor palette[] = {MakeColor(255, 255, 0), MakeColor(200, 30, 30), MakeColor(30, 90, 220)};
  const int colours = pick(1, 3);
  const int fill = pick(0, 100);
  for (int x = 0; x < w.RoomX; ++x) {
    for (int y = 0; y < w.RoomY; ++y) {
      if (pick(1, 100) <= fill) {
        const int n = pick(0, w.RoomH + 2);
        for (int i = 0; i < n; ++i)
          (*w.Current.Bricks)[x][y].push_back(palette[pick(0, colours - 1)]);
      }
      (*w.Current.Marks)[x][y] = pick(1, 6) == 1;
    }
  }
  w.Current.Zumlo.Pos = {pick(0, w.RoomX - 1), pick(0, w.RoomY - 1)};
  w.Current.Zumlo.Orientation = static_cast<std::uint8_t>(pick(0, 3));
  w.Current.Zumlo.Graphic = SomeFigure(rng);
  r.view.SetZoom(pick(1, 10));
  r.width = pick(120, 700);
  r.height = pick(120, 500);
  r.view.O = {pick(-300, r.width), pick(-100, r.height + 300)};
  return r;
}

}  // namespace zumlo
