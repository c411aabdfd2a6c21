// Drives the engine's runs from the page: a slow run's statements come with a timer at the
// engine's interval, and a fast run's slices one after another with the browser let through
// between them (clicks, keys and drawing), so that the page stays responsive. One step at most
// is waiting at any time; after every step `afterStep` brings the page up to date.

export interface RunEngine {
  timerRunning(): boolean;
  fastPending(): boolean;
  interval(): number;
  tick(): void;
}

export interface Scheduler {
  // Calls `f` once the browser has handled what is waiting (a message to the page itself).
  soon(f: () => void): void;
  // Calls `f` after `ms` milliseconds.
  later(f: () => void, ms: number): void;
}

export class RunDriver {
  private waiting = false;

  constructor(
    private readonly engine: RunEngine,
    private readonly scheduler: Scheduler,
    private readonly afterStep: () => void,
  ) {}

  // Called after anything that may have begun, resumed or changed a run.
  kick(): void {
    if (this.waiting) return;
    if (this.engine.fastPending()) {
      this.waiting = true;
      this.scheduler.soon(() => this.step());
    } else if (this.engine.timerRunning()) {
      this.waiting = true;
      this.scheduler.later(() => this.step(), this.engine.interval());
    }
  }

  private step(): void {
    this.waiting = false;
    if (this.engine.fastPending() || this.engine.timerRunning()) this.engine.tick();
    this.afterStep();
    this.kick();
  }
}

// The browser's scheduler: a MessageChannel for the next slice (a timeout of 0 would wait at
// least 4 ms once nested), setTimeout for the timer.
export function browserScheduler(): Scheduler {
  const channel = new MessageChannel();
  const queue: Array<() => void> = [];
  channel.port1.onmessage = () => queue.shift()?.();
  return {
    soon(f) {
      queue.push(f);
      channel.port2.postMessage(0);
    },
    later(f, ms) {
      setTimeout(f, ms);
    },
  };
}
