// Saving back to the opened file where the browser offers the File System Access API (the open
// button picks the file with showOpenFilePicker, save writes it with createWritable); the
// download otherwise. The file a project was opened from is kept as its handle, also across a
// reload (IndexedDB) for the project restored under the same name; a project opened any other
// way (the course, a dropped file, the plain file input) forgets it and downloads, so that
// saving never writes over another file. The bytes written are the engine's, as the download's.

import { objectStore } from './storage';

export interface WritableFile {
  write(data: Uint8Array): Promise<void>;
  close(): Promise<void>;
  abort?(): Promise<void>;
}

export interface FileHandle {
  readonly name: string;
  getFile(): Promise<Blob>;
  createWritable(): Promise<WritableFile>;
  queryPermission?(options: { mode: 'readwrite' }): Promise<PermissionState>;
  requestPermission?(options: { mode: 'readwrite' }): Promise<PermissionState>;
}

interface PickerOptions {
  types?: { description: string; accept: Record<string, string[]> }[];
}

// What the page needs of the browser's window.
export interface FilePickers {
  showOpenFilePicker?(options?: PickerOptions): Promise<FileHandle[]>;
}

// Where the handle is kept across a reload.
export interface HandleStore {
  keep(handle: FileHandle | null): Promise<void>;
  kept(): Promise<FileHandle | null>;
}

const TYPES = [{ description: 'Zumlo', accept: { 'application/octet-stream': ['.zpf'] } }];

export type SaveResult = { done: 'written'; name: string } | { done: 'downloaded'; failed?: { name: string; reason: string } };

function cancelled(e: unknown): boolean {
  return e instanceof Error && e.name === 'AbortError';
}

export class ProjectFile {
  private handle: FileHandle | null = null;

  constructor(
    private readonly pickers: FilePickers,
    private readonly store: HandleStore,
  ) {}

  get name(): string {
    return this.handle?.name ?? '';
  }

  canPick(): boolean {
    return typeof this.pickers.showOpenFilePicker === 'function';
  }

  // The open picker: the chosen file's bytes and name, keeping its handle; null when nothing
  // was chosen.
  async open(): Promise<{ bytes: Uint8Array; name: string } | null> {
    let handles: FileHandle[];
    try {
      handles = await this.pickers.showOpenFilePicker!({ types: TYPES });
    } catch (e) {
      if (cancelled(e)) return null;
      throw e;
    }
    const handle = handles[0];
    if (!handle) return null;
    const file: Blob = await handle.getFile();
    const bytes = new Uint8Array(await file.arrayBuffer());
    await this.use(handle);
    return { bytes, name: handle.name };
  }

  // A project opened without a file of its own (the course, a drop, the file input).
  async openedElsewhere(): Promise<void> {
    await this.use(null);
  }

  // The handle kept from before the reload, when the project restored is the one of that file.
  async restore(name: string): Promise<void> {
    let kept: FileHandle | null = null;
    try {
      kept = await this.store.kept();
    } catch {
      kept = null;
    }
    this.handle = kept && name !== '' && kept.name === name ? kept : null;
    if (!this.handle && kept) await this.use(null);
  }

  // Writes `bytes` to the opened file (asking for leave to write when the browser needs to), or
  // downloads them through `download`: without an opened file, or when writing failed (the file
  // keeps what it held).
  async save(bytes: Uint8Array, download: () => void): Promise<SaveResult> {
    const handle = this.handle;
    if (!handle) {
      download();
      return { done: 'downloaded' };
    }
    try {
      await write(handle, bytes);
    } catch (e) {
      download();
      return { done: 'downloaded', failed: { name: handle.name, reason: e instanceof Error ? e.message || e.name : String(e) } };
    }
    return { done: 'written', name: handle.name };
  }

  private async use(handle: FileHandle | null): Promise<void> {
    this.handle = handle;
    try {
      await this.store.keep(handle);
    } catch {
      // A browser that cannot keep it asks again after a reload.
    }
  }
}

async function write(handle: FileHandle, bytes: Uint8Array): Promise<void> {
  if (handle.queryPermission && (await handle.queryPermission({ mode: 'readwrite' })) !== 'granted') {
    const answer = handle.requestPermission ? await handle.requestPermission({ mode: 'readwrite' }) : 'denied';
    if (answer !== 'granted') throw new Error(answer);
  }
  const writable = await handle.createWritable();
  try {
    await writable.write(bytes);
    await writable.close();
  } catch (e) {
    // Nothing of a write cut short replaces the file.
    await writable.abort?.().catch(() => undefined);
    throw e;
  }
}

const DATABASE = 'zumlo-file';
const STORE = 'handles';
const KEY = 'opened';

// The handle in IndexedDB; a browser without it (or that cannot store handles) keeps nothing.
export function browserHandleStore(): HandleStore {
  const transact = objectStore(DATABASE, STORE);
  return {
    async keep(handle) {
      if (typeof indexedDB === 'undefined') return;
      if (handle) await transact('readwrite', (s) => s.put(handle, KEY));
      else await transact('readwrite', (s) => s.delete(KEY));
    },
    async kept() {
      if (typeof indexedDB === 'undefined') return null;
      return ((await transact('readonly', (s) => s.get(KEY))) as FileHandle | undefined) ?? null;
    },
  };
}
