import { describe, expect, it } from 'vitest';
import { ProjectFile, type FileHandle, type HandleStore } from './save_file';

// A file of the browser's: what was written to it, and how writing goes.
class FakeFile implements FileHandle {
  written: number[][] = [];
  permission: PermissionState = 'granted';
  grants = true;
  failWrite = false;
  aborted = 0;
  constructor(readonly name: string, private readonly bytes: number[] = [1, 2, 3]) {}
  async getFile(): Promise<Blob> {
    return new Blob([new Uint8Array(this.bytes)]);
  }
  async queryPermission(): Promise<PermissionState> {
    return this.permission;
  }
  async requestPermission(): Promise<PermissionState> {
    if (this.grants) this.permission = 'granted';
    return this.permission;
  }
  async createWritable() {
    const chunks: number[] = [];
    return {
      write: async (data: Uint8Array) => {
        if (this.failWrite) throw new Error('disk full');
        chunks.push(...data);
      },
      close: async () => {
        this.written.push(chunks);
      },
      abort: async () => {
        this.aborted += 1;
      },
    };
  }
}

class MemoryStore implements HandleStore {
  handle: FileHandle | null = null;
  async keep(handle: FileHandle | null) {
    this.handle = handle;
  }
  async kept() {
    return this.handle;
  }
}

function setUp(picked: FakeFile | 'cancel' | null = null) {
  const store = new MemoryStore();
  const pickers = {
    showOpenFilePicker: async () => {
      if (picked === 'cancel') throw Object.assign(new Error('cancelled'), { name: 'AbortError' });
      return picked ? [picked] : [];
    },
  };
  let downloads = 0;
  const file = new ProjectFile(pickers, store);
  const save = (bytes: number[]) => file.save(new Uint8Array(bytes), () => { downloads += 1; });
  return { file, store, save, downloads: () => downloads };
}

describe('ProjectFile', () => {
  it('writes back to the picked file and keeps it for a reload', async () => {
    const picked = new FakeFile('tasks.zpf');
    const { file, store, save, downloads } = setUp(picked);
    expect(await file.open()).toEqual({ bytes: new Uint8Array([1, 2, 3]), name: 'tasks.zpf' });
    expect(store.handle).toBe(picked);
    expect(await save([7, 8])).toEqual({ done: 'written', name: 'tasks.zpf' });
    expect(await save([9])).toEqual({ done: 'written', name: 'tasks.zpf' });
    expect(picked.written).toEqual([[7, 8], [9]]);
    expect(downloads()).toBe(0);
  });

  it.each([
    ['a browser without the picker', false],
    ['a project opened some other way', true],
  ])('downloads for %s', async (_name, picker) => {
    const picked = new FakeFile('tasks.zpf');
    const { file, store, save, downloads } = setUp(picked);
    if (picker) {
      await file.open();
      await file.openedElsewhere();
      expect(store.handle).toBeNull();
    }
    expect(await save([1])).toEqual({ done: 'downloaded' });
    expect(downloads()).toBe(1);
    expect(picked.written).toEqual([]);
  });

  it.each([
    ['the same name', 'tasks.zpf', true],
    ['another name', 'other.zpf', false],
    ['no name', '', false],
  ])('after a reload takes the kept file only for a project restored under %s', async (_name, restored, kept) => {
    const picked = new FakeFile('tasks.zpf');
    const { store } = setUp();
    store.handle = picked;
    const reloaded = new ProjectFile({}, store);
    await reloaded.restore(restored);
    expect(reloaded.name).toBe(kept ? 'tasks.zpf' : '');
    expect(store.handle).toBe(kept ? picked : null);
  });

  it('asks for leave to write, and downloads when it is refused or the write fails', async () => {
    const picked = new FakeFile('tasks.zpf');
    const { file, save, downloads } = setUp(picked);
    await file.open();
    picked.permission = 'prompt';
    expect(await save([5])).toEqual({ done: 'written', name: 'tasks.zpf' });
    picked.permission = 'prompt';
    picked.grants = false;
    expect(await save([6])).toEqual({ done: 'downloaded', failed: { name: 'tasks.zpf', reason: 'prompt' } });
    picked.permission = 'granted';
    picked.failWrite = true;
    expect(await save([7])).toEqual({ done: 'downloaded', failed: { name: 'tasks.zpf', reason: 'disk full' } });
    expect(picked.aborted).toBe(1);
    expect(picked.written).toEqual([[5]]);
    expect(downloads()).toBe(2);
  });

  it('opens nothing when the picker is cancelled', async () => {
    const { file, store } = setUp('cancel');
    expect(await file.open()).toBeNull();
    expect(store.handle).toBeNull();
  });
});
