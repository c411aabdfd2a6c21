// The room picture: the engine's RGBA pixels put on a <canvas> at its own size in CSS pixels,
// drawn at the browser's pixel ratio (the canvas has that many pixels for each CSS pixel, as the
// window's picture at its screen's ratio); the wheel zooms and a drag with the left button moves
// the room, in CSS pixels, as in the window (a press and a move closer than a few pixels is a
// click, not a drag).

import type { Engine } from './engine';
import { pixelRatio } from './hidpi';

export const CLICK_SLOP = 3;

// The wheel's angle (in the browser's units: 100 a notch in pixel mode) turned into whole
// steps, the rest kept for the next turn; a turn towards the user (positive deltaY) zooms out.
export class WheelSteps {
  private angle = 0;
  steps(deltaY: number, deltaMode: number): number {
    const notch = deltaMode === 1 ? 3 : 100;
    const angle = -deltaY;
    // A turn the other way starts afresh.
    if (angle > 0 !== this.angle > 0) this.angle = 0;
    this.angle += angle;
    const steps = Math.trunc(this.angle / notch) | 0;
    this.angle -= steps * notch;
    return steps;
  }
}

export class RoomView {
  private shownFrame = -1;
  private size = { width: 0, height: 0, ratio: 0 };
  private dragFrom: { x: number; y: number; ox: number; oy: number; moved: boolean } | null = null;
  private readonly wheel = new WheelSteps();

  constructor(
    private readonly canvas: HTMLCanvasElement,
    private readonly engine: Engine,
    private readonly active: () => boolean,
    private readonly changed: () => void,
  ) {
    canvas.addEventListener('wheel', (e) => this.onWheel(e), { passive: false });
    canvas.addEventListener('pointerdown', (e) => this.onDown(e));
    canvas.addEventListener('pointermove', (e) => this.onMove(e));
    canvas.addEventListener('pointerup', (e) => this.onUp(e));
    canvas.addEventListener('pointercancel', (e) => this.onUp(e));
  }

  // The canvas's own size in CSS pixels, which the picture takes, at the browser's pixel ratio.
  fit(): void {
    const width = Math.max(1, Math.floor(this.canvas.clientWidth));
    const height = Math.max(1, Math.floor(this.canvas.clientHeight));
    const ratio = pixelRatio();
    const size = this.size;
    if (size.width !== width || size.height !== height || size.ratio !== ratio) {
      this.size = { width, height, ratio };
      this.engine.setPixelRatio(ratio);
      this.engine.resize(width, height);
      this.canvas.width = this.engine.width();
      this.canvas.height = this.engine.height();
      this.shownFrame = -1;
    }
    this.show();
  }

  // Puts the engine's picture on the canvas when it changed since the last time.
  show(): void {
    const frame = this.engine.frame();
    if (frame === this.shownFrame) return;
    this.shownFrame = frame;
    const width = this.engine.width();
    const height = this.engine.height();
    const pixels = this.engine.pixels();
    const image = new ImageData(new Uint8ClampedArray(pixels), width, height);
    this.canvas.getContext('2d')!.putImageData(image, 0, 0);
  }

  private onWheel(e: WheelEvent): void {
    e.preventDefault();
    if (!this.active()) return;
    const steps = this.wheel.steps(e.deltaY, e.deltaMode);
    if (steps === 0) return;
    this.engine.zoomSteps(steps);
    this.changed();
  }

  private onDown(e: PointerEvent): void {
    if (e.button !== 0 || !this.active()) return;
    this.canvas.setPointerCapture(e.pointerId);
    this.dragFrom = { x: e.clientX, y: e.clientY, ox: this.engine.originX(), oy: this.engine.originY(), moved: false };
  }

  private onMove(e: PointerEvent): void {
    const from = this.dragFrom;
    if (!from) return;
    const dx = Math.round(e.clientX - from.x);
    const dy = Math.round(e.clientY - from.y);
    if (!from.moved && Math.abs(dx) + Math.abs(dy) < CLICK_SLOP) return;
    from.moved = true;
    this.canvas.classList.add('dragging');
    this.engine.moveOrigin(from.ox + dx, from.oy + dy);
    this.changed();
  }

  private onUp(e: PointerEvent): void {
    if (!this.dragFrom) return;
    this.dragFrom = null;
    this.canvas.classList.remove('dragging');
    if (this.canvas.hasPointerCapture(e.pointerId)) this.canvas.releasePointerCapture(e.pointerId);
  }
}
