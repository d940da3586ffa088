// The history file, tombi.hst, in the browser's storage (IndexedDB), and the lock that lets one
// game at a time write it, as the terminal's lock file does.
//
// Each append is one record of the store, in the order written: an append is whole or not
// there at all, and the file is their bytes one after the other. When the storage is refused
// or full, what follows stays in memory for the life of the page.

const STORE = 'hst';

export function createHistory({onStorageFailed, onLengthChanged}) {
  let database = null;
  const unsaved = [];
  let inMemory = false;
  let release = null;
  let length = 0;

  function storageFailed(error) {
    if (!inMemory) console.warn('tombi.hst stays in memory:', error);
    inMemory = true;
    onStorageFailed();
  }

  function openStore() {
    return new Promise((resolve) => {
      try {
        const request = indexedDB.open('tombi', 1);
        request.onupgradeneeded = () =>
            request.result.createObjectStore(STORE, {autoIncrement: true});
        request.onsuccess = () => {
          database = request.result;
          resolve();
        };
        request.onerror = () => {
          storageFailed(request.error);
          resolve();
        };
        request.onblocked = () => {
          storageFailed('blocked');
          resolve();
        };
      } catch (error) {
        storageFailed(error);
        resolve();
      }
    });
  }
  const ready = openStore();

  function storeAdd(bytes) {
    return new Promise((resolve, reject) => {
      const transaction = database.transaction(STORE, 'readwrite');
      transaction.objectStore(STORE).add(bytes);
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  }

  function storeAll() {
    return new Promise((resolve, reject) => {
      const request = database.transaction(STORE, 'readonly').objectStore(STORE).getAll();
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // The whole file.
  async function bytes() {
    await ready;
    let parts = [];
    if (database) {
      try {
        parts = await storeAll();
      } catch (error) {
        storageFailed(error);
      }
    }
    parts = parts.concat(unsaved);
    const all = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
    let at = 0;
    for (const part of parts) {
      all.set(part, at);
      at += part.length;
    }
    return all;
  }

  // The size is read once, then counted up with every append (another tab's game shows after
  // a reload).
  function grow(added) {
    length += added;
    onLengthChanged(length);
  }
  bytes().then((all) => grow(all.length));

  // A second tab of the same browser is refused while the first one's game goes on.
  function takeLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks
          .request(
              'tombi.hst', {ifAvailable: true},
              (lock) => {
                if (!lock) {
                  resolve(false);
                  return undefined;
                }
                return new Promise((done) => {
                  release = done;
                  resolve(true);
                });
              })
          .catch(() => resolve(true));
    });
  }

  function releaseLock() {
    if (release) release();
    release = null;
  }

  return {
    bytes,
    releaseLock,

    // The game's calls: each answers '' or why the file cannot be written.
    async open() {
      releaseLock();
      await ready;
      if (!(await takeLock())) return 'egy másik lapon folyó játék írja';
      return '';
    },
    async append(part) {
      if (!inMemory && database) {
        try {
          await storeAdd(part);
        } catch (error) {
          storageFailed(error);
          unsaved.push(part);
        }
      } else {
        unsaved.push(part);
      }
      grow(part.length);
      return '';
    },
    async close() {
      releaseLock();
      return '';
    },
  };
}
