// The screen's pixels for each CSS pixel (the browser's devicePixelRatio), which the room's
// picture is drawn at, and a watch on it: browser zoom and moving the page to another screen
// change it, and only a media query for the ratio it has now tells when.

// The ratio the pictures are drawn at: the browser's, at least 1 (a page zoomed out is drawn at
// 1 and shown smaller).
export function pixelRatio(ratio: number = globalThis.devicePixelRatio): number {
  return Number.isFinite(ratio) && ratio > 1 ? ratio : 1;
}

export interface RatioMedia {
  devicePixelRatio: number;
  matchMedia(query: string): MediaQueryList;
}

// Calls `changed` after every change of the ratio; a query for the new one is made each time.
// Returns a function that ends the watch.
export function watchPixelRatio(changed: () => void, media: RatioMedia = window): () => void {
  let query: MediaQueryList | null = null;
  const onChange = (): void => {
    listen();
    changed();
  };
  function listen(): void {
    query?.removeEventListener('change', onChange);
    query = media.matchMedia(`(resolution: ${media.devicePixelRatio}dppx)`);
    query.addEventListener('change', onChange);
  }
  listen();
  return () => query?.removeEventListener('change', onChange);
}
