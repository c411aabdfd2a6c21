// The open project kept in the browser (IndexedDB) after every run and change, so that a page
// closed or crashed loses nothing: opened again, the page offers to restore it.

export interface KeptProject {
  bytes: Uint8Array;
  name: string;
  // The task shown, counted from 0.
  task: number;
}

const DATABASE = 'zumlo';
const STORE = 'projects';
const KEY = 'open';

// A transaction on one object store of an IndexedDB database, which is opened for it (made at
// its first use) and closed after it.
export type Transact = <T>(mode: IDBTransactionMode, work: (store: IDBObjectStore) => IDBRequest<T>) => Promise<T>;

export function objectStore(databaseName: string, storeName: string): Transact {
  const database = () =>
    new Promise<IDBDatabase>((resolve, reject) => {
      const request = indexedDB.open(databaseName, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(storeName);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  return async (mode, work) => {
    const db = await database();
    try {
      return await new Promise((resolve, reject) => {
        const request = work(db.transaction(storeName, mode).objectStore(storeName));
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
    } finally {
      db.close();
    }
  };
}

const transact = objectStore(DATABASE, STORE);

// Keeps at most one project, the last kept; a browser without storage keeps nothing.
export class ProjectStore {
  private last: Promise<unknown> = Promise.resolve();

  keep(project: KeptProject): Promise<unknown> {
    // One write after the other, so that the last kept is the last written.
    this.last = this.last.then(() => transact('readwrite', (s) => s.put({ ...project }, KEY))).catch(() => undefined);
    return this.last;
  }

  // Settles once every write asked for so far is done.
  written(): Promise<unknown> {
    return this.last;
  }

  async kept(): Promise<KeptProject | null> {
    try {
      const found = (await transact('readonly', (s) => s.get(KEY))) as KeptProject | undefined;
      return found && found.bytes instanceof Uint8Array ? found : null;
    } catch {
      return null;
    }
  }

  forget(): Promise<unknown> {
    this.last = this.last.then(() => transact('readwrite', (s) => s.delete(KEY))).catch(() => undefined);
    return this.last;
  }
}
