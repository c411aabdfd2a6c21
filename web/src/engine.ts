// The engine compiled to WebAssembly (src/web in the repository), as the page sees it.

import type { EditorWordLists } from './dictionary_words';

export interface StatementPlace {
  inDefinition: boolean;
  name: string;
  offset: number;
  length: number;
}

export interface Engine {
  setLanguage(code: string): void;
  language(): string;
  text(name: string): string;
  resize(width: number, height: number): void;
  // The picture's own pixels: the size given to resize times the pixel ratio.
  width(): number;
  height(): number;
  setPixelRatio(ratio: number): void;
  pixelRatio(): number;
  pixels(): Uint8Array;
  frame(): number;
  typeLine(line: string): boolean;
  tick(): void;
  timerRunning(): boolean;
  fastPending(): boolean;
  interval(): number;
  setInterval(milliseconds: number): void;
  stop(): void;
  pause(): void;
  step(): void;
  back(): void;
  continueRun(): void;
  running(): boolean;
  stopWindowVisible(): boolean;
  debugWindowVisible(): boolean;
  inputEnabled(): boolean;
  canStepBack(): boolean;
  debugValues(): string[];
  nextPlace(): StatementPlace | null;
  takeHistory(): string[];
  typedLineIndex(): number;
  takeError(): string[];
  passes(): number;
  roomWords(): string[];
  zoomSteps(steps: number): void;
  zoom(): number;
  moveOrigin(x: number, y: number): void;
  originX(): number;
  originY(): number;
  resizeRoom(x: number, y: number, h: number): string;
  roomX(): number;
  roomY(): number;
  roomH(): number;
  climbLimit(): number;
  setClimbLimit(limit: number): void;
  setZoom(zoom: number): void;
  openProject(bytes: Uint8Array, name: string): string;
  saveProject(): Uint8Array;
  caption(): string;
  taskNames(): string[];
  currentTask(): number;
  chooseTask(index: number): string;
  description(): string[];
  refreshTask(): string;
  taskSolved(): boolean;
  solvedMarks(): boolean[];
  showTask(): number;
  requestPixels(): Uint8Array | null;
  // Tasks checked on every room and the course.
  requestTitle(): string;
  requestWords(): string[];
  requestDifferences(): string[];
  taskNamesOf(bytes: Uint8Array, name: string): string[];
  // The command dictionary.
  commandNames(): string[];
  dictionaryItem(): number;
  dictionaryTitle(): string;
  definitionText(): string;
  definitionCaret(): number;
  editDefinition(text: string): string;
  keepCaret(caret: number): void;
  definitionHint(): string;
  chooseCommand(index: number): void;
  newCommand(name: string): string;
  renameCommand(name: string): string[];
  deleteQuestion(): string;
  deleteCommand(): void;
  editorWords(): EditorWordLists;
  dictionaryChanges(): number;
  // Keyboard and screen readers
  roomRows(): string[];
}

interface EngineModule {
  Engine: new (width: number, height: number) => Engine;
}

// Loads engine/zumlo-engine.js (and its .wasm) from beside the page.
export async function loadEngine(width: number, height: number): Promise<Engine> {
  const url = new URL('engine/zumlo-engine.js', document.baseURI).href;
  const factory = (await import(/* @vite-ignore */ url)).default as () => Promise<EngineModule>;
  const module = await factory();
  return new module.Engine(width, height);
}
